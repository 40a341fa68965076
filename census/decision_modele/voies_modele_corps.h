// The lanes' work (voies_modele.h), W seeds at once, one to a lane of W
// doubles, W floats and W 32-bit integers. Each build's file defines
// FAVORIS_VOIES, the namespace of its own copy, includes this header once
// and writes FAVORIS_ENTREE_VOIES there, so that no code compiled for one
// instruction set is kept for another whatever the linker merges.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#if defined(__GNUC__)
// Vectors wider than the baseline's registers, passed only between
// functions compiled for a set that has them.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
// The entry inlines every function here (flatten). clang++ keeps some
// apart, and a call that passes a vector must then be between functions
// of one instruction set, or the two sides pass it differently: for
// clang++ each file defines FAVORIS_VOIES_CIBLE, its set's target, and
// every function here takes it. g++ inlines them all, and leaves them
// without it.
#if !defined(FAVORIS_VOIES_CIBLE)
#define FAVORIS_VOIES_CIBLE
#endif
// The width in bytes of the copy's registers, where its vectors are wider:
// g++ compares such vectors one lane at a time, and its copy compares them
// a register at a time (par_registres).
#if !defined(FAVORIS_VOIES_REGISTRE)
#define FAVORIS_VOIES_REGISTRE 64
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "census/decision_modele/voies_modele.h"
#include "census/simd128.h"
#if defined(FAVORIS_VOIES_DOUBLES_SSE2)
#include <emmintrin.h>
#endif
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
    typedef std::int16_t VS __attribute__((vector_size(2 * (W))));  \
    typedef std::int16_t VS2 __attribute__((vector_size(4 * (W)))); \
    typedef std::int16_t VS4 __attribute__((vector_size(8 * (W)))); \
  };
FAVORIS_TYPES_VOIES(4)
FAVORIS_TYPES_VOIES(8)

// A loop of a few turns unrolled whole (g++ leaves some rolled); not under
// AddressSanitizer, whose checks leave g++ no loop it can unroll.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define FAVORIS_DEROULE _Pragma("GCC unroll 16")
#else
#define FAVORIS_DEROULE
#endif

// A vector V as registers of the copy: N vectors M of O bytes each.
template <typename V>
struct Registres {
  typedef std::remove_reference_t<decltype(V{}[0])> T;
  static constexpr std::size_t O =
      sizeof(V) < FAVORIS_VOIES_REGISTRE ? sizeof(V) : FAVORIS_VOIES_REGISTRE;
  typedef T M __attribute__((vector_size(O)));
  static constexpr std::size_t N = sizeof(V) / O;
};

#if defined(FAVORIS_VOIES_UN_REGISTRE)
// Every vector of this copy fits one register: compared and counted as
// vectors. g++ copies a vector into the arrays below through the stack,
// in halves where it is unaligned, and loads it back whole, each load
// waiting for both stores.
#define FAVORIS_PAR_REGISTRES(NOM, OP)                   \
  template <typename V>                                  \
  FAVORIS_VOIES_CIBLE inline V NOM(V a, V b) {           \
    static_assert(Registres<V>::N == 1, "one register"); \
    return a OP b;                                       \
  }
#define FAVORIS_COMPTE_PAR_REGISTRES(NOM, OP)                        \
  template <typename V, typename T>                                  \
  FAVORIS_VOIES_CIBLE inline V NOM(const T* p, std::size_t n, V x) { \
    static_assert(Registres<V>::N == 1, "one register");             \
    V c{};                                                           \
    for (std::size_t j = 0; j < n; j++) {                            \
      V z;                                                           \
      std::memcpy(&z, p + j * (sizeof(V) / sizeof(T)), sizeof z);    \
      c -= z OP x;                                                   \
    }                                                                \
    return c;                                                        \
  }
#else
// The comparison OP of a and b a register at a time: all ones in the
// lanes where it holds.
#define FAVORIS_PAR_REGISTRES(NOM, OP)                          \
  template <typename V>                                         \
  FAVORIS_VOIES_CIBLE inline V NOM(V a, V b) {                  \
    using R = Registres<V>;                                     \
    typename R::M x[R::N], y[R::N];                             \
    std::memcpy(x, &a, sizeof a);                               \
    std::memcpy(y, &b, sizeof b);                               \
    for (std::size_t i = 0; i < R::N; i++) x[i] = x[i] OP y[i]; \
    V r;                                                        \
    std::memcpy(&r, x, sizeof r);                               \
    return r;                                                   \
  }

