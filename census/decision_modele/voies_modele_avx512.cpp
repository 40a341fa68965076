// The AVX-512 build of the model's lanes: eight seeds at once.
#include "census/instructions.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_VOIES avx512
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(8, decider_voies_avx512,
                     __attribute__((flatten, target("avx512f,avx512bw"))))
#endif
