// The AVX2 kernel: 16 lanes of 16 bits.
#include "census/noyaux/noyaux.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_NOYAU avx2
#include "census/noyaux/noyau.h"

namespace favoris_census::avx2 {
FAVORIS_ENTREES(16, false, __attribute__((flatten, target("avx2,popcnt"))))
}  // namespace favoris_census::avx2
#endif
