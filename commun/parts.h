// The cut of a census into shares, for --share and its merge.
//
// Share I of N (1 <= I <= N) of the positions 0 to n - 1 is the positions
// floor((I - 1) n / N) to floor(I n / N) - 1: N near-equal shares, each of
// floor(n / N) or one more, in order, which add up to the whole.
#ifndef FAVORIS_COMMUN_PARTS_H_
#define FAVORIS_COMMUN_PARTS_H_

#include <cstdint>

#include "commun/ensemble.h"

namespace favoris_commun {

// Share i of n_parts of the positions 0 to n - 1.
// REQUIRES: 1 <= i <= n_parts <= n <= 2^32.
Bornes bornes_de_part(std::uint64_t n, std::uint64_t i, std::uint64_t n_parts);

// The positions of the shares numeros of n_parts, as runs: shares side by
// side make one run. REQUIRES: numeros within 1 to n_parts <= n.
Ensemble positions_des_parts(std::uint64_t n, std::uint64_t n_parts,
                             const Ensemble& numeros);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_PARTS_H_
