// What a census is asked to do, from its options checked: the seeds, every
// combination of the switches with its table sizes, the count tallied, and
// whether it is favoris's own census, which its kernels decide and whose
// CSV is the three-column form.
#ifndef FAVORIS_CENSUS_DEMANDE_H_
#define FAVORIS_CENSUS_DEMANDE_H_

#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "graines.h"
#include "options.h"
#include "reglages.h"

namespace favoris_census {

struct Demande {
  Graines graines;
  std::vector<Combinaison> combinaisons;
  favoris_commun::Mesure mesure = favoris_commun::Mesure::imprimee;
  // favoris's own: one combination at the defaults, the printed count,
  // every seed of the range.
  bool de_favoris = true;
  favoris_commun::Forme forme() const;
  // The one combination's sizes, for --list and --check.
  const std::vector<int>& tailles() const { return combinaisons[0].tailles; }
};

// Checks the options' values into *d. Returns "" when they hold, else the
// message of bad usage.
std::string lire_demande(const Options& o, Demande* d);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DEMANDE_H_
