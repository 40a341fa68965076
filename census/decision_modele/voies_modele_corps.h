// The lanes' work (voies_modele.h), W seeds at once, one to a lane of W
// doubles, W floats and W 32-bit integers. Each build's file defines
// FAVORIS_VOIES, the namespace of its own copy, includes this header once
// and writes FAVORIS_ENTREE_VOIES there, so that no code compiled for one
// instruction set is kept for another whatever the linker merges.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#if defined(__GNUC__)
// Vectors wider than the baseline's registers, inlined into an entry
// compiled for a set that has them.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "census/decision_modele/voies_modele.h"
#include "src/random.h"

namespace favoris_census::FAVORIS_VOIES {

// g++ takes no vector_size that depends on a template's parameter.
template <int W>
struct Types;
#define FAVORIS_TYPES_VOIES(W)                                      \
  template <>                                                       \
  struct Types<W> {                                                 \
    typedef double VD __attribute__((vector_size(8 * (W))));        \
    typedef float VF __attribute__((vector_size(4 * (W))));         \
    typedef std::int32_t VI __attribute__((vector_size(4 * (W))));  \
    typedef std::uint32_t VU __attribute__((vector_size(4 * (W)))); \
    typedef std::int32_t VI2 __attribute__((vector_size(8 * (W)))); \
  };
FAVORIS_TYPES_VOIES(4)
FAVORIS_TYPES_VOIES(8)

template <int W>
struct Voies {
  using VD = typename Types<W>::VD;
  using VF = typename Types<W>::VF;
  using VI = typename Types<W>::VI;
  using VU = typename Types<W>::VU;
  using VI2 = typename Types<W>::VI2;

