// The reference, and the table of every build.
#include "census/noyaux/constructions_noyaux.h"

#include "census/noyaux/compte.h"
#include "census/noyaux/noyaux.h"

namespace favoris_census {

namespace {

// ---- The reference: compte_reference, seed by seed and size by size.

void recenser_reference(std::uint32_t premiere, std::uint64_t nombre,
                        DecompteDesNoyaux* d) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    // The sum is made in 64 bits and cut to 32, so a run may cross the top: from premiere
    // 4294967295, i = 1 gives seed 0.
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    // A count of 0 or f gets its cell here too; nuls_jusqua and pleins_des, which the sorting
    // kernels fill, stay untouched.
    for (int f : d->tailles) d->cases[f][compte_reference(graine, f)]++;
  }
}

void lister_reference(std::uint32_t premiere, std::uint64_t nombre, int taille,
                      int cible, std::uint64_t* bits) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    // Bits are only ever set, so the caller clears the words first; i = 70 sets bit 6 of word 1.
    if (compte_reference(graine, taille) == cible)
      bits[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

void decider_reference(std::uint32_t premiere, std::uint64_t nombre,
                       const DecompteDesNoyaux& d, std::uint8_t* comptes) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    for (std::size_t j = 0; j < d.tailles.size(); j++) {
      // One row per seed: with 3 sizes, i = 2 and j = 1 land at index 7.
      comptes[i * d.tailles.size() + j] =
          static_cast<std::uint8_t>(compte_reference(graine, d.tailles[j]));
    }
  }
}

}  // namespace

const std::vector<ConstructionNoyaux>& constructions_noyaux() {
  // Built on the first call and kept, since DecideurNoyaux holds a reference to an element.
  // Nothing here asks the CPU what it runs: callers compare instructions first.
  static const std::vector<ConstructionNoyaux> toutes = {
    {"reference", Instructions::base, recenser_reference, lister_reference,
     decider_reference},
#if defined(FAVORIS_VECTEURS)
    {"generic", Instructions::base, generique::recenser, generique::lister,
     generique::decider},
#if defined(FAVORIS_VECTEURS_X86)
    {"sse4.2", Instructions::sse42, sse42::recenser, sse42::lister,
     sse42::decider},
    {"avx2", Instructions::avx2, avx2::recenser, avx2::lister, avx2::decider},
    {"avx512", Instructions::avx512, avx512::recenser, avx512::lister,
     avx512::decider},
#endif
#endif
  };
  return toutes;
}

}  // namespace favoris_census
