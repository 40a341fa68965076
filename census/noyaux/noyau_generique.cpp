// The baseline kernel: 8 lanes of 16 bits, in whatever vectors the build
// targets (SSE2 on x86-64), for any CPU.
#include "census/noyaux/noyaux.h"

#if defined(FAVORIS_VECTEURS)
#define FAVORIS_NOYAU generique
#include "census/noyaux/noyau.h"

namespace favoris_census::generique {
FAVORIS_ENTREES(8, false, __attribute__((flatten)))
}  // namespace favoris_census::generique
#endif
