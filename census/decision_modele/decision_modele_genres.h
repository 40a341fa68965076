// A kind of individual, as the decision groups them: its fingerprint (its
// directions and the values it and its candidates accept), the row of the
// candidates it may take, and the kind looked up or counted anew.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_GENRES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_GENRES_H_

#include <algorithm>
#include <cstdint>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/decision_modele_flottants.h"

namespace favoris_census {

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

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_GENRES_H_
