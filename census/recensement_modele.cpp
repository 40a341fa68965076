#include "recensement_modele.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "decision_modele.h"

namespace favoris_census {

DecompteModele::DecompteModele(std::vector<int> t) : tailles(std::move(t)) {
  cases.reserve(tailles.size());
  for (const int f : tailles)
    cases.emplace_back(static_cast<std::size_t>(f) + 1, 0);
}

void DecompteModele::ajouter(const DecompteModele& autre) {
  for (std::size_t i = 0; i < cases.size(); i++)
    for (std::size_t c = 0; c < cases[i].size(); c++)
      cases[i][c] += autre.cases[i][c];
}

bool recenser_modele(const favoris_modele::Reglages& r, Mesure mesure,
                     Plage plage, int fils, DecompteModele* d,
                     const Suivi& suivi) {
  // Each thread makes its own tally and decision on its first piece, so
  // that they lie in memory of its own: made here, side by side, the
  // counts of two threads would share cache lines.
  std::vector<std::unique_ptr<DecompteModele>> parts(
      static_cast<std::size_t>(fils));
  std::vector<std::unique_ptr<DecisionModele>> decisions(
      static_cast<std::size_t>(fils));
  // A piece of a few milliseconds at most, so that Ctrl-C is prompt: a
  // seed costs about N x N scores at the most.
  const std::uint64_t morceau = std::max<std::uint64_t>(
      1, (std::uint64_t{1} << 22) / (static_cast<std::uint64_t>(r.individus) *
                                     static_cast<std::uint64_t>(r.individus)));
  const std::size_t n_tailles = d->tailles.size();
  const bool fini = partager(
      plage.nombre(), fils, suivi, 0, morceau,
      [&](int fil, std::uint64_t debut, std::uint64_t n) {
        const auto i = static_cast<std::size_t>(fil);
        if (!parts[i]) {
          parts[i] = std::make_unique<DecompteModele>(d->tailles);
          decisions[i] = std::make_unique<DecisionModele>(r);
        }
        DecompteModele& part = *parts[i];
        DecisionModele& decision = *decisions[i];
        std::vector<int> comptes(n_tailles), reels(n_tailles);
        for (std::uint64_t k = 0; k < n; k++) {
          decision.decider(
              static_cast<std::uint32_t>(plage.premiere + debut + k),
              part.tailles, comptes.data(), reels.data());
          const std::vector<int>& v =
              mesure == Mesure::imprimee ? comptes : reels;
          for (std::size_t i = 0; i < n_tailles; i++)
            part.cases[i][static_cast<std::size_t>(v[i])]++;
        }
      });
  for (const auto& p : parts)
    if (p) d->ajouter(*p);
  return fini;
}

}  // namespace favoris_census
