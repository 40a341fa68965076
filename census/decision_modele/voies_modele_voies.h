// The lanes of one copy, Voies<W>: its vectors of W lanes, their reads,
// writes, conversions and bits, and the declarations of the steps that
// the other headers of voies_modele_corps.h define.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_VOIES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_VOIES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "census/decision_modele/voies_modele.h"
#include "census/simd128.h"
#include "census/vecteurs.h"
#if defined(FAVORIS_VOIES_DOUBLES_SSE2)
#include <emmintrin.h>
#endif

namespace favoris_census::FAVORIS_VOIES {

// W seeds, one to a lane: W doubles to a VD, W floats to a VF, W 32-bit
// integers to a VI or a VU; two candidates' keys to a VI2; one, two and four
// candidates' first bits to a VS, a VS2 and a VS4 of 16-bit lanes.
template <int W>
struct Voies {
  using VD = typename Vecteurs<8 * W>::D;
  using VF = typename Vecteurs<4 * W>::F;
  using VI = typename Vecteurs<4 * W>::I32;
  using VU = typename Vecteurs<4 * W>::U32;
  using VI2 = typename Vecteurs<8 * W>::I32;
  using VS = typename Vecteurs<2 * W>::I16;
  using VS2 = typename Vecteurs<4 * W>::I16;
  using VS4 = typename Vecteurs<8 * W>::I16;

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

  // The rows of draws of a block (voies_modele_rangs.h).
  template <int K>
  struct Rangs;

  // The kinds' scores and what their tables tell (voies_modele_genres.h).
  template <int K>
  FAVORIS_VOIES_CIBLE static void scores(VF s, VF* de_p, VF* de_oppose);
  template <int K>
  struct Genres;
  // Who is compatible with whom: everyone (H = 1), by one accepted value,
  // or by sets of them.
  enum Compatibilite { TOUS, UNE_ACCEPTEE, ENSEMBLES };
  template <int K>
  struct Atteints;

  // Every candidate's kind and key (voies_modele_candidats.h).
  template <int K>
  FAVORIS_VOIES_CIBLE static void candidat(const Rangs<K>& rangs, VU graines,
                                           std::size_t b, VF* par_genre,
                                           VI* genre);
  template <int K, Compatibilite C>
  FAVORIS_VOIES_CIBLE static VI noter(VoiesModele& v, VU graines, Genres<K>* g,
                                      Atteints<K>* t);

  // The f-th best key, by its first bits or whole (voies_modele_seuils.h).
  static constexpr std::int32_t DEMI = 0x3F000000;  // the bits of 0.5
  static constexpr std::int32_t BAS = DEMI >> 15;   // keys below, by 2^15
  FAVORIS_VOIES_CIBLE static VS2 haut(VI2 cle);
  FAVORIS_VOIES_CIBLE static VI premiere_cle(VI h);
  FAVORIS_VOIES_CIBLE static VI seuil_haut(VoiesModele& v, VI f, VI* dessus,
                                           VI* egaux);
  FAVORIS_VOIES_CIBLE static VS4 quatre_fois(VS x);
  FAVORIS_VOIES_CIBLE static VI quarts_additionnes(VS4 x);
  template <int... L>
  FAVORIS_VOIES_CIBLE static VS4 quatre_fois(VS x,
                                             std::integer_sequence<int, L...>);
  template <typename Q>
  FAVORIS_VOIES_CIBLE static VI en_vi(Q q);
  template <int... L>
  FAVORIS_VOIES_CIBLE static VI quarts_additionnes(
      VS4 x, std::integer_sequence<int, L...>);
  FAVORIS_VOIES_CIBLE static VI seuil(VoiesModele& v, VI f);
  FAVORIS_VOIES_CIBLE static VI2 deux_fois(VI x);
  template <int... L>
  FAVORIS_VOIES_CIBLE static VI2 deux_fois(VI x,
                                           std::integer_sequence<int, L...>);
  FAVORIS_VOIES_CIBLE static VI moities(VI2 x);
  template <int... L>
  FAVORIS_VOIES_CIBLE static VI moities(VI2 x,
                                        std::integer_sequence<int, L...>);

  // The counts at each size, and the walk over the seeds
  // (voies_modele_comptes.h).
  template <int K, Compatibilite C>
  FAVORIS_VOIES_CIBLE static void compter(VoiesModele& v, const Genres<K>& g,
                                          const Atteints<K>& t, VI m, int F,
                                          VI* compte, VI* reel);
  template <int K, Compatibilite C>
  FAVORIS_VOIES_CIBLE static void bloc(VoiesModele& v, VU graines,
                                       const std::vector<int>& tailles,
                                       VI* comptes, VI* reels);
  template <int K>
  FAVORIS_VOIES_CIBLE static void bloc(VoiesModele& v, VU graines,
                                       const std::vector<int>& tailles,
                                       VI* comptes, VI* reels);
  FAVORIS_VOIES_CIBLE static void decider(VoiesModele& v,
                                          const std::uint32_t* graines,
                                          std::size_t n,
                                          const std::vector<int>& tailles,
                                          int* comptes, int* reels);
};

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_VOIES_H_
