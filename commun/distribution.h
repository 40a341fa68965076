// A census's distribution at one table size, populations[c] for every count
// c from 0 to the size, and the few figures that both the census and its
// picture give of it. Integers only, so the text is the same on every
// platform.
#ifndef FAVORIS_COMMUN_DISTRIBUTION_H_
#define FAVORIS_COMMUN_DISTRIBUTION_H_

#include <cstdint>
#include <string>
#include <vector>

#include "commun/interrupteurs.h"

namespace favoris_commun {

// A table of favoris holds at most its whole population: sizes are 1 to
// TAILLE_MAX_DE_FAVORIS.
constexpr int TAILLE_MAX_DE_FAVORIS = INTERRUPTEURS[POPULATION].defaut;

// 1 in millionths, the unit of scores, means and shares.
constexpr int UN = 1000000;

using Distribution = std::vector<std::uint64_t>;  // by count, from 0

std::uint64_t total(const Distribution& d);

// The mean count in millionths, rounded to nearest (0 for no population).
std::uint64_t moyenne_millioniemes(const Distribution& d);

// The lowest count that at least half the populations reach or stay under.
int mediane(const Distribution& d);

// 2147483648 as "2,147,483,648".
std::string groupe(std::uint64_t n);

// A table size as text: "1 favourite", "30 favourites".
std::string favoris_de(int taille);

// q in units of 10^-chiffres, written with that many decimals: 9150427 at
// 6 as "9.150427", a score of 814112 as "0.814112".
std::string avec_decimales(std::uint64_t q, int chiffres);

// x with the given decimals, rounded to nearest. REQUIRES: x >= 0.
std::string decimal(double x, int chiffres);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_DISTRIBUTION_H_
