// The census of the model with switches over a range of seeds, spread over
// threads: every seed decided by DecisionModele, tallied by one of its two
// counts. The result is the same for any number of threads.
#ifndef FAVORIS_CENSUS_RECENSEMENT_MODELE_H_
#define FAVORIS_CENSUS_RECENSEMENT_MODELE_H_

#include <cstdint>
#include <vector>

#include "commun/distribution.h"
#include "modele/modele.h"
#include "recensement.h"

namespace favoris_census {

// Which count a census tallies: the one that the run prints last, or the
// one without placeholders.
enum class Mesure { imprimee, reelle };

// Seeds by count for some table sizes; sized by the largest.
struct DecompteModele {
  std::vector<int> tailles;  // ascending, without repeats
  std::vector<favoris_commun::Distribution> cases;  // by size, by count

  explicit DecompteModele(std::vector<int> tailles);
  void ajouter(const DecompteModele& autre);
};

// Tallies every seed of plage into *d on fils threads. Returns false when
// stopped, with *d incomplete.
// REQUIRES: favoris_modele::valides(r); each size from 1 to r.individus;
// fils >= 1.
bool recenser_modele(const favoris_modele::Reglages& r, Mesure mesure,
                     Plage plage, int fils, DecompteModele* d,
                     const Suivi& suivi);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RECENSEMENT_MODELE_H_
