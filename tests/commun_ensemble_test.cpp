// Sets as runs and the cut into shares, against sets of bits and against
// the shares' formula worked out in 128 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commun/ensemble.h"

namespace {

namespace fc = favoris_commun;

__extension__ typedef unsigned __int128 u128;

// The subset of 0..7 whose bits are b, as runs.
fc::Ensemble of_bits(unsigned b) {
  fc::Ensemble e;
  for (std::uint64_t i = 0; i < 8; i++) {
    if ((b >> i & 1) == 0) continue;
    if (!e.empty() && e.back().derniere + 1 == i)
      e.back().derniere = i;
    else
      e.push_back({i, i});
  }
  return e;
}

// Every pair of subsets of 0..7: union, difference and intersection are
// those of the bits, and every set is written once and read back.
TEST(CommunEnsemble, EveryPairOfSmallSetsAgreesWithTheirBits) {
  for (unsigned a = 0; a < 256; a++) {
    const fc::Ensemble ea = of_bits(a);
    for (const fc::Ecriture w :
         {fc::Ecriture::graines, fc::Ecriture::numeros}) {
      fc::Ensemble back;
      EXPECT_EQ(fc::lire_ensemble(fc::en_texte(ea, w), w, 0, 7, &back), a != 0)
          << a;
      if (a != 0) {
        EXPECT_EQ(back, ea) << a;
      }
    }
    EXPECT_EQ(fc::taille(ea),
              static_cast<std::uint64_t>(__builtin_popcount(a)));
    for (unsigned b = 0; b < 256; b++) {
      const fc::Ensemble eb = of_bits(b);
      ASSERT_EQ(fc::reunion(ea, eb), of_bits(a | b)) << a << " " << b;
      ASSERT_EQ(fc::difference(ea, eb), of_bits(a & ~b)) << a << " " << b;
      ASSERT_EQ(fc::intersection(ea, eb), of_bits(a & b)) << a << " " << b;
    }
  }
}

TEST(CommunEnsemble, ReadsOnlyTheOneWayOfWritingASet) {
  const struct {
    const char* text;
    fc::Ecriture w;
    bool read;
  } cases[] = {
      {"0..999+5000..5999", fc::Ecriture::graines, true},
      {"7..7", fc::Ecriture::graines, true},
      {"0..4294967295", fc::Ecriture::graines, true},
      {"0..4294967296", fc::Ecriture::graines, false},  // above max
      {"7", fc::Ecriture::graines, false},              // a seed is a run
      {"1..3+5", fc::Ecriture::numeros, true},
      {"5..5", fc::Ecriture::numeros, false},    // one number stands alone
      {"1..3+4", fc::Ecriture::numeros, false},  // touching
      {"5+1", fc::Ecriture::numeros, false},     // out of order
      {"1..3+2..6", fc::Ecriture::numeros, false},
      {"3..1", fc::Ecriture::numeros, false},
      {"", fc::Ecriture::numeros, false},
      {"1+", fc::Ecriture::numeros, false},
      {"+1", fc::Ecriture::numeros, false},
      {"01", fc::Ecriture::numeros, false},
      {"1 ", fc::Ecriture::numeros, false},
      {"0", fc::Ecriture::numeros, false},  // below min
      {"99999999999999999999999", fc::Ecriture::numeros, false},
  };
  for (const auto& c : cases) {
    fc::Ensemble e;
    EXPECT_EQ(fc::lire_ensemble(c.text, c.w, 1 - (c.w == fc::Ecriture::graines),
                                0xFFFFFFFF, &e),
              c.read)
        << c.text;
    if (c.read) {
      EXPECT_EQ(fc::en_texte(e, c.w), c.text);
    }
  }
}

// Share i of n of m positions starts at floor((i - 1) m / n): the shares
// follow one another without gap or overlap, each floor(m / n) or one
// more, for every m to 300 and every n to m, and at the largest counts.
TEST(CommunEnsemble, SharesAreTheFormulasAndCoverTheWhole) {
  const auto start = [](u128 m, u128 i, u128 n) {
    return static_cast<std::uint64_t>((i - 1) * m / n);
  };
  const auto check = [&](std::uint64_t m, std::uint64_t n, std::uint64_t i) {
    const fc::Bornes b = fc::part_de(m, i, n);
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
  EXPECT_EQ(fc::positions_des_parts(100, 3, {{1, 2}}), (fc::Ensemble{{0, 65}}));
  EXPECT_EQ(fc::positions_des_parts(100, 3, {{1, 1}, {3, 3}}),
            (fc::Ensemble{{0, 32}, {66, 99}}));
}

}  // namespace