// In each lane, how many of the n vectors V one after the other from p
// compare OP to x: counted a register at a time, the counts held in
// registers.
#define FAVORIS_COMPTE_PAR_REGISTRES(NOM, OP)                        \
  template <typename V, typename T>                                  \
  FAVORIS_VOIES_CIBLE inline V NOM(const T* p, std::size_t n, V x) { \
    using R = Registres<V>;                                          \
    typename R::M y[R::N], c[R::N] = {};                             \
    std::memcpy(y, &x, sizeof x);                                    \
    for (std::size_t j = 0; j < n; j++) {                            \
      typename R::M z[R::N];                                         \
      std::memcpy(z, p + j * (sizeof(V) / sizeof(T)), sizeof z);     \
      for (std::size_t i = 0; i < R::N; i++) c[i] -= z[i] OP y[i];   \
    }                                                                \
    V r;                                                             \
    std::memcpy(&r, c, sizeof r);                                    \
    return r;                                                        \
  }
#endif
FAVORIS_PAR_REGISTRES(superieur, >)
FAVORIS_PAR_REGISTRES(superieur_ou_egal, >=)
#undef FAVORIS_PAR_REGISTRES
FAVORIS_COMPTE_PAR_REGISTRES(combien_au_moins, >=)
FAVORIS_COMPTE_PAR_REGISTRES(combien_au_dessus, >)
FAVORIS_COMPTE_PAR_REGISTRES(combien_egaux, ==)
#undef FAVORIS_COMPTE_PAR_REGISTRES

template <int W>
struct Voies {
  using VD = typename Types<W>::VD;
  using VF = typename Types<W>::VF;
  using VI = typename Types<W>::VI;
  using VU = typename Types<W>::VU;
  using VI2 = typename Types<W>::VI2;
  using VS = typename Types<W>::VS;
  using VS2 = typename Types<W>::VS2;
  using VS4 = typename Types<W>::VS4;

