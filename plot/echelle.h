// The logarithmic scale of a census picture, by decades of share, worked
// out on integers so that a picture has the same bytes on every platform.
#ifndef FAVORIS_PLOT_ECHELLE_H_
#define FAVORIS_PLOT_ECHELLE_H_

#include <cstdint>
#include <string>

namespace favoris_plot {

// The decades of share that a census of total populations needs: the
// number of digits of total, since no share but 0 is at or below
// 10^-digits.
int decennies(std::uint64_t total);

// REQUIRES: 0 < n <= total. The decade k of the share n / total, which is
// above 10^-(k+1) and at most 10^-k.
int decennie(std::uint64_t n, std::uint64_t total);

// REQUIRES: 0 < n <= total <= 2^32. The height, above 10^-decennies(total),
// of the share n / total on a scale of par_decennie pixels a decade,
// rounded to the nearest pixel and at least 1.
int hauteur_log(std::uint64_t n, std::uint64_t total, int par_decennie);

// REQUIRES: 0 <= part <= 1. The height, above 10^-dec, of a share given
// in floating point (an end of an interval), on the same scale: rounded
// to 2^-32ths first, so that the rest is hauteur_log's integers; 0 at or
// below the scale's foot.
int hauteur_part(double part, int dec, int par_decennie);

// REQUIRES: 0 <= k. 10^-k as a label writes it: "1", "10⁻¹", ..., "10⁻¹⁰".
std::string puissance(int k);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_ECHELLE_H_
