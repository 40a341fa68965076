// Draws a census as one SVG picture. At one table size, bars give the
// share of populations at each count on a logarithmic scale, so that
// counts held by a handful of populations out of billions still show; at
// several sizes, a heat map gives the count by table size, shaded by share
// in decades, with the mean drawn over it.
#ifndef FAVORIS_PLOT_CENSUS_SVG_H_
#define FAVORIS_PLOT_CENSUS_SVG_H_

#include <cstdint>
#include <string>

#include "census.h"

namespace favoris_plot {

// The decades of share that a census of total populations needs: the
// number of digits of total, since no share but 0 is at or below
// 10^-digits.
int decennies(std::uint64_t total);

// REQUIRES: 0 < n <= total. The decade k of the share n / total, which is
// above 10^-(k+1) and at most 10^-k; worked out on integers.
int decennie(std::uint64_t n, std::uint64_t total);

// REQUIRES: 0 < n <= total <= 2^32. The height, above 10^-decennies(total),
// of the share n / total on a scale of par_decennie pixels a decade,
// rounded to the nearest pixel and at least 1; worked out on integers, so
// that it is the same on every platform.
int hauteur_log(std::uint64_t n, std::uint64_t total, int par_decennie);

// REQUIRES: recensement was filled by lire_recensement.
std::string dessiner(const Recensement& recensement);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_CENSUS_SVG_H_
