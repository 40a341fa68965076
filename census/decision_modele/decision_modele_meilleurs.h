// Individual 0's f best candidates, best first: from their scores by a
// search over their words' top bits (retenir), or from the sums in float,
// the handful they leave scored and ranked (retenir_par_sommes).
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_MEILLEURS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_MEILLEURS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/decision_modele_flottants.h"
#include "census/decision_modele/decision_modele_sommes.h"
#include "census/decision_modele/recherche_16_bits.h"

namespace favoris_census {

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
  const auto h = static_cast<std::int16_t>(
      decision_modele::plus_haute_cle(hauts, lignes, f, 0, 15));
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

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_MEILLEURS_H_
