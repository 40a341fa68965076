// The AVX2 build of the model's lanes: four seeds at once, a lane of
// doubles to each quarter of a register.
#include "census/instructions.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_VOIES avx2
#if defined(__clang__)
#define FAVORIS_VOIES_CIBLE __attribute__((target("avx2")))
#else
// For g++, which the header's arrays and conversions cost three times the
// time: every vector here fits a register (four doubles are 32 bytes), so
// compared and counted as vectors, and converted to doubles lane by lane.
#define FAVORIS_VOIES_UN_REGISTRE 1
#define FAVORIS_VOIES_DOUBLES_PAR_VOIE 1
#endif
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(4, decider_voies_avx2,
                     __attribute__((flatten, target("avx2"))))
#endif