  template <typename V, typename T>
  FAVORIS_VOIES_CIBLE static V lire(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  template <typename V, typename T>
  FAVORIS_VOIES_CIBLE static void ecrire(T* p, V v) {
    std::memcpy(p, &v, sizeof v);
  }

  // WebAssembly converts two lanes at a time, where clang++ would convert
  // one at a time: the same conversions (exact, or rounded to nearest).
  // Where WebAssembly has no form of an operation for each lane, another
  // that gives the same values.
#if defined(__wasm_simd128__)
  static_assert(W == 4, "WebAssembly's vectors are 128 bits");
  template <typename V>
  static v128_t moitie(const V& x, int i) {
    v128_t m;
    std::memcpy(&m, reinterpret_cast<const char*>(&x) + 16 * i, 16);
    return m;
  }
  static VD doubles(v128_t bas, v128_t haut) {
    VD d;
    std::memcpy(&d, &bas, 16);
    std::memcpy(reinterpret_cast<char*>(&d) + 16, &haut, 16);
    return d;
  }
  static VD en_double(VF x) {
    v128_t bas, haut;
    simd128::en_doubles(moitie(x, 0), &bas, &haut);
    return doubles(bas, haut);
  }
  static VD en_double(VI x) {
    const v128_t i = moitie(x, 0);
    return doubles(
        wasm_f64x2_convert_low_i32x4(i),
        wasm_f64x2_convert_low_i32x4(wasm_i64x2_shuffle(i, i, 1, 0)));
  }
  static VF en_float(VD x) {
    const v128_t f = simd128::en_floats(moitie(x, 0), moitie(x, 1));
    VF r;
    std::memcpy(&r, &f, 16);
    return r;
  }
#elif defined(FAVORIS_VOIES_DOUBLES_SSE2)
  // g++ takes the high two floats to their doubles through the stack where
  // registers run short (the sums' tree at K = 4): SSE2's own steps.
  static_assert(W == 4, "two registers of doubles");
  FAVORIS_VOIES_CIBLE static VD en_double(VF x) {
    __m128 f;
    std::memcpy(&f, &x, sizeof f);
    const __m128d moities[2] = {_mm_cvtps_pd(f),
                                _mm_cvtps_pd(_mm_movehl_ps(f, f))};
    VD d;
    std::memcpy(&d, moities, sizeof d);
    return d;
  }
  FAVORIS_VOIES_CIBLE static VD en_double(VI x) {
    return __builtin_convertvector(x, VD);
  }
  FAVORIS_VOIES_CIBLE static VF en_float(VD x) {
    return __builtin_convertvector(x, VF);
  }
#elif defined(FAVORIS_VOIES_DOUBLES_PAR_VOIE)
  // g++ converts a register of floats or integers to doubles as two halves
  // and an insert, where the set has one instruction; lane by lane, it
  // finds that one.
  template <typename V>
  FAVORIS_VOIES_CIBLE static VD en_double(V x) {
    VD d;
    for (int l = 0; l < W; l++) d[l] = x[l];
    return d;
  }
  FAVORIS_VOIES_CIBLE static VF en_float(VD x) {
    return __builtin_convertvector(x, VF);
  }
#else
  FAVORIS_VOIES_CIBLE static VD en_double(VF x) {
    return __builtin_convertvector(x, VD);
  }
  FAVORIS_VOIES_CIBLE static VD en_double(VI x) {
    return __builtin_convertvector(x, VD);
  }
  FAVORIS_VOIES_CIBLE static VF en_float(VD x) {
    return __builtin_convertvector(x, VF);
  }
#endif

#if defined(__wasm_simd128__) || defined(FAVORIS_VOIES_UN_DECALAGE)
  // 2^p in each lane, 0 <= p < 31. WebAssembly, and x86 before AVX2, shift
  // every lane by one count (g++ shifts by lane one lane at a time), so 2^p
  // is made as a float's exponent and converted, exactly.
  FAVORIS_VOIES_CIBLE static VI un_bit(VI p) {
    VF deux_p;
    const VI exposant = (p + 127) << 23;
    std::memcpy(&deux_p, &exposant, sizeof deux_p);
#if defined(__wasm_simd128__)
    const v128_t un = wasm_i32x4_trunc_sat_f32x4(moitie(deux_p, 0));
    VI u;
    std::memcpy(&u, &un, sizeof u);
    return u;
#else
    return __builtin_convertvector(deux_p, VI);
#endif
  }
  // Bit p of t in each lane, 0 <= p < 31.
  FAVORIS_VOIES_CIBLE static VI bit(VI t, VI p) {
    return ((t & un_bit(p)) != 0) & 1;
  }
#else
  FAVORIS_VOIES_CIBLE static VI un_bit(VI p) { return (VI{} + 1) << p; }
  FAVORIS_VOIES_CIBLE static VI bit(VI t, VI p) { return (t >> p) & 1; }
#endif

  // The rows of jumps of the soft values (i) and the directions (K + i),
  // through local pointers: a store to a key might otherwise be taken to
  // change the rows' vectors.
  // Past H = 1, the hard value (2K) and the accepted values (2K + 1 on).
  template <int K>
  struct Rangs {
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

  // The scores that a kind p and its opposite ~p (every direction turned)
  // give from the sum s of p, the opposite's sum being -s exactly: the sum
  // over 2K plus 0.5, worked out in double and rounded to float. At K = 1,
  // 2 and 4, s / 2K is exact in float, and a sum of two floats rounded to
  // double and then to float is the sum rounded to float once (double
  // carries more than twice float's digits): the same in float alone.
  template <int K>
  FAVORIS_VOIES_CIBLE static void scores(VF s, VF* de_p, VF* de_oppose) {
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
  template <int K>
  struct Genres {
    static constexpr int P = 1 << K;
    VI devant_zero[P];  // D
    VF de_zero[P];      // how the kind scores individual 0
  };

  // Who is compatible with whom: everyone (H = 1), by one accepted value,
  // or by sets of them.
  enum Compatibilite { TOUS, UNE_ACCEPTEE, ENSEMBLES };

  // Past one accepted value, the types that individual 0's table may
  // reach, listed in each lane (voies_modele.h): type i's word, the word
  // of which a candidate compatible with it has a bit, and D of type i and
  // kind p in 16 bits of paires[i][p / 2], the high ones for odd p.
  template <int K>
  struct Atteints {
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

  // Candidate b's kind and every kind's score of it. The sums are a tree:
  // sums[q] has added term i where bit i of q is 1 and taken it away where
  // it is 0, and the sum of the opposite kind is its negation, so that each
  // level adds its term to half of the sums only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// sommes[1] is set at i = 0, which the loop always makes (K >= 1); g++ at
// -O2 takes it for a path that may skip it.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  template <int K>
  FAVORIS_VOIES_CIBLE static void candidat(const Rangs<K>& rangs, VU graines,
                                           std::size_t b, VF* par_genre,
                                           VI* genre) {
    constexpr int P = 1 << K;
    VD t[K];
    VF sommes[P];
    *genre = VI{};
    for (int i = 0; i < K; i++) {
      const VF x = __builtin_convertvector(rangs.tirage(i, b, graines), VF) /
                   static_cast<float>(favoris::TIRAGE_MAX);
      // The soft value as the model works it out. The first term is a sum
      // alone, 2 (x - 0.5) rounded to float: x - 0.5 rounded to float,
      // then doubled, exactly (held over every draw by a test).
      if (i == 0)
        sommes[1] = 2.0f * (x - 0.5f);
      else
        t[i] = 2.0 * (en_double(x) - 0.5);
      *genre |= (rangs.tirage(K + i, b, graines) & 1) << i;
    }
    sommes[0] = -sommes[1];
    // Unrolled whole, as clang++ does, so that the sums stay in registers.
    FAVORIS_DEROULE
    for (int i = 1; i < K; i++) {
      const int tous = (2 << i) - 1;
      FAVORIS_DEROULE
      for (int q = 0; q < 1 << i; q++)
        sommes[q | 1 << i] = en_float(en_double(sommes[q]) + t[i]);
      FAVORIS_DEROULE
      for (int q = 0; q < 1 << i; q++) sommes[q] = -sommes[tous ^ q];
    }
    FAVORIS_DEROULE
    for (int p = P / 2; p < P; p++)
      scores<K>(sommes[p], &par_genre[p], &par_genre[(P - 1) ^ p]);
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // Every candidate's kind and its key, its score in individual 0's kind,
  // into v's rows, and every kind's counts. Returns m. Past H = 1, a
  // candidate incompatible with 0 takes the key 0; with one accepted
  // value, D counts the candidates of 0's type alone; past it, each
  // listed type's D is in t, and a candidate's kind is its directions
  // plus 2^K times its type's place in the list.
  template <int K, Compatibilite C>
  FAVORIS_VOIES_CIBLE static VI noter(VoiesModele& v, VU graines, Genres<K>* g,
                                      Atteints<K>* t) {
    constexpr int P = Genres<K>::P;
    const std::size_t n = static_cast<std::size_t>(v.individus());
    std::uint32_t* cles = v.cles();
    std::uint32_t* genres = v.genres();
    std::int16_t* hauts = v.hauts();
    VF x[P];
    VI genre;
    const Rangs<K> rangs(v);
    candidat<K>(rangs, graines, 0, x, &genre);
    VI a_0[P];  // all ones in the lanes where p is individual 0's kind
    VI cle{};
    for (int p = 0; p < P; p++) {
      g->de_zero[p] = x[p];
      g->devant_zero[p] = VI{};
      a_0[p] = genre == p;
      cle = a_0[p] ? reinterpret_cast<VI>(x[p]) : cle;
    }
    // 0's type, and the type of those compatible with it: (w, v) for 0's
    // (v, w).
    VI type_0{}, compatible_0{};
    if constexpr (C == UNE_ACCEPTEE) {
      type_0 = rangs.type(0, graines);
      compatible_0 = (type_0 & 0x7FFF) << 15 | type_0 >> 15;
      cle &= type_0 == compatible_0;
    } else if constexpr (C == ENSEMBLES) {
      const VI mot_0 = rangs.mot(0, graines);
      t->lister(v, mot_0);
      VI type;
      cle &= t->type(mot_0, &type);
      genre |= type << K;
    }
    VI m = -(cle > 0);
    ecrire(&cles[0], cle);
    ecrire(&genres[0], genre);
    for (std::size_t b = 1; b < n; b++) {
      candidat<K>(rangs, graines, b, x, &genre);
      cle = VI{};
      VI du_type_0 = VI{} - 1, compatible = VI{} - 1;  // at H = 1, all
      if constexpr (C == UNE_ACCEPTEE) {
        const VI type = rangs.type(b, graines);
        du_type_0 = type == type_0;
        compatible = type == compatible_0;
      }
      if constexpr (C == ENSEMBLES) {
        const VI mot = rangs.mot(b, graines);
        VI type;
        compatible = t->type(mot, &type);
        genre |= type << K;
        t->compter(mot, x, g->de_zero);
        for (int p = 0; p < P; p++)
          cle = a_0[p] ? reinterpret_cast<VI>(x[p]) : cle;
      } else {
        for (int p = 0; p < P; p++) {
          g->devant_zero[p] -= (x[p] > g->de_zero[p]) & du_type_0;
          cle = a_0[p] ? reinterpret_cast<VI>(x[p]) : cle;
        }
      }
      cle &= compatible;
      m -= cle > 0;
      ecrire(&cles[b * W], cle);
      ecrire(&genres[b * W], genre);
    }
    // The first bits, two candidates at a time.
    for (std::size_t j = 0; j < (n + 1) / 2; j++)
      ecrire(&hauts[2 * j * W], haut(lire<VI2>(&cles[2 * j * W])));
    return m;
  }

  // A key's first bits, in 16, in the order of the keys: from 0.5 up, where
  // a table's cut mostly falls at one hard value, by steps of 2^-16 in the
  // score (1.0 with the last step), 0 to 2^15 - 1; below 0.5, where it
  // falls more often past one, the float's exponent and its next eight
  // bits, -0x7E00 to -1; 0.0 below them all.
  static constexpr std::int32_t DEMI = 0x3F000000;  // the bits of 0.5
  static constexpr std::int32_t BAS = DEMI >> 15;   // keys below, by 2^15
  FAVORIS_VOIES_CIBLE static VS2 haut(VI2 cle) {
    const VI2 pas = (cle - DEMI) >> 8;
    const VI2 plafond = VI2{} + 0x7FFF;
    const VI2 trop = superieur(pas, plafond);
    const VI2 dessus = (trop & plafond) | (~trop & pas);
    const VI2 positive = superieur(cle, VI2{});
    const VI2 dessous =
        (positive & ((cle >> 15) - BAS)) | (~positive & -0x8000);
    const VI2 haute = superieur_ou_egal(cle, VI2{} + DEMI);
    return __builtin_convertvector((haute & dessus) | (~haute & dessous), VS2);
  }
  // The least key whose first bits are h, for h the first bits of a key.
  FAVORIS_VOIES_CIBLE static VI premiere_cle(VI h) {
    const VI dessous = (h + BAS) << 15;
    return h >= 0        ? DEMI + (h << 8)
           : h > -0x8000 ? (dessous > 1 ? dessous : VI{} + 1)
                         : VI{};
  }

  // The f-th best of the first bits in every lane, as seuil() finds the
  // key's, four candidates to a vector of 4W 16-bit lanes, each lane's sum
  // at most N / 4; and how many are above it and at it. The rows hold a
  // multiple of four, the last ones 0.0's, never counted: f >= 1 makes the
  // first bits found at least those of a candidate.
  FAVORIS_VOIES_CIBLE static VI seuil_haut(VoiesModele& v, VI f, VI* dessus,
                                           VI* egaux) {
    const std::size_t quarts =
        (static_cast<std::size_t>(v.individus()) + 3) / 4;
    const std::int16_t* hauts = v.hauts();
    VI h{};  // from 0, the first bits plus 2^15
    for (int bit = 15; bit >= 0; bit--) {
      const VI essai = h | 1 << bit;
      const VS4 quatre =
          quatre_fois(__builtin_convertvector(essai - 0x8000, VS));
      const VS4 au_moins = combien_au_moins(hauts, quarts, quatre);
      h = quarts_additionnes(au_moins) >= f ? essai : h;
    }
    h -= 0x8000;
    const VS4 quatre = quatre_fois(__builtin_convertvector(h, VS));
    *dessus = quarts_additionnes(combien_au_dessus(hauts, quarts, quatre));
    *egaux = quarts_additionnes(combien_egaux(hauts, quarts, quatre));
    return h;
  }
#if defined(__GNUC__) && !defined(__clang__) && \
    !defined(FAVORIS_VOIES_UN_REGISTRE)
  // g++ shuffles these vectors one lane at a time where they span more than
  // a register: the same lanes through memory, a vector VS at a time.
  FAVORIS_VOIES_CIBLE static VS4 quatre_fois(VS x) {
    VS4 q;
    for (std::size_t k = 0; k < 4; k++)
      std::memcpy(reinterpret_cast<char*>(&q) + k * sizeof x, &x, sizeof x);
    return q;
  }
  FAVORIS_VOIES_CIBLE static VI quarts_additionnes(VS4 x) {
    VS q[4];
    std::memcpy(q, &x, sizeof x);
    return en_vi(q[0]) + en_vi(q[1]) + en_vi(q[2]) + en_vi(q[3]);
  }
#else
  FAVORIS_VOIES_CIBLE static VS4 quatre_fois(VS x) {
    return quatre_fois(x, std::make_integer_sequence<int, W>{});
  }
  FAVORIS_VOIES_CIBLE static VI quarts_additionnes(VS4 x) {
    return quarts_additionnes(x, std::make_integer_sequence<int, W>{});
  }
#endif
  template <int... L>
  FAVORIS_VOIES_CIBLE static VS4 quatre_fois(VS x,
                                             std::integer_sequence<int, L...>) {
    const auto deux = __builtin_shufflevector(x, x, L..., L...);
    return __builtin_shufflevector(deux, deux, L..., (L + W)..., L...,
                                   (L + W)...);
  }
  template <typename Q>
  FAVORIS_VOIES_CIBLE static VI en_vi(Q q) {
    return __builtin_convertvector(q, VI);
  }
  template <int... L>
  FAVORIS_VOIES_CIBLE static VI quarts_additionnes(
      VS4 x, std::integer_sequence<int, L...>) {
    return en_vi(__builtin_shufflevector(x, x, L...)) +
           en_vi(__builtin_shufflevector(x, x, (L + W)...)) +
           en_vi(__builtin_shufflevector(x, x, (L + 2 * W)...)) +
           en_vi(__builtin_shufflevector(x, x, (L + 3 * W)...));
  }

  // The f-th best key in every lane, the greatest h such that at least f
  // keys are h or more; keys lie below 2^30. Two candidates to a vector of
  // 2W lanes, the rows holding an even number of them (the last a key of
  // 0 where N is odd, never counted: f >= 1 makes h >= 1).
  FAVORIS_VOIES_CIBLE static VI seuil(VoiesModele& v, VI f) {
    const std::size_t paires =
        (static_cast<std::size_t>(v.individus()) + 1) / 2;
    const std::uint32_t* cles = v.cles();
    VI h{};
    for (int bit = 29; bit >= 0; bit--) {
      const VI essai = h | 1 << bit;
      const VI2 double_essai = deux_fois(essai);
      const VI2 au_moins = combien_au_moins(cles, paires, double_essai);
      h = moities(au_moins) >= f ? essai : h;
    }
    return h;
  }
  FAVORIS_VOIES_CIBLE static VI2 deux_fois(VI x) {
    return deux_fois(x, std::make_integer_sequence<int, W>{});
  }
  template <int... L>
  FAVORIS_VOIES_CIBLE static VI2 deux_fois(VI x,
                                           std::integer_sequence<int, L...>) {
    return __builtin_shufflevector(x, x, L..., L...);
  }
  FAVORIS_VOIES_CIBLE static VI moities(VI2 x) {
    return moities(x, std::make_integer_sequence<int, W>{});
  }
  template <int... L>
  FAVORIS_VOIES_CIBLE static VI moities(VI2 x,
                                        std::integer_sequence<int, L...>) {
    return __builtin_shufflevector(x, x, L...) +
           __builtin_shufflevector(x, x, (L + W)...);
  }

  // Both counts at size F in every lane.
  template <int K, Compatibilite C>
  FAVORIS_VOIES_CIBLE static void compter(VoiesModele& v, const Genres<K>& g,
                                          const Atteints<K>& t, VI m, int F,
                                          VI* compte, VI* reel) {
    const std::size_t n = static_cast<std::size_t>(v.individus());
    const std::uint32_t* cles = v.cles();
    const std::uint32_t* genres = v.genres();
    const VI f = m < F ? m : VI{} + F;
    // The cut by the first bits, where in every lane it takes all those at
    // the f-th best's or none; else by the whole keys.
    VI dessus, egaux;
    const VI h_haut = seuil_haut(v, f, &dessus, &egaux);
    const VI net = dessus + egaux == f;
    bool partout = true;
    for (int l = 0; l < W; l++) partout &= net[l] != 0;
    VI h, manquent;
    if (partout) {
      h = premiere_cle(h_haut) - 1;
      manquent = VI{};
    } else {
      h = seuil(v, f);
      VI au_dessus{};
      for (std::size_t b = 0; b < n; b++)
        au_dessus -= lire<VI>(&cles[b * W]) > h;
      manquent = f - au_dessus;
    }
    // Bit p: kind p's table holds 0 at F, at all (tient) or as a real entry.
    // Past one accepted value, kind k's is bit k % 16 of word k / 16.
    constexpr int P = Genres<K>::P;
    constexpr int MOTS = C == ENSEMBLES ? VoiesModele::TYPES_VOIES_MAX / 16 : 1;
    VI tient[MOTS] = {}, tient_reel[MOTS] = {};
    if constexpr (C == ENSEMBLES) {
      for (int i = 0; i < t.n; i++) {
        for (int p = 0; p < P; p++) {
          const int k = i << K | p;
          const VI d = (t.paires[i][p / 2] >> 16 * (p & 1) & 0xFFFF) < F;
          tient[k / 16] |= d & 1 << k % 16;
          tient_reel[k / 16] |= d & (g.de_zero[p] > 0.0f) & 1 << k % 16;
        }
      }
    } else {
      for (int p = 0; p < P; p++) {
        const VI d = g.devant_zero[p] < F;
        tient[0] |= d & 1 << p;
        tient_reel[0] |= d & (g.de_zero[p] > 0.0f) & 1 << p;
      }
    }
    VI vus{}, c{}, s{};
    for (std::size_t b = 0; b < n; b++) {
      const VI cle = lire<VI>(&cles[b * W]);
      VI genre = lire<VI>(&genres[b * W]);
      const VI egale = cle == h;
      const VI pris = (cle > h) | (egale & (vus < manquent));
      vus -= egale;
      VI mot = tient[0], mot_reel = tient_reel[0];
      if constexpr (C == ENSEMBLES) {
        const VI quel = genre >> 4;
        for (int w = 1; w < MOTS; w++) {
          mot = quel == w ? tient[w] : mot;
          mot_reel = quel == w ? tient_reel[w] : mot_reel;
        }
        genre &= 15;
      }
      c += pris & bit(mot, genre);
      s += pris & bit(mot_reel, genre);
    }
    // Each placeholder counts: 0's table has one only where fewer than F
    // of its candidates score above 0.0, and that table, its own kind's,
    // then ends in 0.
    *compte = c + (F - f);
    *reel = s;
  }

  template <int K, Compatibilite C>
  FAVORIS_VOIES_CIBLE static void bloc(VoiesModele& v, VU graines,
                                       const std::vector<int>& tailles,
                                       VI* comptes, VI* reels) {
    Genres<K> g{};
    Atteints<K> t;
    const VI m = noter<K, C>(v, graines, &g, &t);
    for (std::size_t i = 0; i < tailles.size(); i++)
      compter<K, C>(v, g, t, m, tailles[i], &comptes[i], &reels[i]);
  }
  template <int K>
  FAVORIS_VOIES_CIBLE static void bloc(VoiesModele& v, VU graines,
                                       const std::vector<int>& tailles,
                                       VI* comptes, VI* reels) {
    if (v.durs() == 1)
      bloc<K, TOUS>(v, graines, tailles, comptes, reels);
    else if (v.acceptees() == 1)
      bloc<K, UNE_ACCEPTEE>(v, graines, tailles, comptes, reels);
    else
      bloc<K, ENSEMBLES>(v, graines, tailles, comptes, reels);
  }

  FAVORIS_VOIES_CIBLE static void decider(VoiesModele& v,
                                          const std::uint32_t* graines,
                                          std::size_t n,
                                          const std::vector<int>& tailles,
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
// NOLINTBEGIN(bugprone-macro-parentheses): ATTRIBUTS is a declaration's.
#define FAVORIS_ENTREE_VOIES(W, NOM, ATTRIBUTS)                               \
  namespace favoris_census {                                                  \
  ATTRIBUTS void NOM(VoiesModele& v, const std::uint32_t* graines,            \
                     std::size_t n, const std::vector<int>& tailles,          \
                     int* comptes, int* reels) {                              \
    FAVORIS_VOIES::Voies<W>::decider(v, graines, n, tailles, comptes, reels); \
  }                                                                           \
  }
// NOLINTEND(bugprone-macro-parentheses)
