// The cut into shares (commun/parts.h), against the formula worked out in
// 128 bits, over every count to 300 and at the largest ones.
#include <gtest/gtest.h>

#include <cstdint>

#include "commun/parts.h"

namespace {

namespace fcm = favoris_commun;
__extension__ typedef unsigned __int128 u128;

// Share i of n of m positions starts at floor((i - 1) m / n): the shares
// follow one another without gap or overlap, each floor(m / n) or one
// more, for every m to 300 and every n to m, and at the largest counts.
TEST(CommunParts, SharesAreTheFormulasAndCoverTheWhole) {
  const auto start = [](u128 m, u128 i, u128 n) {
    return static_cast<std::uint64_t>((i - 1) * m / n);
  };
  const auto check = [&](std::uint64_t m, std::uint64_t n, std::uint64_t i) {
    const fcm::Bornes b = fcm::bornes_de_part(m, i, n);
    EXPECT_EQ(b.premiere, start(m, i, n)) << m << " " << n << " " << i;
    EXPECT_EQ(b.derniere + 1, i == n ? m : start(m, i + 1, n))
        << m << " " << n << " " << i;
    const std::uint64_t size = b.derniere - b.premiere + 1;
    EXPECT_TRUE(size == m / n || size == m / n + 1) << m << " " << n;
  };
  for (std::uint64_t m = 1; m <= 300; m++)
    for (std::uint64_t n = 1; n <= m; n++)
      for (std::uint64_t i = 1; i <= n; i++) check(m, n, i);
  const std::uint64_t big = std::uint64_t{1} << 32;
  for (const std::uint64_t m : {big, big - 1, std::uint64_t{1} << 31})
    for (const std::uint64_t n :
         {m, m - 1, std::uint64_t{3}, std::uint64_t{65537}})
      for (const std::uint64_t i :
           {std::uint64_t{1}, std::uint64_t{2}, n / 2, n - 1, n})
        check(m, n, i);
  // Shares side by side make one run.
  EXPECT_EQ(fcm::positions_des_parts(100, 3, {{1, 2}}),
            (fcm::Ensemble{{0, 65}}));
  EXPECT_EQ(fcm::positions_des_parts(100, 3, {{1, 1}, {3, 3}}),
            (fcm::Ensemble{{0, 32}, {66, 99}}));
}

}  // namespace
