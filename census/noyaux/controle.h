// A second way to a seed's count, at every size at once, written apart from
// the reference and from the kernels, for the exhaustive check: the draws,
// each kind's table as the candidates ordered by a radix sort of their
// 15-bit keys (the lower identifier first among equal keys), and, at every
// size, how many entries of individual 0's table have 0 in theirs. About a
// microsecond a seed, so that every population can be checked in minutes.
#ifndef FAVORIS_CENSUS_NOYAUX_CONTROLE_H_
#define FAVORIS_CENSUS_NOYAUX_CONTROLE_H_

#include <cstdint>

#include "census/noyaux/compte.h"

namespace favoris_census {

// comptes[f] is the count of the run seeded with graine, had the tables
// held f favourites, for f from 1 to TAILLE_MAX_DE_FAVORIS; comptes[0] is 0.
void compter_a_part(std::uint32_t graine,
                    std::uint8_t comptes[TAILLE_MAX_DE_FAVORIS + 1]);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_CONTROLE_H_
