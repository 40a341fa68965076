// Floats as the decision handles them: a float's bits, which order as
// positive floats do, and its neighbours, for margins rounded outward.
// An int as an index beside them.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_FLOTTANTS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_FLOTTANTS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace favoris_census {

namespace decision_modele {

// An int as an index.
inline std::size_t indice(int n) { return static_cast<std::size_t>(n); }

// A positive float's bits order as the float does.
inline std::uint32_t bits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

// The next float above f, finite, and below it: std::nextafter without a
// call into the library.
inline float suivant(float f) {
  if (f == 0.0f) return std::numeric_limits<float>::denorm_min();
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  u = f > 0.0f ? u + 1 : u - 1;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
inline float precedent(float f) { return -suivant(-f); }
// The float nearest x that is not below it, and not above it.
inline float par_dessus(double x) {
  const float f = static_cast<float>(x);
  return f < x ? suivant(f) : f;
}
inline float par_dessous(double x) {
  const float f = static_cast<float>(x);
  return f > x ? precedent(f) : f;
}

}  // namespace decision_modele

using decision_modele::bits;
using decision_modele::indice;

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_FLOTTANTS_H_
