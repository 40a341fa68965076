// The decision of one seed, DecisionModele's work, in headers of one job
// each that this one gathers: each build's translation unit includes it
// and compiles it whole into its entry, for its own instruction set
// (constructions_modele.h). Every function here is inline and compiled without
// a target of its own, so that the copies the linker keeps run on any CPU; only
// the entries are built for a target. Here: the seed's kinds in turn and the
// counts at each size.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_CORPS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_CORPS_H_

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/decision_modele_comptes.h"
#include "census/decision_modele/decision_modele_flottants.h"
#include "census/decision_modele/decision_modele_genres.h"
#include "census/decision_modele/decision_modele_meilleurs.h"

namespace favoris_census {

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
