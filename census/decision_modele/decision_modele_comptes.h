// A kind's two counts, above 0.0 and above individual 0: by the model's
// own scores (noter) or from the sums in float within the margins
// (comparer). noter() takes a packet of candidates through every term in
// one pass, so that a kind stops scoring as soon as it can hold individual
// 0 at no size asked.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_COMPTES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_COMPTES_H_

#include <algorithm>
#include <array>
#include <cstdint>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/decision_modele_flottants.h"
#include "census/decision_modele/decision_modele_sommes.h"
#include "census/decision_modele/decision_modele_wasm.h"

namespace favoris_census {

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

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_COMPTES_H_
