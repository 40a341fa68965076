// The registry of the census's implementations, and the CPU detection that
// picks among them.
#include <cstdlib>
#include <cstring>

#include "compte.h"
#include "implementation.h"
#include "noyaux.h"

namespace favoris_census {

namespace {

// ---- The reference: compte_reference, seed by seed and size by size.

bool toujours() { return true; }

// Adds to the tallies already in d->cases and clears nothing, so successive ranges can accumulate
// in one Decompte. Rows are indexed by the size itself, not by its position in tailles.
void recenser_reference(std::uint32_t premiere, std::uint64_t nombre,
                        Decompte* d) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    for (int f : d->tailles) d->cases[f][compte_reference(graine, f)]++;
  }
}

// Seed premiere + i owns bit i % 64 of word i / 64: i = 70 sets bit 6 of word 1. Bits are only
// ever set, so the words must come in zeroed.
void lister_reference(std::uint32_t premiere, std::uint64_t nombre, int taille,
                      int cible, std::uint64_t* bits) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    if (compte_reference(graine, taille) == cible)
      bits[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

// One row a seed, one byte a size: with 3 sizes, seed 2's count for the second size lands at 2 * 3
// + 1 = 7. The byte holds counts up to 255.
void decider_reference(std::uint32_t premiere, std::uint64_t nombre,
                       const Decompte& d, std::uint8_t* comptes) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    for (std::size_t j = 0; j < d.tailles.size(); j++) {
      comptes[i * d.tailles.size() + j] =
          static_cast<std::uint8_t>(compte_reference(graine, d.tailles[j]));
    }
  }
}

// ---- Which instruction sets this CPU runs.

#if defined(FAVORIS_NOYAUX_X86)
bool sse42_disponible() {
  // POPCNT has a CPUID flag of its own, so it is asked for separately.
  return __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt");
}
bool avx2_disponible() {
  return __builtin_cpu_supports("avx2") && sse42_disponible();
}
bool avx512_disponible() {
  return __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") && avx2_disponible();
}
#endif

}  // namespace

// The order is the preference: implementation_choisie walks it from the end, so a faster entry
// goes after those it should beat. The first runs everywhere.
const std::vector<Implementation>& implementations() {
  static const std::vector<Implementation> toutes = {
    {"reference", toujours, recenser_reference, lister_reference,
     decider_reference},
#if defined(FAVORIS_NOYAUX)
    {"generic", toujours, generique::recenser, generique::lister,
     generique::decider},
#if defined(FAVORIS_NOYAUX_X86)
    {"sse4.2", sse42_disponible, sse42::recenser, sse42::lister,
     sse42::decider},
    {"avx2", avx2_disponible, avx2::recenser, avx2::lister, avx2::decider},
    {"avx512", avx512_disponible, avx512::recenser, avx512::lister,
     avx512::decider},
#endif
#endif
  };
  return toutes;
}

// A name that is unknown, or that this CPU can't run, fills *erreur yet still returns the default
// choice, so callers must look at *erreur. It is left untouched otherwise. An empty variable
// counts as unset.
const Implementation& implementation_choisie(std::string* erreur) {
  const std::vector<Implementation>& toutes = implementations();
  if (const char* nom = std::getenv("FAVORIS_CENSUS_IMPL"); nom && *nom) {
    for (const Implementation& i : toutes) {
      if (std::strcmp(i.nom, nom) == 0 && i.disponible()) return i;
    }
    *erreur = std::string("FAVORIS_CENSUS_IMPL=") + nom +
              " names no implementation that this CPU runs";
  }
  for (auto i = toutes.rbegin(); i != toutes.rend(); ++i) {
    if (i->disponible()) return *i;
  }
  return toutes.front();
}

}  // namespace favoris_census
