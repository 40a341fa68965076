// favoris's own census behind one table of functions: "reference", the
// plain way of compte.h, and the kernels of noyaux.h, each compiled for one
// instruction set. Each decides a run of consecutive seeds exactly as
// compte_reference does. The registry (census/registre.h) picks one.
#ifndef FAVORIS_CENSUS_NOYAUX_CONSTRUCTIONS_NOYAUX_H_
#define FAVORIS_CENSUS_NOYAUX_CONSTRUCTIONS_NOYAUX_H_

#include <cstdint>
#include <vector>

#include "census/instructions.h"
#include "census/noyaux/comptage.h"

namespace favoris_census {

struct ConstructionNoyaux {
  const char* nom;
  Instructions instructions;  // what the CPU must run
  // Tallies the nombre seeds from premiere on, wrapping past 2^32 - 1.
  void (*recenser)(std::uint32_t premiere, std::uint64_t nombre,
                   DecompteDesNoyaux* d);
  // Sets bit i of bits (64 to a word) for each seed premiere + i whose count
  // at taille is cible; leaves the other bits as they are.
  void (*lister)(std::uint32_t premiere, std::uint64_t nombre, int taille,
                 int cible, std::uint64_t* bits);
  // Writes the count of seed premiere + i at size d.tailles[j] to
  // comptes[i * d.tailles.size() + j], deciding as recenser does for the
  // same sizes (by the same path, sorting or not); d itself is not written.
  void (*decider)(std::uint32_t premiere, std::uint64_t nombre,
                  const DecompteDesNoyaux& d, std::uint8_t* comptes);
};

// Every build, the reference first, the fastest last.
const std::vector<ConstructionNoyaux>& constructions_noyaux();

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_CONSTRUCTIONS_NOYAUX_H_
