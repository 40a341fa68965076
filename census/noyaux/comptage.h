// Seeds tallied by count, for some table sizes: what the census adds up on
// each thread and writes out at the end.
#ifndef FAVORIS_CENSUS_NOYAUX_COMPTAGE_H_
#define FAVORIS_CENSUS_NOYAUX_COMPTAGE_H_

#include <cstdint>
#include <vector>

#include "census/noyaux/compte.h"

namespace favoris_census {

// Every table size, 1 to TAILLE_MAX, ascending.
std::vector<int> toutes_les_tailles();

// Seeds whose count is 0 at every size up to some bound, or taille at every
// size above one, are kept by that bound alone (most seeds are, at most
// sizes); populations() adds them back.
struct Comptage {
  std::vector<int> tailles;      // the sizes asked, ascending
  int suivante[TAILLE_MAX + 1];  // index in tailles of the first > x
  std::uint64_t nuls_jusqua[TAILLE_MAX + 1];  // count 0 for every size <= x
  std::uint64_t pleins_des[TAILLE_MAX + 2];   // count = size for sizes >= x
  std::uint64_t cases[TAILLE_MAX + 1][TAILLE_MAX + 1];  // [taille][count]

  // REQUIRES: tailles ascending, without repeats, each in 1..TAILLE_MAX.
  explicit Comptage(std::vector<int> tailles);
  // The seeds whose count at taille is c. REQUIRES: taille was asked.
  std::uint64_t populations(int taille, int c) const;
  void ajouter(const Comptage& autre);
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_COMPTAGE_H_
