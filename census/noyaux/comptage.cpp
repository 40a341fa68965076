/*
 * Clears, merges and reads a tally that keeps runs of extreme counts by bound; ajouter sums the
 * bounds as they are, and populations expands them for one size.
 */
#include "census/noyaux/comptage.h"

#include <cstring>
#include <utility>

namespace favoris_census {

std::vector<int> toutes_les_tailles() {
  std::vector<int> t;
  for (int f = 1; f <= TAILLE_MAX_DE_FAVORIS; f++) t.push_back(f);
  return t;
}

DecompteDesNoyaux::DecompteDesNoyaux(std::vector<int> t)
    : tailles(std::move(t)) {
  // i never moves back, hence the ascending order: sizes 3 and 5 give 0 at x = 2, 1 at 3, 2 at 5.
  std::size_t i = 0;
  for (int x = 0; x <= TAILLE_MAX_DE_FAVORIS; x++) {
    while (i < tailles.size() && tailles[i] <= x) i++;
    suivante[x] = static_cast<int>(i);
  }
  std::memset(nuls_jusqua, 0, sizeof nuls_jusqua);
  std::memset(pleins_des, 0, sizeof pleins_des);
  std::memset(cases, 0, sizeof cases);
}

std::uint64_t DecompteDesNoyaux::populations(int taille, int c) const {
  std::uint64_t n = cases[taille][c];
  if (c == 0) {
    for (int x = taille; x <= TAILLE_MAX_DE_FAVORIS; x++) n += nuls_jusqua[x];
  }
  // As taille is at least 1, c never takes both sums.
  if (c == taille) {
    for (int x = 0; x <= taille; x++) n += pleins_des[x];
  }
  return n;
}

void DecompteDesNoyaux::ajouter(const DecompteDesNoyaux& autre) {
  for (int x = 0; x <= TAILLE_MAX_DE_FAVORIS; x++)
    nuls_jusqua[x] += autre.nuls_jusqua[x];
  // The extra last bound means full at no size; populations stops short of it.
  for (int x = 0; x <= TAILLE_MAX_DE_FAVORIS + 1; x++)
    pleins_des[x] += autre.pleins_des[x];
  for (int f = 0; f <= TAILLE_MAX_DE_FAVORIS; f++) {
    for (int c = 0; c <= TAILLE_MAX_DE_FAVORIS; c++)
      cases[f][c] += autre.cases[f][c];
  }
}

}  // namespace favoris_census
