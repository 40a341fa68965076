// The baseline build of the model's lanes: four seeds at once, in 128-bit
// vectors (SSE2 on x86-64, NEON on aarch64, SIMD128 in WebAssembly). g++
// works the vectors wider than that one lane at a time where it compares
// them, and shifts by lane one lane at a time where x86 has no such shift:
// for g++ the copy compares a register at a time and makes a lane's bit
// from a float's exponent, and on x86 converts floats to doubles by SSE2's
// own steps. clang++ does as well alone.
#define FAVORIS_VOIES generique
#if defined(__GNUC__) && !defined(__clang__)
#define FAVORIS_VOIES_REGISTRE 16
#if defined(__x86_64__) || defined(__i386__)
#define FAVORIS_VOIES_UN_DECALAGE 1
#define FAVORIS_VOIES_DOUBLES_SSE2 1
#endif
#endif
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(4, decider_voies_generique, __attribute__((flatten)))
