// The SSE4.2 kernel: 8 lanes of 16 bits, with the population count.
#include "census/noyaux/noyaux.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_NOYAU sse42
#include "census/noyaux/noyau.h"

namespace favoris_census::sse42 {
FAVORIS_ENTREES(8, false, __attribute__((flatten, target("sse4.2,popcnt"))))
}  // namespace favoris_census::sse42
#endif
