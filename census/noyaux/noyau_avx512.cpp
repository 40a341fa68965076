// The AVX-512 kernel (F and BW): 32 lanes of 16 bits.
#include "census/noyaux/noyaux.h"

#if defined(FAVORIS_VECTEURS_X86)
#define FAVORIS_NOYAU avx512
#include "census/noyaux/noyau.h"

namespace favoris_census::avx512 {
FAVORIS_ENTREES(32, true,
                __attribute__((flatten, target("avx512f,avx512bw,popcnt"))))
}  // namespace favoris_census::avx512
#endif
