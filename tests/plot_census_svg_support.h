// What the census pictures' tests share: a census of favoris's own model
// made by hand, the rows of a CSV read with sscanf, the committed examples,
// and the text between two marks of a picture.
#ifndef FAVORIS_TESTS_PLOT_CENSUS_SVG_SUPPORT_H_
#define FAVORIS_TESTS_PLOT_CENSUS_SVG_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commun/recensement_csv.h"
#include "tests/support.h"

namespace favoris_test {

// A census of favoris's own model as the drawing takes it, a distribution
// a size: of any total, though three columns in a file are of every
// population.
inline favoris_commun::Recensement tally(
    const std::vector<int>& sizes,
    const std::vector<favoris_commun::Distribution>& counts) {
  favoris_commun::Recensement r;
  r.tailles = sizes;
  r.distributions = counts;
  r.total = favoris_commun::total(counts[0]);
  return r;
}

// (size, count) -> populations, read with sscanf, header skipped.
using Rows = std::map<std::pair<int, int>, std::uint64_t>;
inline Rows rows_of(const std::string& csv) {
  Rows rows;
  std::size_t at = csv.find('\n') + 1;
  while (at < csv.size()) {
    int f = 0, c = 0;
    unsigned long long n = 0;
    EXPECT_EQ(std::sscanf(csv.c_str() + at, "%d,%d,%llu", &f, &c, &n), 3);
    rows[{f, c}] = n;
    at = csv.find('\n', at) + 1;
  }
  return rows;
}

inline std::string example(const std::string& name) {
  return favoris_test::read_file(favoris_test::example_path(name), true);
}

inline std::string between(const std::string& s, std::size_t from,
                           const std::string& start, const std::string& end) {
  const std::size_t a = s.find(start, from) + start.size();
  return s.substr(a, s.find(end, a) - a);
}

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_PLOT_CENSUS_SVG_SUPPORT_H_
