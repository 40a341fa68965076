// A census's distribution and its figures in integers (commun/distribution.h):
// its total, its mean in millionths rounded to nearest, its median, and
// numbers as its text writes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commun/distribution.h"

namespace {

namespace fcm = favoris_commun;

TEST(CommunDistribution, TheTotalAndTheMeanInMillionthsRoundedToNearest) {
  const struct {
    fcm::Distribution d;
    std::uint64_t total, moyenne;
  } cases[] = {
      {{}, 0, 0},
      {{0, 0, 0}, 0, 0},
      {{5}, 5, 0},
      {{1, 1}, 2, 500000},         // 1 / 2
      {{2, 1}, 3, 333333},         // 1 / 3
      {{1, 2}, 3, 666667},         // 2 / 3
      {{0, 1, 0, 2}, 3, 2333333},  // 7 / 3
      {{0, 0, 4}, 4, 2000000},
      // 1 / 2,000,000 is half a millionth, which rounds up.
      {{1999999, 1}, 2000000, 1},
      // And just under half of one rounds down.
      {{2000000, 1}, 2000001, 0},
      // 2^32 populations, each of 100 (the most a count may be).
      {[] {
         fcm::Distribution d(101);
         d[100] = std::uint64_t{1} << 32;
         return d;
       }(),
       std::uint64_t{1} << 32, 100000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fcm::total(c.d), c.total);
    EXPECT_EQ(fcm::moyenne_millioniemes(c.d), c.moyenne) << c.total;
  }
}

TEST(CommunDistribution, TheMedianIsTheLowestCountHalfReachOrStayUnder) {
  const struct {
    fcm::Distribution d;
    int mediane;
  } cases[] = {
      {{1, 1}, 0},        // half at 0
      {{1, 2}, 1},        // a third at 0
      {{0, 0, 5}, 2},     //
      {{3, 0, 0, 3}, 0},  // half at 0 exactly
      {{3, 0, 0, 4}, 3}, {{1, 1, 1, 1, 1}, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fcm::mediane(c.d), c.mediane) << fcm::total(c.d);
}

TEST(CommunDistribution, NumbersAreWrittenGroupedAndSizesInWords) {
  const struct {
    std::uint64_t n;
    const char* texte;
  } groupes[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {100000, "100,000"},
      {1000000, "1,000,000"},
      {2147483648, "2,147,483,648"},
      {18446744073709551615u, "18,446,744,073,709,551,615"},
  };
  for (const auto& g : groupes) EXPECT_EQ(fcm::groupe(g.n), g.texte);
  EXPECT_EQ(fcm::favoris_de(1), "1 favourite");
  EXPECT_EQ(fcm::favoris_de(2), "2 favourites");
  EXPECT_EQ(fcm::favoris_de(30), "30 favourites");
  EXPECT_EQ(fcm::TAILLE_MAX_DE_FAVORIS, 100);
}

TEST(CommunDistribution, DecimalsAreWrittenToTheirLastDigit) {
  EXPECT_EQ(fcm::avec_decimales(9150427, 6), "9.150427");
  EXPECT_EQ(fcm::avec_decimales(814112, 6), "0.814112");
  EXPECT_EQ(fcm::avec_decimales(5, 6), "0.000005");
  EXPECT_EQ(fcm::avec_decimales(0, 6), "0.000000");
  EXPECT_EQ(fcm::avec_decimales(1000000, 6), "1.000000");
  EXPECT_EQ(fcm::avec_decimales(12345, 2), "123.45");
  EXPECT_EQ(fcm::avec_decimales(7, 1), "0.7");
  EXPECT_EQ(fcm::decimal(2.0 / 3, 6), "0.666667");
  EXPECT_EQ(fcm::decimal(1.0 / 3, 6), "0.333333");
  EXPECT_EQ(fcm::decimal(0.0, 2), "0.00");
  EXPECT_EQ(fcm::decimal(1.23456, 3), "1.235");
  EXPECT_EQ(fcm::decimal(99.9996, 3), "100.000");
  EXPECT_EQ(fcm::decimal(0.125, 2), "0.13");  // exact in binary: half up
}

}  // namespace
