// Deciding and tallying many seeds fast. Each implementation decides a run
// of consecutive seeds exactly as compte_reference does; "reference" is that
// function itself, and the others decide many seeds at once, compiled for
// one instruction set each. The best one the CPU at hand runs is picked once;
// FAVORIS_CENSUS_IMPL=NAME forces one, for the tests and for comparisons.
#ifndef FAVORIS_CENSUS_RAPIDE_H_
#define FAVORIS_CENSUS_RAPIDE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "compte.h"

namespace favoris_census {

// Seeds tallied by count, for some table sizes. Seeds whose count is 0 at
// every size up to some bound, or taille at every size above one, are kept
// by that bound alone (most seeds are, at most sizes); populations() adds
// them back.
struct Decompte {
  std::vector<int> tailles;      // the sizes asked, ascending
  int suivante[TAILLE_MAX + 1];  // index in tailles of the first > x
  std::uint64_t nuls_jusqua[TAILLE_MAX + 1];  // count 0 for every size <= x
  std::uint64_t pleins_des[TAILLE_MAX + 2];   // count = size for sizes >= x
  std::uint64_t cases[TAILLE_MAX + 1][TAILLE_MAX + 1];  // [taille][count]

  // REQUIRES: tailles ascending, without repeats, each in 1..TAILLE_MAX.
  explicit Decompte(std::vector<int> tailles);
  // The seeds whose count at taille is c. REQUIRES: taille was asked.
  std::uint64_t populations(int taille, int c) const;
  void ajouter(const Decompte& autre);
};

struct Implementation {
  const char* nom;
  bool (*disponible)();  // whether this CPU runs it
  // Tallies the nombre seeds from premiere on, wrapping past 2^32 - 1.
  void (*recenser)(std::uint32_t premiere, std::uint64_t nombre, Decompte* d);
  // Sets bit i of bits (64 to a word) for each seed premiere + i whose count
  // at taille is cible; leaves the other bits as they are.
  void (*lister)(std::uint32_t premiere, std::uint64_t nombre, int taille,
                 int cible, std::uint64_t* bits);
  // Writes the count of seed premiere + i at size d.tailles[j] to
  // comptes[i * d.tailles.size() + j], deciding as recenser does for the
  // same sizes (by the same path, sorting or not); d itself is not written.
  void (*decider)(std::uint32_t premiere, std::uint64_t nombre,
                  const Decompte& d, std::uint8_t* comptes);
};

// Every implementation, the reference first, the fastest last.
const std::vector<Implementation>& implementations();

// The one to use: FAVORIS_CENSUS_IMPL's if it names one that this CPU runs,
// else the fastest that it runs. Sets *erreur when the variable names none.
const Implementation& implementation_choisie(std::string* erreur);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RAPIDE_H_
