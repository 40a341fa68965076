// The rows of jumps that a block of W seeds draws from, and the draws of
// a candidate's soft values, directions and type, in every lane.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_RANGS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_RANGS_H_

#include <cstddef>
#include <cstdint>

#include "census/decision_modele/voies_modele_voies.h"

namespace favoris_census::FAVORIS_VOIES {

// The rows of jumps of the soft values (i) and the directions (K + i),
// through local pointers: a store to a key might otherwise be taken to
// change the rows' vectors.
// Past H = 1, the hard value (2K) and the accepted values (2K + 1 on).
template <int W>
template <int K>
struct Voies<W>::Rangs {
  static constexpr int RANGS = 2 * K + 1 + favoris_modele::ACCEPTEES_MAX;
  VI durs;
  VF durs_f;
  int acceptees = 0;
  const std::uint32_t* a[RANGS] = {};
  const std::uint32_t* c[RANGS] = {};
  FAVORIS_VOIES_CIBLE explicit Rangs(const VoiesModele& v)
      : durs(VI{} + v.durs()), durs_f(VF{} + static_cast<float>(v.durs())) {
    for (int i = 0; i < K; i++) {
      a[i] = v.souple(i).a.data();
      c[i] = v.souple(i).c.data();
      a[K + i] = v.sens(i).a.data();
      c[K + i] = v.sens(i).c.data();
    }
    if (v.durs() > 1) {
      a[2 * K] = v.dur().a.data();
      c[2 * K] = v.dur().c.data();
      acceptees = v.acceptees();
      for (int i = 0; i < acceptees; i++) {
        a[2 * K + 1 + i] = v.acceptee(i).a.data();
        c[2 * K + 1 + i] = v.acceptee(i).c.data();
      }
    }
  }
  // Draw b of one row in every lane: favoris::msvcrt::tirage of each
  // lane's state, written out so that no function without the copy's
  // target takes a vector.
  FAVORIS_VOIES_CIBLE VI tirage(int rang, std::size_t b, VU graines) const {
    const VU etat = a[rang][b] * graines + c[rang][b];
    return reinterpret_cast<VI>((etat >> 16) & 0x7FFFu);
  }
  // Draw b of that row modulo H. A draw is below 2^15, so that its
  // quotient by H rounded to float is less than 1 / H off, and the true
  // one is 1 / H or more below the next integer: truncated, it is the
  // whole part (held over every draw and every H by a test).
  FAVORIS_VOIES_CIBLE VI modulo(int rang, std::size_t b, VU graines) const {
    const VI t = tirage(rang, b, graines);
    const VI q =
        __builtin_convertvector(__builtin_convertvector(t, VF) / durs_f, VI);
    return t - q * durs;
  }
  // Candidate b's type, its hard value and its accepted one, in one
  // number: 2^15 times the first plus the second.
  FAVORIS_VOIES_CIBLE VI type(std::size_t b, VU graines) const {
    return modulo(2 * K, b, graines) << 15 | modulo(2 * K + 1, b, graines);
  }
  // Past one accepted value, candidate b's type as a word: bit H v + u
  // for its hard value v and each value u it accepts.
  FAVORIS_VOIES_CIBLE VI mot(std::size_t b, VU graines) const {
    const VI ligne = modulo(2 * K, b, graines) * durs;
    VI m{};
    for (int i = 0; i < acceptees; i++)
      m |= un_bit(ligne + modulo(2 * K + 1 + i, b, graines));
    return m;
  }
};

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_RANGS_H_
