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

// Whether the baseline's lanes of the model are its faster build: on every
// target, for every request they cover (2.2 to 2.9 times as fast at one
// hard value, at H = 2 and at K = 3, H = 3, P = 2 on x86's SSE2, now that
// g++ compares and shifts them a register at a time: doc/performance.md),
// and as fast where they do not, since they then run the decision of one
// population at a time. The one place where the choice between the
// baseline's two builds is made.
constexpr bool VOIES_DE_BASE_RAPIDES = true;

// Each includes the one before: a CPU that runs AVX2 runs SSE4.2 and
// POPCNT, one that runs AVX-512 (F and BW) runs AVX2.
enum class Instructions { base, sse42, avx2, avx512 };

// Whether this CPU runs them.
bool disponibles(Instructions i);

// Their name in the builds' names: "generic", "sse4.2", "avx2", "avx512".
const char* nom_de(Instructions i);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_INSTRUCTIONS_H_
