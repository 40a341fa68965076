/*
 * Decides one seed at several table sizes by grouping individuals that would fill the same table.
 * decider draws the population, ranks individual 0's candidates and asks sorte for the kind of
 * each one it may read; every size is then answered from the stored kinds, with no further
 * scoring. Kinds hold for one drawn population, so they are emptied for each seed.
 */
#include "decision_modele.h"

#include <algorithm>

namespace favoris_census {

namespace fm = favoris_modele;

bool DecisionModele::meme_sorte(int a, int b) const {
  const fm::Individus& x = individus_;
  if (x.dur(a) != x.dur(b)) return false;
  for (int i = 0; i < r_.souples; i++)
    if (x.sens(a, i) != x.sens(b, i)) return false;
  // The same accepted values: the same answer for every hard value drawn.
  for (int v = 0; v < r_.durs; v++)
    if (x.accepte(a, v) != x.accepte(b, v)) return false;
  return true;
}

int DecisionModele::sorte(int f) {
  for (std::size_t s = 0; s < sortes_.size(); s++)
    if (meme_sorte(sortes_[s].representant, f)) return static_cast<int>(s);
  const fm::Individus& x = individus_;
  const float de_zero = x.score(f, 0);
  // devant_zero is counted even when 0 is incompatible with f; zero_possible keeps it from being
  // used then.
  Sorte s{f, 0, 0, x.compatible(f, 0) && de_zero > 0.0f};
  for (int b = 0; b < r_.individus; b++) {
    if (!x.compatible(f, b)) continue;
    const float score = x.score(f, b);
    s.au_dessus_de_0 += score > 0.0f;
    s.devant_zero += score > de_zero;
  }
  sortes_.push_back(s);
  return static_cast<int>(sortes_.size()) - 1;
}

void DecisionModele::decider(std::uint32_t graine,
                             const std::vector<int>& tailles, int* comptes,
                             int* reels) {
  individus_.tirer(r_, graine);
  sortes_.clear();
  candidats_.clear();
  for (int b = 0; b < r_.individus; b++) {
    if (!individus_.compatible(0, b)) continue;
    const float score = individus_.score(0, b);
    if (score > 0.0f) candidats_.push_back({b, score});
  }
  // Only the first plus_grande are ever read, best first, the lower
  // identifier first among equal scores.
  const int m = static_cast<int>(candidats_.size());
  // The last size is taken as the largest, so tailles must be ascending.
  const int plus_grande = tailles.empty() ? 0 : tailles.back();
  const auto avant = [](const fm::Entree& a, const fm::Entree& b) {
    return a.score > b.score || (a.score == b.score && a.num < b.num);
  };
  const auto fin = candidats_.begin() + std::min(m, plus_grande);
  // Brings the best ones to the front without ordering them, so the sort covers just those; when
  // fin is the end, it changes nothing.
  std::nth_element(candidats_.begin(), fin, candidats_.end(), avant);
  std::sort(candidats_.begin(), fin, avant);
  sortes_candidats_.resize(static_cast<std::size_t>(std::min(m, plus_grande)));
  for (std::size_t j = 0; j < sortes_candidats_.size(); j++)
    sortes_candidats_[j] = sorte(candidats_[j].num);
  // A size above m means plus_grande is above m too, so -1 never serves as an index.
  const int de_zero = m < plus_grande ? sorte(0) : -1;

  for (std::size_t i = 0; i < tailles.size(); i++) {
    const int f = tailles[i];
    const auto reel = [&](const Sorte& s) {
      return s.zero_possible && s.devant_zero < f;
    };
    const auto tient_zero = [&](const Sorte& s) {
      return s.au_dessus_de_0 < f || reel(s);
    };
    int compte = 0, sans = 0;
    for (int j = 0; j < std::min(f, m); j++) {
      const Sorte& s = sortes_[static_cast<std::size_t>(sortes_candidats_[j])];
      compte += tient_zero(s);
      sans += reel(s);
    }
    // 0's own kind has m candidates above 0.0, fewer than f here, so its table holds 0 and each
    // placeholder counts: m = 3 and f = 5 add 2.
    if (m < f) compte += (f - m) * tient_zero(sortes_[de_zero]);
    comptes[i] = compte;
    reels[i] = sans;
  }
}

}  // namespace favoris_census
