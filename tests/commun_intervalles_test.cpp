// What a sample says of every population (commun/intervalles.h): Wilson's
// interval at 95% for a share, and the mean with its interval, cut to the
// counts' range.
#include <gtest/gtest.h>

#include <cstdint>

#include "commun/intervalles.h"

namespace {

namespace fcm = favoris_commun;

// The normal's 97.5th percentile, squared.
constexpr double Z2 = 1.959963984540054 * 1.959963984540054;

// At k = 0 the interval is 0 to z^2 / (n + z^2), and at k = n its mirror;
// inside, it is symmetric about 1/2 where k is n / 2.
TEST(CommunIntervalles, WilsonsIntervalAtTheEndsAndInside) {
  for (const std::uint64_t n : {1u, 10u, 100u, 1000000u}) {
    const fcm::Intervalle zero = fcm::wilson(0, n), tous = fcm::wilson(n, n);
    const double m = static_cast<double>(n);
    EXPECT_EQ(zero.bas, 0.0) << n;
    EXPECT_NEAR(zero.haut, Z2 / (m + Z2), 1e-15) << n;
    EXPECT_EQ(tous.haut, 1.0) << n;
    EXPECT_NEAR(tous.bas, m / (m + Z2), 1e-15) << n;
  }
  const fcm::Intervalle moitie = fcm::wilson(50, 100);
  EXPECT_NEAR(moitie.bas + moitie.haut, 1.0, 1e-15);
  EXPECT_LT(moitie.bas, 0.5);
  // 3 of 10: 0.108 to 0.603, as the tables of Wilson's interval give it.
  const fcm::Intervalle trois = fcm::wilson(3, 10);
  EXPECT_NEAR(trois.bas, 0.1078, 1e-4);
  EXPECT_NEAR(trois.haut, 0.6032, 1e-4);
  // Within [0, 1] and about k / n, however near an end.
  for (const std::uint64_t k : {1u, 2u, 999998u, 999999u}) {
    const fcm::Intervalle i = fcm::wilson(k, 1000000);
    const double p = static_cast<double>(k) / 1e6;
    EXPECT_GT(i.bas, 0.0) << k;
    EXPECT_LT(i.bas, p) << k;
    EXPECT_GT(i.haut, p) << k;
    EXPECT_LT(i.haut, 1.0) << k;
  }
}

TEST(CommunIntervalles, TheMeanAndItsIntervalCutToTheCountsRange) {
  // 50 populations at 1 and 50 at 2: s^2 = 100 / 4 / 99, the interval
  // 1.5 -+ z s / 10.
  const fcm::Moyenne m = fcm::moyenne({0, 50, 50});
  EXPECT_TRUE(m.defini);
  EXPECT_DOUBLE_EQ(m.valeur, 1.5);
  EXPECT_NEAR(m.intervalle.bas, 1.4015081, 1e-7);
  EXPECT_NEAR(m.intervalle.haut, 1.5984919, 1e-7);
  // One at 0 and one at 1: 0.5 -+ 0.98, cut to 0 to 1.
  const fcm::Moyenne cut = fcm::moyenne({1, 1});
  EXPECT_TRUE(cut.defini);
  EXPECT_DOUBLE_EQ(cut.valeur, 0.5);
  EXPECT_EQ(cut.intervalle.bas, 0.0);
  EXPECT_EQ(cut.intervalle.haut, 1.0);
  // Every population alike: no spread.
  const fcm::Moyenne same = fcm::moyenne({0, 0, 0, 7});
  EXPECT_TRUE(same.defini);
  EXPECT_EQ(same.valeur, 3.0);
  EXPECT_EQ(same.intervalle.bas, 3.0);
  EXPECT_EQ(same.intervalle.haut, 3.0);
}

TEST(CommunIntervalles, OnePopulationGivesAMeanWithoutAnInterval) {
  const fcm::Moyenne m = fcm::moyenne({0, 0, 1});
  EXPECT_FALSE(m.defini);
  EXPECT_EQ(m.valeur, 2.0);
}

}  // namespace
