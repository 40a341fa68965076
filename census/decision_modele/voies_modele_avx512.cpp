// The AVX-512 build of the model's lanes: eight seeds at once, their
// 32-bit lanes in half registers, compared into mask registers (VL).
#include "census/instructions.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_VOIES avx512
#if defined(__clang__)
#define FAVORIS_VOIES_CIBLE \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))
#endif
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(
    8, decider_voies_avx512,
    __attribute__((flatten, target("avx512f,avx512bw,avx512vl,avx512dq"))))
#endif
