// What a census is to do, once its request is checked (requete.h): the
// seeds, every combination of the switches with its table sizes, the count
// tallied, and whether it is favoris's own census, which its kernels
// decide (and whose CSV, over every population, is the three-column form).
#ifndef FAVORIS_CENSUS_DEMANDE_H_
#define FAVORIS_CENSUS_DEMANDE_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "census/graines.h"
#include "commun/recensement_csv.h"
#include "modele/modele.h"

namespace favoris_census {

// One census of a command that sweeps the switches: the model, and the
// table sizes asked of it.
struct Combinaison {
  favoris_modele::Reglages reglages;  // its favoris is the largest size
  std::vector<int> tailles;           // ascending
};

// Every combination of the switches' values, in the order of the switches
// (the population outermost, the last fastest), walked one at a time and
// never listed whole. Sizes are those given for each, 30 or the
// population when smaller if none, 1 to the population for all.
struct Balayage {
  std::vector<std::vector<int>> valeurs;            // by switch, ascending
  std::optional<std::vector<int>> tailles_donnees;  // ascending
  bool toutes = false;

  std::uint64_t nombre() const;
  // REQUIRES: k < nombre().
  Combinaison combinaison(std::uint64_t k) const;
  // The sizes asked of a population of individus, ascending.
  std::vector<int> tailles(int individus) const;
};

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
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DEMANDE_H_
