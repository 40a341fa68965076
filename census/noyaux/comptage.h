// The kernels' own tally of seeds by count, for some table sizes, kept by
// each thread: at the end it is poured into the census's Decompte
// (decideur.h), which every decider fills alike.
#ifndef FAVORIS_CENSUS_NOYAUX_COMPTAGE_H_
#define FAVORIS_CENSUS_NOYAUX_COMPTAGE_H_

#include <cstdint>
#include <vector>

#include "census/noyaux/compte.h"

namespace favoris_census {

// Every table size, 1 to TAILLE_MAX_DE_FAVORIS, ascending.
std::vector<int> toutes_les_tailles();

// Seeds whose count is 0 at every size up to some bound, or taille at every
// size above one, are kept by that bound alone (most seeds are, at most
// sizes); populations() adds them back.
struct DecompteDesNoyaux {
  std::vector<int> tailles;                 // the sizes asked, ascending
  int suivante[TAILLE_MAX_DE_FAVORIS + 1];  // index in tailles of the first > x
  std::uint64_t
      nuls_jusqua[TAILLE_MAX_DE_FAVORIS + 1];  // count 0 for every size <= x
  std::uint64_t
      pleins_des[TAILLE_MAX_DE_FAVORIS + 2];  // count = size for sizes >= x
  std::uint64_t cases[TAILLE_MAX_DE_FAVORIS + 1]
                     [TAILLE_MAX_DE_FAVORIS + 1];  // [taille][count]

  // REQUIRES: tailles ascending, without repeats, each
  // in 1..TAILLE_MAX_DE_FAVORIS.
  explicit DecompteDesNoyaux(std::vector<int> tailles);
  // The seeds whose count at taille is c. REQUIRES: taille was asked.
  std::uint64_t populations(int taille, int c) const;
  void ajouter(const DecompteDesNoyaux& autre);
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_COMPTAGE_H_
