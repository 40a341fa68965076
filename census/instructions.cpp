/*
 * Answers whether the CPU at hand runs a given instruction set, by the compiler's CPU detection on
 * x86 and by accepting the baseline alone elsewhere, and gives each set its name.
 */
#include "census/instructions.h"

namespace favoris_census {

bool disponibles(Instructions i) {
#if defined(FAVORIS_VECTEURS_X86)
  // Cases fall through from the widest set down, so avx512 must also pass the avx2 and sse42
  // tests.
  switch (i) {
    case Instructions::avx512:
      if (!__builtin_cpu_supports("avx512f") ||
          !__builtin_cpu_supports("avx512bw") ||
          !__builtin_cpu_supports("avx512vl") ||
          !__builtin_cpu_supports("avx512dq"))
        return false;
      [[fallthrough]];
    case Instructions::avx2:
      if (!__builtin_cpu_supports("avx2")) return false;
      [[fallthrough]];
    case Instructions::sse42:
      return __builtin_cpu_supports("sse4.2") &&
             __builtin_cpu_supports("popcnt");
    case Instructions::base:
      return true;
  }
  // Reached only by a value outside the enumerators.
  return false;
#else
  return i == Instructions::base;
#endif
}

const char* nom_de(Instructions i) {
  switch (i) {
    case Instructions::sse42:
      return "sse4.2";
    case Instructions::avx2:
      return "avx2";
    case Instructions::avx512:
      return "avx512";
    case Instructions::base:
      break;
  }
  return "generic";
}

}  // namespace favoris_census
