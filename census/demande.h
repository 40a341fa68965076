// What a census is to do, once its request is checked (requete.h): the
// seeds, every combination of the switches with its table sizes, the count
// tallied, and whether it is favoris's own census, which its kernels
// decide (and whose CSV, over every population, is the three-column form).
#ifndef FAVORIS_CENSUS_DEMANDE_H_
#define FAVORIS_CENSUS_DEMANDE_H_

#include <cstdint>

#include "census/balayage.h"
#include "census/graines.h"
#include "commun/recensement_csv.h"

namespace favoris_census {

struct Demande {
  Graines graines;
  Balayage balayage;
  favoris_commun::Mesure mesure = favoris_commun::Mesure::imprimee;
  bool liste = false;         // the seeds of one count, cible
  bool verification = false;  // the check
  int cible = 0;
  int fils = 1;  // threads
  // favoris's own: one combination at the defaults, the printed count,
  // every seed of the range.
  bool de_favoris = true;
  favoris_commun::Forme forme() const;
  // The first combination, the one of --list and --check.
  Combinaison premiere() const { return balayage.combinaison(0); }
  // The populations it decides, each combination's its own: the progress
  // line's total. --list and --check take the first combination alone.
  std::uint64_t populations() const {
    return graines.nombre() * (liste || verification ? 1 : balayage.nombre());
  }
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DEMANDE_H_
