// Every candidate of a block in the lanes: its kind and every kind's
// score of it, then its key and its first bits into the rows, and each
// kind's counts about individual 0.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_CANDIDATS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_CANDIDATS_H_

#include <cstddef>
#include <cstdint>

#include "census/decision_modele/voies_modele_genres.h"
#include "census/decision_modele/voies_modele_rangs.h"
#include "census/decision_modele/voies_modele_voies.h"
#include "src/random.h"

namespace favoris_census::FAVORIS_VOIES {

// A loop of a few turns unrolled whole (g++ leaves some rolled); not under
// AddressSanitizer, whose checks leave g++ no loop it can unroll.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define FAVORIS_DEROULE _Pragma("GCC unroll 16")
#else
#define FAVORIS_DEROULE
#endif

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
template <int W>
template <int K>
FAVORIS_VOIES_CIBLE void Voies<W>::candidat(const Rangs<K>& rangs, VU graines,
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
template <int W>
template <int K, typename Voies<W>::Compatibilite C>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::noter(VoiesModele& v,
                                                          VU graines,
                                                          Genres<K>* g,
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

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_CANDIDATS_H_
