// The seeds that the boundary tests pin: for each boundary of the census's
// fast paths, the lowest seeds of a range that meet it (see
// census_boundary_search.cpp, which wrote census_boundary_seeds.inc), and
// the table sizes each one bears on.
#ifndef FAVORIS_TESTS_CENSUS_PINNED_H_
#define FAVORIS_TESTS_CENSUS_PINNED_H_

#include <cstdint>
#include <vector>

#include "tests/census_boundaries.h"

namespace favoris_test {

struct Pinned {
  std::uint32_t seed;
  Boundary boundary;
  int parameter;
  std::vector<int> sizes;
};

inline const Pinned kPinned[] = {
#include "tests/census_boundary_seeds.inc"
};

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_PINNED_H_