  template <typename V>
  static V lire(const std::uint32_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  template <typename V>
  static void ecrire(std::uint32_t* p, V v) {
    std::memcpy(p, &v, sizeof v);
  }

  static VD en_double(VF x) { return __builtin_convertvector(x, VD); }
  static VF en_float(VD x) { return __builtin_convertvector(x, VF); }

  // Draw b of one row in every lane.
  static VI tirage(const Sauts& s, std::size_t b, VU graines) {
    return reinterpret_cast<VI>(
        favoris::msvcrt::tirage(s.a[b] * graines + s.c[b]));
  }

  // A kind's score of a candidate from its sum of terms: the sum over 2K,
  // in double, plus 0.5, rounded to float. 2K is a power of two at K = 1,
  // 2 and 4, whose inverse multiplies exactly.
  template <int K>
  static VF score(VF somme) {
    if constexpr ((K & (K - 1)) == 0) {
      return en_float(en_double(somme) * (1.0 / (2 * K)) + 0.5);
    } else {
      return en_float(en_double(somme) / static_cast<double>(2 * K) + 0.5);
    }
  }

  // What each kind's table tells, in every lane.
  template <int K>
  struct Genres {
    static constexpr int P = 1 << K;
    VI au_dessus_de_0[P];  // A
    VI devant_zero[P];     // D
    VF de_zero[P];         // how the kind scores individual 0
    VI zero;               // individual 0's kind
  };

  // Every candidate's kind and its key, its score in individual 0's kind,
  // into v's rows, and every kind's counts. Returns m.
  template <int K>
  static VI noter(VoiesModele& v, VU graines, Genres<K>* g) {
    constexpr int P = Genres<K>::P;
    const std::size_t n = static_cast<std::size_t>(v.individus());
    std::uint32_t* cles = v.cles();
    std::uint32_t* genres = v.genres();
    for (int p = 0; p < P; p++) g->au_dessus_de_0[p] = g->devant_zero[p] = VI{};
    VI m{};
    for (std::size_t b = 0; b < n; b++) {
      VD t[K];
      VI genre{};
      for (int i = 0; i < K; i++) {
        const VF x =
            __builtin_convertvector(tirage(v.souple(i), b, graines), VF) /
            static_cast<float>(favoris::TIRAGE_MAX);
        t[i] = 2.0 * (en_double(x) - 0.5);
        genre |= (tirage(v.sens(i), b, graines) & 1) << i;
      }
      // The tree of sums: sums[q] has taken term i away where bit i of q
      // is 0 and added it where it is 1.
      VF sommes[P] = {};
      for (int i = 0; i < K; i++) {
        for (int q = 0; q < 1 << i; q++) {
          const VD s = en_double(sommes[q]);
          sommes[q | 1 << i] = en_float(s + t[i]);
          sommes[q] = en_float(s - t[i]);
        }
      }
      if (b == 0) g->zero = genre;
      VI cle{};
      for (int p = 0; p < P; p++) {
        const VF x = score<K>(sommes[p]);
        if (b == 0) g->de_zero[p] = x;
        g->au_dessus_de_0[p] -= x > 0.0f;
        g->devant_zero[p] -= x > g->de_zero[p];
        cle = g->zero == p ? reinterpret_cast<VI>(x) : cle;
      }
      m -= cle > 0;
      ecrire(&cles[b * W], cle);
      ecrire(&genres[b * W], genre);
    }
    return m;
  }

  // The f-th best key in every lane, the greatest h such that at least f
  // keys are h or more; keys lie below 2^30. Two candidates to a vector of
  // 2W lanes, the rows holding an even number of them (the last a key of
  // 0 where N is odd, never counted: f >= 1 makes h >= 1).
  static VI seuil(VoiesModele& v, VI f) {
    const std::size_t paires =
        (static_cast<std::size_t>(v.individus()) + 1) / 2;
    const std::uint32_t* cles = v.cles();
    VI h{};
    for (int bit = 29; bit >= 0; bit--) {
      const VI essai = h | 1 << bit;
      const VI2 double_essai = deux_fois(essai);
      VI2 au_moins{};
      for (std::size_t j = 0; j < paires; j++)
        au_moins -= lire<VI2>(&cles[2 * j * W]) >= double_essai;
      h = moities(au_moins) >= f ? essai : h;
    }
    return h;
  }
  static VI2 deux_fois(VI x) {
    return deux_fois(x, std::make_integer_sequence<int, W>{});
  }
  template <int... L>
  static VI2 deux_fois(VI x, std::integer_sequence<int, L...>) {
    return __builtin_shufflevector(x, x, L..., L...);
  }
  static VI moities(VI2 x) {
    return moities(x, std::make_integer_sequence<int, W>{});
  }
  template <int... L>
  static VI moities(VI2 x, std::integer_sequence<int, L...>) {
    return __builtin_shufflevector(x, x, L...) +
           __builtin_shufflevector(x, x, (L + W)...);
  }

  // Both counts at size F in every lane.
  template <int K>
  static void compter(VoiesModele& v, const Genres<K>& g, VI m, int F,
                      VI* compte, VI* reel) {
    const std::size_t n = static_cast<std::size_t>(v.individus());
    const std::uint32_t* cles = v.cles();
    const std::uint32_t* genres = v.genres();
    const VI f = m < F ? m : F;
    const VI h = seuil(v, f);
    VI au_dessus{};
    for (std::size_t b = 0; b < n; b++) au_dessus -= lire<VI>(&cles[b * W]) > h;
    const VI manquent = f - au_dessus;
    // Bit p: kind p's table holds 0 at F, at all (tient) or as a real entry.
    VI tient{}, tient_reel{};
    for (int p = 0; p < Genres<K>::P; p++) {
      const VI r = (g.devant_zero[p] < F) & (g.de_zero[p] > 0.0f);
      tient |= ((g.au_dessus_de_0[p] < F) | r) & 1 << p;
      tient_reel |= r & 1 << p;
    }
    VI vus{}, c{}, s{};
    for (std::size_t b = 0; b < n; b++) {
      const VI cle = lire<VI>(&cles[b * W]);
      const VI genre = lire<VI>(&genres[b * W]);
      const VI egale = cle == h;
      const VI pris = (cle > h) | (egale & (vus < manquent));
      vus -= egale;
      c += pris & (tient >> genre) & 1;
      s += pris & (tient_reel >> genre) & 1;
    }
    *compte = c + (F - f) * ((tient >> g.zero) & 1);
    *reel = s;
  }

  template <int K>
  static void bloc(VoiesModele& v, VU graines, const std::vector<int>& tailles,
                   VI* comptes, VI* reels) {
    Genres<K> g{};
    const VI m = noter<K>(v, graines, &g);
    for (std::size_t i = 0; i < tailles.size(); i++)
      compter<K>(v, g, m, tailles[i], &comptes[i], &reels[i]);
  }

  static void decider(VoiesModele& v, const std::uint32_t* graines,
                      std::size_t n, const std::vector<int>& tailles,
                      int* comptes, int* reels) {
    const std::size_t t = tailles.size();
    VI c[VoiesModele::TAILLES_VOIES_MAX], r[VoiesModele::TAILLES_VOIES_MAX];
    for (std::size_t debut = 0; debut < n; debut += W) {
      VU lot;
      for (int l = 0; l < W; l++)
        lot[l] = graines[std::min(debut + static_cast<std::size_t>(l), n - 1)];
      switch (v.souples()) {
        case 1:
          bloc<1>(v, lot, tailles, c, r);
          break;
        case 2:
          bloc<2>(v, lot, tailles, c, r);
          break;
        case 3:
          bloc<3>(v, lot, tailles, c, r);
          break;
        default:
          bloc<4>(v, lot, tailles, c, r);
          break;
      }
      for (std::size_t l = 0; l < W && debut + l < n; l++) {
        for (std::size_t i = 0; i < t; i++) {
          comptes[(debut + l) * t + i] = c[i][l];
          reels[(debut + l) * t + i] = r[i][l];
        }
      }
    }
  }
};

static_assert(VoiesModele::SOUPLES_VOIES_MAX == 4,
              "decider() has a case for every K up to the bound");

}  // namespace favoris_census::FAVORIS_VOIES

// The entry NOM, for W lanes, with ATTRIBUTS (its target).
#define FAVORIS_ENTREE_VOIES(W, NOM, ATTRIBUTS)                               \
  namespace favoris_census {                                                  \
  ATTRIBUTS void NOM(VoiesModele& v, const std::uint32_t* graines,            \
                     std::size_t n, const std::vector<int>& tailles,          \
                     int* comptes, int* reels) {                              \
    FAVORIS_VOIES::Voies<W>::decider(v, graines, n, tailles, comptes, reels); \
  }                                                                           \
  }
