// The instruction sets that the census's builds are compiled for, and
// which of them the CPU at hand runs: detected here alone.
#ifndef FAVORIS_CENSUS_INSTRUCTIONS_H_
#define FAVORIS_CENSUS_INSTRUCTIONS_H_

#if defined(__GNUC__)
#define FAVORIS_VECTEURS 1
#if defined(__x86_64__) || defined(__i386__)
#define FAVORIS_VECTEURS_X86 1
#endif
#endif

namespace favoris_census {

// Whether the baseline's lanes of the model are its faster build: not on
// x86, whose SSE2 has no product of 32-bit lanes and no shift by lane;
// in WebAssembly, whose SIMD128 has the product, they are (and without
// SIMD128 too, measured).
#if defined(__wasm__)
constexpr bool VOIES_DE_BASE_RAPIDES = true;
#else
constexpr bool VOIES_DE_BASE_RAPIDES = false;
#endif

// Each includes the one before: a CPU that runs AVX2 runs SSE4.2 and
// POPCNT, one that runs AVX-512 (F and BW) runs AVX2.
enum class Instructions { base, sse42, avx2, avx512 };

// Whether this CPU runs them.
bool disponibles(Instructions i);

// Their name in the builds' names: "generic", "sse4.2", "avx2", "avx512".
const char* nom_de(Instructions i);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_INSTRUCTIONS_H_
