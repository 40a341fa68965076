// The AVX2 build of the model's lanes: four seeds at once, a lane of
// doubles to each quarter of a register.
#include "census/instructions.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_VOIES avx2
#if defined(__clang__)
#define FAVORIS_VOIES_CIBLE __attribute__((target("avx2")))
#endif
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(4, decider_voies_avx2,
                     __attribute__((flatten, target("avx2"))))
#endif
