#include "commun/intervalles.h"

#include <algorithm>
#include <cmath>

namespace favoris_commun {

namespace {

constexpr double Z = 1.959963984540054;  // the normal's 97.5th percentile

}  // namespace

Intervalle wilson(std::uint64_t k, std::uint64_t n) {
  const double m = static_cast<double>(n), p = static_cast<double>(k) / m;
  const double z2 = Z * Z, d = 1.0 + z2 / m;
  const double centre = (p + z2 / (2.0 * m)) / d;
  const double demi = Z / d * std::sqrt(p * (1.0 - p) / m + z2 / (4.0 * m * m));
  // At k = 0 or k = n one end is exactly 0 or 1; rounding would leave a
  // trace.
  return {k == 0 ? 0.0 : centre - demi, k == n ? 1.0 : centre + demi};
}

Moyenne moyenne(const Distribution& d) {
  double n = 0, somme = 0;
  for (std::size_t c = 0; c < d.size(); c++) {
    n += static_cast<double>(d[c]);
    somme += static_cast<double>(d[c]) * static_cast<double>(c);
  }
  const double m = somme / n;
  double carres = 0;
  for (std::size_t c = 0; c < d.size(); c++) {
    const double e = static_cast<double>(c) - m;
    carres += static_cast<double>(d[c]) * e * e;
  }
  const double s = n > 1 ? std::sqrt(carres / (n - 1)) : 0.0;
  const double demi = Z * s / std::sqrt(n);
  // A count lies from 0 to the table's size: so does its mean.
  const double plus_grand = static_cast<double>(d.size() - 1);
  return {m, {std::max(0.0, m - demi), std::min(plus_grand, m + demi)}, n > 1};
}

}  // namespace favoris_commun
