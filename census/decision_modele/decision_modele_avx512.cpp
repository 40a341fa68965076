// The AVX-512 build of the model's decision.
#include "census/decision_modele/constructions_modele.h"
#include "census/decision_modele/decision_modele_corps.h"

#if defined(FAVORIS_VECTEURS_X86)
namespace favoris_census {

// Decides one seed with the shared inline steps flattened into this entry; avx512bw adds the
// 16-bit lanes that hauts_ is searched in.
__attribute__((flatten, target("avx512f,avx512bw"))) void decider_modele_avx512(
    DecisionModele& d, std::uint32_t graine, const std::vector<int>& tailles,
    int* comptes, int* reels) {
  // true ranks 0's few best by counting, eight 64-bit words to a vector.
  d.decider_tout(graine, tailles, comptes, reels, true);
}

}  // namespace favoris_census
#endif
