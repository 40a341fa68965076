// The kinds in the lanes: the scores that a kind and its opposite give,
// what each kind's table tells of individual 0, and past one accepted
// value the types that 0's table may reach.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_GENRES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_GENRES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "census/decision_modele/voies_modele_voies.h"

namespace favoris_census::FAVORIS_VOIES {

// The scores that a kind p and its opposite ~p (every direction turned)
// give from the sum s of p, the opposite's sum being -s exactly: the sum
// over 2K plus 0.5, worked out in double and rounded to float. At K = 1,
// 2 and 4, s / 2K is exact in float, and a sum of two floats rounded to
// double and then to float is the sum rounded to float once (double
// carries more than twice float's digits): the same in float alone.
template <int W>
template <int K>
FAVORIS_VOIES_CIBLE void Voies<W>::scores(VF s, VF* de_p, VF* de_oppose) {
  if constexpr ((K & (K - 1)) == 0) {
    const VF u = s * (1.0f / (2 * K));
    *de_p = u + 0.5f;
    *de_oppose = 0.5f - u;
  } else {
    const VD u = en_double(s) / static_cast<double>(2 * K);
    *de_p = en_float(u + 0.5);
    *de_oppose = en_float(0.5 - u);
  }
}
// What each kind's table tells, in every lane. At H = 1 a kind holds
// individual 0 at F iff D < F: if 0 scores above 0.0 there, whoever
// scores above 0 scores above 0.0, so A < F gives D < F; if not, D is A.
template <int W>
template <int K>
struct Voies<W>::Genres {
  static constexpr int P = 1 << K;
  VI devant_zero[P];  // D
  VF de_zero[P];      // how the kind scores individual 0
};

// Past one accepted value, the types that individual 0's table may
// reach, listed in each lane (voies_modele.h): type i's word, the word
// of which a candidate compatible with it has a bit, and D of type i and
// kind p in 16 bits of paires[i][p / 2], the high ones for odd p.
template <int W>
template <int K>
struct Voies<W>::Atteints {
  static constexpr int T = VoiesModele::TYPES_VOIES_MAX >> K;
  static constexpr int PAIRES = (1 << K) / 2;
  int n = 0;
  VI mot[T], compatibles[T];
  VI paires[T][PAIRES];

  // The list in every lane, from individual 0's word, each D at 0.
  FAVORIS_VOIES_CIBLE void lister(const VoiesModele& v, VI mot_0) {
    const int h = v.durs();
    const std::vector<std::uint32_t>& decalages = v.decalages();
    const int e = static_cast<int>(decalages.size());
    n = std::min(v.acceptees(), h) * e;
    for (int l = 0; l < W; l++) {
      const std::uint32_t m = static_cast<std::uint32_t>(mot_0[l]);
      const int v_0 = __builtin_ctz(m) / h;
      std::uint32_t s_0 = m >> (h * v_0);  // 0's set, then what is left
      for (int i = 0; i < n; i += e) {
        // The type's hard value, the next of 0's set; none past its end.
        const int u = s_0 == 0 ? -1 : __builtin_ctz(s_0);
        s_0 &= s_0 - 1;
        for (int j = 0; j < e; j++) {
          std::uint32_t s = 1u << v_0;
          for (int o = 1; o < h; o++)
            if ((decalages[static_cast<std::size_t>(j)] >> o & 1) != 0)
              s |= 1u << (v_0 + o) % h;
          std::uint32_t c = 0;
          for (int x = 0; u >= 0 && x < h; x++)
            if ((s >> x & 1) != 0) c |= 1u << (h * x + u);
          mot[i + j][l] = u < 0 ? 0 : static_cast<std::int32_t>(s << h * u);
          compatibles[i + j][l] = static_cast<std::int32_t>(c);
        }
      }
    }
    for (int i = 0; i < n; i++)
      for (int q = 0; q < PAIRES; q++) paires[i][q] = VI{};
  }
  // Whether a candidate of word m is of a listed type (all ones) and
  // which, in *type.
  FAVORIS_VOIES_CIBLE VI type(VI m, VI* type) const {
    VI liste{};
    *type = VI{};
    for (int i = 0; i < n; i++) {
      const VI egal = m == mot[i];
      liste |= egal;
      *type |= egal & i;
    }
    return liste;
  }
  // Counts a candidate of word m with every kind's score x of it.
  FAVORIS_VOIES_CIBLE void compter(VI m, const VF* x, const VF* de_zero) {
    VI paire[PAIRES];
    for (std::size_t q = 0; q < std::size_t{PAIRES}; q++)
      paire[q] = ((x[2 * q] > de_zero[2 * q]) & 1) |
                 ((x[2 * q + 1] > de_zero[2 * q + 1]) & 0x10000);
    for (int i = 0; i < n; i++) {
      const VI compatible = (m & compatibles[i]) != 0;
      for (int q = 0; q < PAIRES; q++) paires[i][q] += paire[q] & compatible;
    }
  }
};

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_GENRES_H_
