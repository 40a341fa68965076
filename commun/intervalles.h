// What a sample says of every population: each count's share and the mean
// count, each with its 95% interval.
#ifndef FAVORIS_COMMUN_INTERVALLES_H_
#define FAVORIS_COMMUN_INTERVALLES_H_

#include <cstdint>

#include "commun/distribution.h"

namespace favoris_commun {

struct Intervalle {
  double bas, haut;
};

// Wilson's score interval at 95% for k of n: unlike the plain p +- 1.96
// sd, it stays within [0, 1] and holds its level for shares near 0 or 1,
// which most counts have. REQUIRES: k <= n, n >= 1.
Intervalle wilson(std::uint64_t k, std::uint64_t n);

// The mean count, and its 95% interval as mean +- 1.96 s / sqrt(n), s the
// sample's standard deviation: over a million populations the mean is
// normal to far better than the interval's digits. Sampling without
// repeats from 2^31 populations would narrow it by a factor of
// sqrt(1 - n / 2^31), left out, so it errs wide. The interval is cut to
// the counts' own range, 0 to the size. One population gives no standard
// deviation, so no interval: defini is then false, and intervalle says
// nothing. REQUIRES: a population.
struct Moyenne {
  double valeur;
  Intervalle intervalle;
  bool defini;
};
Moyenne moyenne(const Distribution& d);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_INTERVALLES_H_
