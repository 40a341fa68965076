#include "census/balayage.h"

#include "commun/interrupteurs.h"
#include "commun/limites.h"

namespace favoris_census {

namespace fcm = favoris_commun;

std::uint64_t Balayage::nombre() const {
  std::uint64_t n = 1;
  for (const std::vector<int>& v : valeurs) n *= v.size();
  return n;
}

std::vector<int> Balayage::tailles(int individus) const {
  if (!toutes && tailles_donnees) return *tailles_donnees;
  std::vector<int> t;
  if (!toutes) t.push_back(fcm::favoris_par_defaut(individus));
  for (int f = 1; toutes && f <= individus; f++) t.push_back(f);
  return t;
}

// The k-th, the last switch moving fastest: k's digits in the mixed radix
// of the switches' numbers of values.
Combinaison Balayage::combinaison(std::uint64_t k) const {
  fcm::Valeurs v{};
  for (std::size_t i = valeurs.size(); i-- > 0;) {
    v[i] = valeurs[i][k % valeurs[i].size()];
    k /= valeurs[i].size();
  }
  std::vector<int> t = tailles(v[fcm::POPULATION]);
  const int plus_grande = t.back();
  return {favoris_modele::reglages(v, plus_grande), std::move(t)};
}

}  // namespace favoris_census
