// The census's kernels, one for each instruction set, each in a namespace of
// its own (noyau.h): what constructions_noyaux.cpp lists. Each decides as
// ConstructionNoyaux's functions of the same names say. The baseline kernel
// exists wherever g++ or clang++ compiles; the others on x86 only.
#ifndef FAVORIS_CENSUS_NOYAUX_NOYAUX_H_
#define FAVORIS_CENSUS_NOYAUX_NOYAUX_H_

#include <cstdint>

#include "census/instructions.h"
#include "census/noyaux/comptage.h"

// NOLINTBEGIN(bugprone-macro-parentheses): NOM is a namespace's.
#define FAVORIS_DECLARER_NOYAU(NOM)                                     \
  namespace NOM {                                                       \
  void recenser(std::uint32_t premiere, std::uint64_t nombre,           \
                DecompteDesNoyaux* d);                                  \
  void lister(std::uint32_t premiere, std::uint64_t nombre, int taille, \
              int cible, std::uint64_t* bits);                          \
  void decider(std::uint32_t premiere, std::uint64_t nombre,            \
               const DecompteDesNoyaux& d, std::uint8_t* comptes);      \
  }
// NOLINTEND(bugprone-macro-parentheses)

namespace favoris_census {
#if defined(FAVORIS_VECTEURS)
FAVORIS_DECLARER_NOYAU(generique)
#endif
#if defined(FAVORIS_VECTEURS_X86)
FAVORIS_DECLARER_NOYAU(sse42)
FAVORIS_DECLARER_NOYAU(avx2)
FAVORIS_DECLARER_NOYAU(avx512)
#endif
}  // namespace favoris_census

#undef FAVORIS_DECLARER_NOYAU

#endif  // FAVORIS_CENSUS_NOYAUX_NOYAUX_H_
