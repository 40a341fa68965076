// The decision of one seed, DecisionModele's work, in a header of its own:
// each build's translation unit includes it and compiles it whole into
// its entry, for its own instruction set (builds_modele.h). Every function
// here is inline and compiled without a target of its own, so that the
// copies the linker keeps run on any CPU; only the entries are built for
// a target. noter() is long for its speed: a packet of candidates goes
// through every term in one pass, so that a kind stops scoring as soon as
// it can hold individual 0 at no size asked.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_CORPS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_CORPS_H_

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "census/decision_modele/decision_modele.h"
#include "census/simd128.h"

namespace favoris_census {

namespace decision_modele {

// An int as an index.
inline std::size_t indice(int n) { return static_cast<std::size_t>(n); }

// A positive float's bits order as the float does.
inline std::uint32_t bits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

#if defined(__wasm_simd128__)
// WebAssembly rounds two doubles to floats at once, where clang++ rounds
// one at a time: a score's steps for four candidates at a time in its own
// forms, the same operations in the same order. REQUIRES: fin - debut a
// multiple of 4.

// The four floats from s as doubles, in two halves, and back.
inline void en_doubles(const float* s, v128_t* bas, v128_t* haut) {
  simd128::en_doubles(wasm_v128_load(s), bas, haut);
}
inline void en_floats(float* s, v128_t bas, v128_t haut) {
  wasm_v128_store(s, simd128::en_floats(bas, haut));
}

// scores[b] = float(x +/- t[b]), x being 0.0 for the first term, else
// double(scores[b]).
inline void terme(float* scores, const double* t, std::size_t debut,
                  std::size_t fin, bool premier, bool haut) {
  for (std::size_t b = debut; b < fin; b += 4) {
    v128_t bas = wasm_f64x2_splat(0.0), dessus = bas;
    if (!premier) en_doubles(scores + b, &bas, &dessus);
    const v128_t t0 = wasm_v128_load(t + b), t1 = wasm_v128_load(t + b + 2);
    if (haut) {
      bas = wasm_f64x2_add(bas, t0);
      dessus = wasm_f64x2_add(dessus, t1);
    } else {
      bas = wasm_f64x2_sub(bas, t0);
      dessus = wasm_f64x2_sub(dessus, t1);
    }
    en_floats(scores + b, bas, dessus);
  }
}

// scores[b] = the last term added (float(double(scores[b]) + signe t[b]))
// and mapped onto [0, 1]: float(double(x) * inverse + 0.5) where 2K is a
// power of two, else float(double(x) / 2K + 0.5).
inline void dernier_terme(float* scores, const double* t, std::size_t debut,
                          std::size_t fin, double signe, bool puissance,
                          double inverse, int deux_k) {
  const v128_t s = wasm_f64x2_splat(signe), i = wasm_f64x2_splat(inverse),
               d = wasm_f64x2_splat(deux_k), demi = wasm_f64x2_splat(0.5);
  for (std::size_t b = debut; b < fin; b += 4) {
    v128_t bas, dessus;
    en_doubles(scores + b, &bas, &dessus);
    bas = wasm_f64x2_add(bas, wasm_f64x2_mul(s, wasm_v128_load(t + b)));
    dessus =
        wasm_f64x2_add(dessus, wasm_f64x2_mul(s, wasm_v128_load(t + b + 2)));
    en_floats(scores + b, bas, dessus);
    en_doubles(scores + b, &bas, &dessus);
    if (puissance) {
      bas = wasm_f64x2_mul(bas, i);
      dessus = wasm_f64x2_mul(dessus, i);
    } else {
      bas = wasm_f64x2_div(bas, d);
      dessus = wasm_f64x2_div(dessus, d);
    }
    en_floats(scores + b, wasm_f64x2_add(bas, demi),
              wasm_f64x2_add(dessus, demi));
  }
}
#endif

// The next float above f, finite, and below it: std::nextafter without a
// call into the library.
inline float suivant(float f) {
  if (f == 0.0f) return std::numeric_limits<float>::denorm_min();
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  u = f > 0.0f ? u + 1 : u - 1;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
inline float precedent(float f) { return -suivant(-f); }
// The float nearest x that is not below it, and not above it.
inline float par_dessus(double x) {
  const float f = static_cast<float>(x);
  return f < x ? suivant(f) : f;
}
inline float par_dessous(double x) {
  const float f = static_cast<float>(x);
  return f > x ? precedent(f) : f;
}

// sommes[b] = the sum of signes[i] x bloc[i x PAS + b] over i < K, for
// each b of a block of TiragesModele, each sum exact. K a constant, so
// that each block's sums are one line of code of a fixed length, which
// every build vectorizes, reaching each row at a constant offset from one
// pointer.
template <int K>
inline void sommer(float* sommes, const float* bloc, const float* signes) {
  constexpr std::size_t PAS = TiragesModele::PAS;
  std::array<float, K> s;
  for (std::size_t i = 0; i < K; i++) s[i] = signes[i];
  for (std::size_t b = 0; b < PAS; b++) {
    float x = 0.0f;
    for (std::size_t i = 0; i < K; i++) x += s[i] * bloc[i * PAS + b];
    sommes[b] = x;
  }
}
// The same for any k from 1 to the largest K.
template <int... K>
inline void sommer_parmi(std::integer_sequence<int, K...>, int k, float* sommes,
                         const float* bloc, const float* signes) {
  ((k == K + 1 ? sommer<K + 1>(sommes, bloc, signes) : void()), ...);
}
inline void sommer(int k, float* sommes, const float* bloc,
                   const float* signes) {
  sommer_parmi(std::make_integer_sequence<int, favoris_modele::SOUPLES_MAX>(),
               k, sommes, bloc, signes);
}

// The margins of the comparisons from exact sums at K soft
// characteristics (decision_modele.h), in the sums' unit, MILIEU times the
// model's: ecart bounds the distance between the exact sum and the
// model's, the mapping keeps apart any two sums more than fusion apart,
// and any sum above plancher scores above 0.0.
struct Marges {
  double ecart, fusion, plancher;
};
inline Marges marges(int k) {
  constexpr double m = TiragesModele::MILIEU;
  const double ecart = k * k * 0x1p-22 * m, fusion = k * 0x1p-22 * m;
  return {ecart, fusion, -k * m + ecart + fusion};
}

// Of the compatible (oui[b] not 0) of b < n, those whose sum is at least
// the f-th greatest of theirs less marge, and maybe a few more below it;
// every one of them where fewer than f are compatible. Their identifiers
// into restants, ascending; returns how many. The f-th greatest's top 16
// bits are found by a search as retenir's, over keys that order as the
// sums do, in hauts (lignes of them, lignes >= n a multiple of 8).
inline std::size_t retenus(const float* sommes, const std::int32_t* oui,
                           std::size_t n, std::size_t f, double marge,
                           std::int16_t* hauts, std::size_t lignes,
                           std::uint32_t* restants) {
  constexpr std::int16_t AUCUN = std::numeric_limits<std::int16_t>::min();
  // A sum's top 16 bits as a signed number that orders as the sums do:
  // a negative sum's bits below the sign reversed. No sum lies near -2^16,
  // so none is AUCUN, the key of those that are not compatible.
  for (std::size_t b = 0; b < n; b++) {
    const std::uint32_t u = bits(sommes[b]);
    const auto h = static_cast<std::int16_t>(u >> 16);
    const auto cle = static_cast<std::int16_t>(u >> 31 ? h ^ 0x7FFF : h);
    hauts[b] = oui[b] ? cle : AUCUN;
  }
  std::fill(hauts + n, hauts + lignes, AUCUN);
  // The greatest key e, as o = e + 2^15, such that f keys are e or more;
  // o = 0 where fewer than f are compatible.
  std::uint32_t o = 0;
  for (int bit = 15; bit >= 0; bit--) {
    const std::uint32_t essai = o | 1u << bit;
    const auto e = static_cast<std::int16_t>(static_cast<int>(essai) - 32768);
    std::uint16_t au_moins = 0;  // N is below 2^16
#pragma GCC unroll 4
    for (std::size_t b = 0; b < lignes; b++)
      au_moins = static_cast<std::uint16_t>(au_moins + (hauts[b] >= e));
    if (au_moins >= f) o = essai;
  }
  // The least sum of key e, then marge below it.
  float seuil = -std::numeric_limits<float>::infinity();
  if (o > 0) {
    const int e = static_cast<int>(o) - 32768;
    const std::uint32_t u =
        e >= 0 ? static_cast<std::uint32_t>(e) << 16
               : (static_cast<std::uint32_t>(-1 - e) | 0x8000u) << 16 | 0xFFFFu;
    float a;
    std::memcpy(&a, &u, sizeof a);
    seuil = par_dessous(static_cast<double>(a) - marge);
  }
  // A byte for each, in hauts, which the search no longer needs; then the
  // bytes eight at a time, most words of them being 0.
  auto* drapeaux = reinterpret_cast<std::uint8_t*>(hauts);
  for (std::size_t b = 0; b < n; b++)
    drapeaux[b] = static_cast<std::uint8_t>(oui[b] & (sommes[b] >= seuil));
  std::fill(drapeaux + n, drapeaux + lignes, std::uint8_t{0});
  std::size_t j = 0;
  for (std::size_t b = 0; b < n; b += 8) {
    std::uint64_t mot;
    std::memcpy(&mot, drapeaux + b, sizeof mot);
    if (mot == 0) continue;
    // j <= c < n: restants holds n.
    for (std::size_t c = b; c < std::min(b + 8, n); c++) {
      restants[j] = static_cast<std::uint32_t>(c);
      j += drapeaux[c];
    }
  }
  return j;
}

}  // namespace decision_modele

using decision_modele::bits;
using decision_modele::indice;

inline std::uint64_t DecisionModele::empreinte(int a, Acceptees* e) const {
  const std::uint64_t c = tirages_.sens(a);
  e->n = 0;
  if (r_.durs == 1) return c;
  const auto b = indice(a);
  const int p = tirages_.acceptees();
  for (int j = 0; j < p; j++) e->valeurs[indice(j)] = tirages_.valeurs(j)[b];
  auto* fin = e->valeurs.begin() + p;
  std::sort(e->valeurs.begin(), fin);
  fin = std::unique(e->valeurs.begin(), fin);
  e->n = static_cast<int>(fin - e->valeurs.begin());
  std::uint64_t valeurs = 0;
  for (auto v = e->valeurs.begin(); v != fin; ++v)
    valeurs = valeurs * 1000003u + static_cast<std::uint64_t>(*v);
  return c | static_cast<std::uint64_t>(tirages_.durs()[b]) << 16 |
         valeurs << 26;
}

// Mutual acceptance: b accepts the kind's value, and the kind b's, a row
// for each value accepted. Rows through local pointers, since a store to
// an element might otherwise be taken to change the vectors themselves.
inline void DecisionModele::accepter(int dur, const Acceptees& e) {
  const std::size_t n = indice(r_.individus);
  std::int32_t* oui = compatibles_.data();
  std::fill(oui, oui + n, 0);
  const int p = tirages_.acceptees();
  for (int j = 0; j < p; j++) {
    const int* valeurs = tirages_.valeurs(j);
    for (std::size_t b = 0; b < n; b++) oui[b] |= valeurs[b] == dur;
  }
  std::int32_t* accepte = accepte_.data();
  const int* durs = tirages_.durs();
  std::fill(accepte, accepte + n, 0);
  for (int i = 0; i < e.n; i++) {
    const int v = e.valeurs[indice(i)];
    for (std::size_t b = 0; b < n; b++) accepte[b] |= durs[b] == v;
  }
  for (std::size_t b = 0; b < n; b++) oui[b] &= accepte[b];
}

// The kind's scores and its two counts. The score's terms in the order the
// model adds them, a characteristic at a time over many candidates: the
// same additions, each rounded alike, as the model's own score, so the
// same floats. The rows run to their padded width, whose candidates no
// kind may take.
//
// The counts may stop short once plafond candidates score above individual
// 0, plafond being the largest size asked: the kind's table then holds 0
// at no size f asked, neither as a real entry (at least f above it) nor as
// a placeholder (at least f above 0.0, since 0's score is not below 0.0),
// and the counts so far say as much.
inline DecisionModele::Genre DecisionModele::noter(std::uint32_t sens,
                                                   int plafond) {
  const std::int32_t* oui = compatibles_.data();
  // Dividing by a power of two is multiplying by its inverse, exactly, and
  // a multiplication costs a fraction of a division.
  const int deux_k = 2 * r_.souples;
  const bool puissance = (deux_k & (deux_k - 1)) == 0;
  const double inverse = 1.0 / deux_k;
  float* scores = scores_.data();
  const std::size_t lignes = scores_.size();
  const int k = r_.souples;
  Genre g{0, 0, false};
  float de_zero = 0.0f;
  // A packet of candidates at a time, through every term: once plafond
  // candidates are found above individual 0, no size asked holds it.
  for (std::size_t debut = 0; debut < lignes; debut += PAQUET) {
    const std::size_t fin = std::min(lignes, debut + PAQUET);
    // The terms before the last, from 0.0.
    if (k == 1) std::fill(scores + debut, scores + fin, 0.0f);
#if defined(__wasm_simd128__)
    for (int i = 0; i < k - 1; i++)
      decision_modele::terme(scores, tirages_.termes(i), debut, fin, i == 0,
                             sens >> i & 1u);
    const double* t = tirages_.termes(k - 1);
    const double signe = sens >> (k - 1) & 1u ? 1.0 : -1.0;
    decision_modele::dernier_terme(scores, t, debut, fin, signe, puissance,
                                   inverse, deux_k);
    if (debut == 0) {
      de_zero = scores[0];
      g.zero_possible = oui[0] && de_zero > 0.0f;
    }
    int au_dessus_de_0 = 0, devant_zero = 0;
    for (std::size_t b = debut; b < fin; b++) {
      const int o = oui[b];  // 0 past the population
      au_dessus_de_0 += o & (scores[b] > 0.0f);
      devant_zero += o & (scores[b] > de_zero);
    }
    g.au_dessus_de_0 += au_dessus_de_0;
    g.devant_zero += devant_zero;
#else
    for (int i = 0; i < k - 1; i++) {
      const double* t = tirages_.termes(i);
      const bool haut = sens >> i & 1u;
      if (i == 0 && haut) {
        for (std::size_t b = debut; b < fin; b++)
          scores[b] = static_cast<float>(0.0 + t[b]);
      } else if (i == 0) {
        for (std::size_t b = debut; b < fin; b++)
          scores[b] = static_cast<float>(0.0 - t[b]);
      } else if (haut) {
        for (std::size_t b = debut; b < fin; b++)
          scores[b] = static_cast<float>(static_cast<double>(scores[b]) + t[b]);
      } else {
        for (std::size_t b = debut; b < fin; b++)
          scores[b] = static_cast<float>(static_cast<double>(scores[b]) - t[b]);
      }
    }
    // The last term, the mapping onto [0, 1] and the two counts in one
    // pass; individual 0's score first, worked out alike. A term taken
    // away is the term negated and added, exactly.
    const double* t = tirages_.termes(k - 1);
    const double signe = sens >> (k - 1) & 1u ? 1.0 : -1.0;
    const auto derniere = [&](auto vers_0_1) {
      const auto score = [&](std::size_t b) {
        return vers_0_1(
            static_cast<float>(static_cast<double>(scores[b]) + signe * t[b]));
      };
      if (debut == 0) {
        de_zero = score(0);
        g.zero_possible = oui[0] && de_zero > 0.0f;
      }
      int au_dessus_de_0 = 0, devant_zero = 0;
      for (std::size_t b = debut; b < fin; b++) {
        const float x = score(b);
        scores[b] = x;
        const int o = oui[b];  // 0 past the population
        au_dessus_de_0 += o & (x > 0.0f);
        devant_zero += o & (x > de_zero);
      }
      g.au_dessus_de_0 += au_dessus_de_0;
      g.devant_zero += devant_zero;
    };
    if (puissance) {
      derniere([inverse](float x) {
        return static_cast<float>(static_cast<double>(x) * inverse + 0.5);
      });
    } else {
      derniere([deux_k](float x) {
        return static_cast<float>(static_cast<double>(x) / deux_k + 0.5);
      });
    }
#endif
    if (g.devant_zero >= plafond) break;
  }
  return g;
}

// The f best by a search over the first bits of the f-th best's word. A
// candidate's word is its score's bits, which order as the scores do and
// lie below 2^30 (scores lie in (0, 1]); any other's is 0, below them all.
// The search takes the words' top 15 bits, 16-bit lanes being twice as
// many to a vector: the greatest h such that at least f words have h or
// more there. Every word above h there is in; of those at h, a handful,
// the best by word and then by the lower identifier. Counts and picks
// without a branch on a score, which would be mispredicted half the time.
inline void DecisionModele::retenir(std::size_t f) {
  const std::size_t n = indice(r_.individus);
  const std::uint32_t* mots = mots_.data();
  std::uint32_t* choisis = choisis_.data();
  if (f == m_) {  // every candidate
    std::size_t j = 0;
    for (std::size_t b = 0; b < n; b++) {
      choisis[j] = static_cast<std::uint32_t>(b);
      j += mots[b] != 0;
    }
    return;
  }
  // Signed, which every build's vectors compare; -1 for those that are not
  // candidates, below every candidate's, and past n.
  std::int16_t* hauts = hauts_.data();
  const std::size_t lignes = hauts_.size();
  for (std::size_t b = 0; b < lignes; b++)
    hauts[b] = static_cast<std::int16_t>((mots[b] >> 15) - (mots[b] == 0));
  std::int16_t h = 0;
  for (int bit = 14; bit >= 0; bit--) {
    const auto essai = static_cast<std::int16_t>(h | 1 << bit);
    std::uint16_t au_moins = 0;  // N is below 2^16
#pragma GCC unroll 4
    for (std::size_t b = 0; b < lignes; b++)
      au_moins = static_cast<std::uint16_t>(au_moins + (hauts[b] >= essai));
    if (au_moins >= f) h = essai;
  }
  std::uint32_t* egaux = egaux_.data();
  std::size_t j = 0, k = 0;
  for (std::size_t b = 0; b < n; b++) {
    choisis[j] = static_cast<std::uint32_t>(b);
    j += hauts[b] > h;
    egaux[k] = static_cast<std::uint32_t>(b);
    k += hauts[b] == h;
  }
  std::sort(egaux, egaux + k, [this](std::uint32_t a, std::uint32_t b) {
    return mot(a) > mot(b);
  });
  std::copy(egaux, egaux + (f - j), choisis + j);
}

// The f best of individual 0's candidates into choisis_, best first, from
// the sums that comparer left for 0's kind in sommes_. Those more than
// 2E + G below the f-th greatest sum of the compatible rank below f
// compatible candidates that each score above them (decision_modele.h),
// and are not among the f best. The rest, a handful more than f, are
// scored as the model scores them and ranked by word: by counting where
// rangs and at most RANGS_MAX are left, else by a sort.
inline void DecisionModele::retenir_par_sommes(std::uint32_t sens,
                                               std::size_t f, bool rangs) {
  const decision_modele::Marges m = decision_modele::marges(r_.souples);
  std::uint32_t* restants = egaux_.data();
  const std::size_t j = decision_modele::retenus(
      sommes_.data(), compatibles_.data(), indice(r_.individus), f,
      2 * m.ecart + m.fusion, hauts_.data(), hauts_.size(), restants);
  // Their scores, term after term as score() adds them, many candidates
  // at once.
  float* y = scores_.data();
  const int k = r_.souples;
  std::fill(y, y + j, 0.0f);
  for (int i = 0; i < k; i++) {
    const double signe = sens >> i & 1u ? 1.0 : -1.0;
    for (std::size_t q = 0; q < j; q++)
      y[q] = static_cast<float>(static_cast<double>(y[q]) +
                                signe * tirages_.terme(i, restants[q]));
  }
  std::uint64_t* ordre = ordre_.data();
  std::size_t c = 0;
  for (std::size_t q = 0; q < j; q++) {
    const float x =
        static_cast<float>(static_cast<double>(y[q]) / (2 * k) + 0.5);
    ordre[c] =
        static_cast<std::uint64_t>(bits(x)) << 32 | (0xFFFFFFFFu - restants[q]);
    c += x > 0.0f;
  }
  std::uint32_t* choisis = choisis_.data();
  if (!rangs || c > RANGS_MAX) {
    std::sort(ordre, ordre + c, std::greater<>());
    for (std::size_t i = 0; i < f; i++) choisis[i] = identifiant(ordre[i]);
    return;
  }
  // Each word's rank is how many are greater (no two are equal: each ends
  // in its identifier): a few thousand comparisons, side by side in the
  // vectors, where a sort would branch on each. The words of scores above
  // 0.0 are below 2^63, so they compare as signed, as AVX2's vectors do;
  // 0s to a multiple of 8 lie below every word.
  const std::size_t l = (c + 7) / 8 * 8;
  std::fill(ordre + c, ordre + l, std::uint64_t{0});
  const auto* mots = reinterpret_cast<const std::int64_t*>(ordre);
  for (std::size_t q = 0; q < c; q++) {
    std::int64_t rang = 0;  // as wide as the words, lane for lane
    for (std::size_t p = 0; p < l; p++) rang += mots[p] > mots[q];
    if (rang < static_cast<std::int64_t>(f))
      choisis[rang] = identifiant(ordre[q]);
  }
}

inline float DecisionModele::score(std::uint32_t sens, std::size_t b) const {
  const int k = r_.souples;
  float somme = 0.0f;
  for (int i = 0; i < k; i++) {
    const double t = tirages_.terme(i, b);
    somme = static_cast<float>(static_cast<double>(somme) +
                               (sens >> i & 1u ? t : -t));
  }
  return static_cast<float>(static_cast<double>(somme) / (2 * k) + 0.5);
}

// noter's counts from the sums in float, each candidate placed by its sum
// where the margins (decision_modele.h) decide, and by its score where they
// do not: the same counts, stopping at the same packet.
inline DecisionModele::Genre DecisionModele::comparer(std::uint32_t sens,
                                                      int plafond) {
  const std::int32_t* oui = compatibles_.data();
  float* sommes = sommes_.data();
  const std::size_t lignes = sommes_.size();
  const int k = r_.souples;
  const auto [ecart, fusion, sous_zero] = decision_modele::marges(k);
  const float plancher = decision_modele::par_dessus(sous_zero);
  // A term taken away is the term times -1 added, exactly.
  std::array<float, favoris_modele::SOUPLES_MAX> signes{};
  for (int i = 0; i < k; i++) signes[indice(i)] = sens >> i & 1u ? 1.0f : -1.0f;
  static_assert(PAQUET == TiragesModele::PAS, "a packet to each block");
  Genre g{0, 0, false};
  float haut = 0.0f, bas = 0.0f;
  // 0's own score, only where its sum does not tell.
  float de_zero = 0.0f;
  bool zero_connu = false;
  const auto zero = [&] {
    if (!zero_connu) de_zero = score(sens, 0);
    zero_connu = true;
    return de_zero;
  };
  for (std::size_t debut = 0; debut < lignes; debut += PAQUET) {
    const std::size_t fin = debut + PAQUET;  // lignes is a multiple
    // Every term into the packet's sums.
    decision_modele::sommer(k, sommes + debut, tirages_.bloc(debut / PAQUET),
                            signes.data());
    if (debut == 0) {
      haut = decision_modele::par_dessus(sommes[0] + 2 * ecart + fusion);
      bas = decision_modele::par_dessous(sommes[0] - 2 * ecart);
      g.zero_possible = oui[0] && (sommes[0] > plancher || zero() > 0.0f);
    }
    // The packet's four counts of the compatible in the bytes of one sum,
    // so that one sum is gathered from the lanes, not four: above
    // plancher (above 0.0), above haut (above individual 0), at bas or
    // above, and all. In doubt: those at or below plancher, and those
    // from bas to haut (haut is above bas), whom en_doute counts, any in
    // both ranges twice.
    const auto compte = [&](std::size_t b) {
      const float x = sommes[b];
      const int o = oui[b];  // 0 past the population
      return -o &
             ((x > plancher) | (x > haut) << 8 | (x >= bas) << 16 | 1 << 24);
    };
    static_assert(PAQUET < 256, "a count to each byte");
    int comptes = 0;
    for (std::size_t b = debut; b < fin; b++) comptes += compte(b);
    if (debut == 0) comptes -= compte(0);
    int au_dessus_de_0 = comptes & 0xFF, devant_zero = comptes >> 8 & 0xFF;
    const int en_doute =
        (comptes >> 24) - au_dessus_de_0 + (comptes >> 16 & 0xFF) - devant_zero;
    // Individual 0 itself by its score, known: not above itself.
    if (debut == 0) au_dessus_de_0 += g.zero_possible;
    if (en_doute > 0) {
      for (std::size_t b = std::max<std::size_t>(debut, 1); b < fin; b++) {
        const float x = sommes[b];
        if (!oui[b] || (x > plancher && (x < bas || x > haut))) continue;
        const float y = score(sens, b);
        au_dessus_de_0 += (y > 0.0f) - (x > plancher);
        devant_zero += (y > zero()) - (x > haut);
      }
    }
    g.au_dessus_de_0 += au_dessus_de_0;
    g.devant_zero += devant_zero;
    if (g.devant_zero >= plafond) break;
  }
  return g;
}

inline int DecisionModele::genre(int a, int plafond) {
  Acceptees e;
  const std::uint64_t c = empreinte(a, &e);
  if (r_.durs == 1) {  // c is the directions alone: a table of them
    std::int16_t& k = par_sens_[c];
    if (k < 0) k = static_cast<std::int16_t>(nouveau(a, c, e, plafond));
    return k;
  }
  const std::size_t genres = empreintes_.size();
  for (std::size_t k = 0; k < genres; k++)
    if (empreintes_[k] == c && ensembles_[k] == e) return static_cast<int>(k);
  return nouveau(a, c, e, plafond);
}

inline int DecisionModele::nouveau(int a, std::uint64_t c, const Acceptees& e,
                                   int plafond) {
  if (r_.durs > 1) accepter(tirages_.durs()[indice(a)], e);
  // else everyone, as at construction
  const auto sens = static_cast<std::uint32_t>(c & 0xFFFFu);
  genres_.push_back(reference_ ? noter(sens, plafond)
                               : comparer(sens, plafond));
  empreintes_.push_back(c);
  ensembles_.push_back(e);
  return static_cast<int>(genres_.size()) - 1;
}

inline void DecisionModele::decider_tout(std::uint32_t graine,
                                         const std::vector<int>& tailles,
                                         int* comptes, int* reels, bool rangs) {
  tirages_.tirer(graine);
  if (r_.durs == 1)
    for (const std::uint64_t c : empreintes_) par_sens_[c] = -1;
  empreintes_.clear();
  ensembles_.clear();
  genres_.clear();
  // Individual 0's kind first, over every candidate. The others' counts
  // may stop at the largest size.
  const int de_zero = genre(0, r_.individus + 1);
  const int plafond = tailles.empty() ? 0 : tailles.back();
  const std::size_t n = indice(r_.individus);
  std::uint32_t* choisis = choisis_.data();
  std::size_t m = 0;            // 0's candidates
  std::size_t plus_grande = 0;  // the most of them ever read
  if (!reference_) {
    m = indice(genres_[indice(de_zero)].au_dessus_de_0);
    plus_grande = std::min(m, indice(plafond));
    retenir_par_sommes(tirages_.sens(0), plus_grande, rangs);
  } else {  // from 0's scores
    const float* scores = scores_.data();
    const std::int32_t* oui = compatibles_.data();
    std::uint32_t* mots = mots_.data();
    for (std::size_t b = 0; b < n; b++) {
      const std::uint32_t candidat = oui[b] & (scores[b] > 0.0f);
      mots[b] = bits(scores[b]) & (0u - candidat);
      m += candidat;
    }
    m_ = m;
    plus_grande = std::min(m, indice(plafond));
    retenir(plus_grande);
    // Their order only when more than one size is asked.
    if (tailles.size() > 1) {
      std::uint64_t* ordre = ordre_.data();
      for (std::size_t j = 0; j < plus_grande; j++) ordre[j] = mot(choisis[j]);
      std::sort(ordre, ordre + plus_grande, std::greater<>());
      for (std::size_t j = 0; j < plus_grande; j++)
        choisis[j] = identifiant(ordre[j]);
    }
  }
  genres_candidats_.resize(plus_grande);
  for (std::size_t j = 0; j < plus_grande; j++)
    genres_candidats_[j] = genre(static_cast<int>(choisis[j]), plafond);
  compter(tailles, m, de_zero, comptes, reels);
}

inline void DecisionModele::compter(const std::vector<int>& tailles,
                                    std::size_t m, int de_zero, int* comptes,
                                    int* reels) const {
  for (std::size_t i = 0; i < tailles.size(); i++) {
    const int f = tailles[i];
    const auto reel = [&](const Genre& s) {
      return s.zero_possible && s.devant_zero < f;
    };
    const auto tient_zero = [&](const Genre& s) {
      return s.au_dessus_de_0 < f || reel(s);
    };
    const int vrais = std::min(f, static_cast<int>(m));
    int compte = 0, sans = 0;
    for (int j = 0; j < vrais; j++) {
      const Genre& s = genres_[indice(genres_candidats_[indice(j)])];
      compte += tient_zero(s);
      sans += reel(s);
    }
    compte += (f - vrais) * tient_zero(genres_[indice(de_zero)]);
    comptes[i] = compte;
    reels[i] = sans;
  }
}

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_CORPS_H_
