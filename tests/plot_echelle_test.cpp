// The census pictures' logarithmic scale, on integers, against floating
// point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plot/echelle.h"

namespace {

namespace fp = favoris_plot;

// The number of decades is the number of digits of the total, so that a share of one population
// still lies above the scale's foot: 9 needs one, 10 needs two.
TEST(PlotEchelle, DecadesOnIntegersAsTheyAreOnPaper) {
  EXPECT_EQ(fp::decennies(1), 1);
  EXPECT_EQ(fp::decennies(9), 1);
  EXPECT_EQ(fp::decennies(10), 2);
  EXPECT_EQ(fp::decennies(1000000), 7);
  EXPECT_EQ(fp::decennies(std::uint64_t{1} << 31), 10);
  EXPECT_EQ(fp::decennies(std::uint64_t{1} << 32), 10);
  // Decade k holds the shares above 10^-(k+1) up to 10^-k.
  const struct {
    // The pairs sit on either side of an edge: 101 of 1,000 is in decade 0 and 100 in decade 1; 22
    // of 2^31 is 1.02e-8, decade 7, and 21 is 0.98e-8, decade 8.
    std::uint64_t n, total;
    int decade;
  } cases[] = {
      {1, 1, 0},         {10, 10, 0},
      {2, 10, 0},        {1, 10, 1},
      {101, 1000, 0},    {100, 1000, 1},
      {99, 1000, 1},     {11, 1000, 1},
      {10, 1000, 2},     {1, 1000, 3},
      {1, 1u << 31, 9},  {22, 1u << 31, 7},
      {21, 1u << 31, 8}, {std::uint64_t{1} << 31, std::uint64_t{1} << 32, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(fp::decennie(c.n, c.total), c.decade) << c.n << "/" << c.total;
  // Against floating point wherever a share is not a power of ten, which
  // the table above holds.
  for (std::uint64_t n = 1; n <= 3000; n++) {
    // These are the shares 1/1000, 1/100, 1/10 and 1, where a rounding error in the quotient or
    // logarithm could tip floor to the wrong side.
    if (n == 3 || n == 30 || n == 300 || n == 3000) continue;
    const double share = static_cast<double>(n) / 3000;
    EXPECT_EQ(fp::decennie(n, 3000),
              static_cast<int>(std::floor(-std::log10(share))))
        << n;
  }
}

TEST(PlotEchelle, HeightsAreTheLogarithmToTheNearestPixel) {
  const std::uint64_t totals[] = {1,
                                  7,
                                  1000,
                                  999999,
                                  1000000,
                                  std::uint64_t{1} << 31,
                                  std::uint64_t{1} << 32};
  for (const std::uint64_t total : totals) {
    // Steps down by about three tenths, 1000, 700, 490, 343, 240, until 1, which is checked before
    // the loop ends; n never becomes 0.
    for (std::uint64_t n = total;; n = n * 7 / 10) {
      for (const int per_decade : {36, 100}) {
        const double exact =
            per_decade *
            (fp::decennies(total) +
             std::log10(static_cast<double>(n) / static_cast<double>(total)));
        const int h = fp::hauteur_log(n, total, per_decade);
        // A bar is at least one pixel high: 1 of 999,999 comes to almost nothing on six decades
        // but must give 1. Half a pixel is the rounding, and the 1e-3 allows for floating point at
        // ties.
        EXPECT_LE(std::fabs(h - std::max(1.0, exact)), 0.5 + 1e-3)
            << n << "/" << total << " at " << per_decade;
      }
      if (n <= 1) break;
    }
  }
}

}  // namespace
