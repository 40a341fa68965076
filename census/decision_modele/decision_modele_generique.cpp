// The baseline build of the model's decision.
#include "census/decision_modele/constructions_modele.h"
#include "census/decision_modele/decision_modele_corps.h"

namespace favoris_census {

__attribute__((flatten)) void decider_modele_generique(
    DecisionModele& d, std::uint32_t graine, const std::vector<int>& tailles,
    int* comptes, int* reels) {
  d.decider_tout(graine, tailles, comptes, reels, false);
}

}  // namespace favoris_census
