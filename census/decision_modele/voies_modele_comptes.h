// Both counts at each size in every lane, from the keys, kinds and
// first bits in the rows; a block of W seeds; the walk over the seeds,
// which the entry calls.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_COMPTES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_COMPTES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "census/decision_modele/voies_modele_candidats.h"
#include "census/decision_modele/voies_modele_genres.h"
#include "census/decision_modele/voies_modele_seuils.h"
#include "census/decision_modele/voies_modele_voies.h"

namespace favoris_census::FAVORIS_VOIES {

// Both counts at size F in every lane.
template <int W>
template <int K, typename Voies<W>::Compatibilite C>
FAVORIS_VOIES_CIBLE void Voies<W>::compter(VoiesModele& v, const Genres<K>& g,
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
    for (std::size_t b = 0; b < n; b++) au_dessus -= lire<VI>(&cles[b * W]) > h;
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

template <int W>
template <int K, typename Voies<W>::Compatibilite C>
FAVORIS_VOIES_CIBLE void Voies<W>::bloc(VoiesModele& v, VU graines,
                                        const std::vector<int>& tailles,
                                        VI* comptes, VI* reels) {
  Genres<K> g{};
  Atteints<K> t;
  const VI m = noter<K, C>(v, graines, &g, &t);
  for (std::size_t i = 0; i < tailles.size(); i++)
    compter<K, C>(v, g, t, m, tailles[i], &comptes[i], &reels[i]);
}
template <int W>
template <int K>
FAVORIS_VOIES_CIBLE void Voies<W>::bloc(VoiesModele& v, VU graines,
                                        const std::vector<int>& tailles,
                                        VI* comptes, VI* reels) {
  if (v.durs() == 1)
    bloc<K, TOUS>(v, graines, tailles, comptes, reels);
  else if (v.acceptees() == 1)
    bloc<K, UNE_ACCEPTEE>(v, graines, tailles, comptes, reels);
  else
    bloc<K, ENSEMBLES>(v, graines, tailles, comptes, reels);
}

template <int W>
FAVORIS_VOIES_CIBLE void Voies<W>::decider(VoiesModele& v,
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

static_assert(VoiesModele::SOUPLES_VOIES_MAX == 4,
              "decider() has a case for every K up to the bound");

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_COMPTES_H_
