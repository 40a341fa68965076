// The kernel's vectors, W lanes of 16 bits (and the states' W / 2 of 32
// bits) to one vector of the instruction set, and the steps that every
// part of the kernel takes on them lane by lane, without a branch. One
// copy a set, in the namespace FAVORIS_NOYAU (noyau.h).
#if !defined(FAVORIS_NOYAU)
#error "FAVORIS_NOYAU names the namespace of this copy of the kernel"
#endif
#ifndef FAVORIS_CENSUS_NOYAUX_NOYAU_VOIES_H_
#define FAVORIS_CENSUS_NOYAUX_NOYAU_VOIES_H_

#if defined(__GNUC__)
// The functions below take and give vectors wider than the baseline's
// registers, which g++ and clang++ warn about: every one of them is inlined
// into an entry point compiled for a set that has those registers.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "census/vecteurs.h"

namespace favoris_census::FAVORIS_NOYAU {

// MASQUES: the instruction set has mask registers (AVX-512), so that adding
// one where a comparison holds is one masked addition; elsewhere the
// comparison's all-ones lanes are subtracted.
template <int W, bool MASQUES>
struct Voies {
  // The vectors of W lanes: keys and ranks (signed, because SSE2 and AVX2
  // compare and take the larger of signed 16-bit integers only), bits; and
  // the states, W / 2 lanes of 32 bits to a vector of the same width, so that
  // every vector fits a register (g++ moves wider ones through the stack).
  using VH = typename Vecteurs<2 * W>::U32;
  using VC = typename Vecteurs<2 * W>::I16;
  using VM = typename Vecteurs<2 * W>::U16;
  using VB = typename Vecteurs<2 * W>::I8;

  // The high 16 bits of each lane of pairs and impairs, taken in turn: those
  // of impairs where they lie, those of pairs shifted down beside them.
  static VC hautes(VH pairs, VH impairs) {
    return reinterpret_cast<VC>((pairs >> 16) | (impairs & 0xFFFF0000u));
  }

  // oui where masque is all ones, non where it is 0. Choices are masks, as
  // vector ?: goes lane by lane where the CPU has no blend.
  static VC choix(VC masque, VC oui, VC non) {
    return (oui & masque) | (non & ~masque);
  }

  // acc + 1 in the lanes where x > y.
  template <typename V>
  static V plus_un_si(V acc, V x, V y) {
    if constexpr (MASQUES) {
      return x > y ? acc + 1 : acc;
    } else {
      return acc - (x > y);  // a comparison gives all ones where it holds
    }
  }

  // acc + v in the lanes where masque, a comparison's result, holds.
  static VC plus_si(VC acc, VC masque, VC v) {
    if constexpr (MASQUES) {
      return masque ? acc + v : acc;
    } else {
      return acc + (masque & v);
    }
  }
};

}  // namespace favoris_census::FAVORIS_NOYAU

#endif  // FAVORIS_CENSUS_NOYAUX_NOYAU_VOIES_H_
