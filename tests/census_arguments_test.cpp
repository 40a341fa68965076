// The number reader of the census's options: decimal digits alone, each
// within its bound, lists and ranges in order without repeats.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "census/arguments.h"

namespace {

namespace fc = favoris_census;

// UINT64_MAX has 20 digits: the number just above it must be refused, not wrapped to 0, and a text
// of 21 digits is refused even though its value is only 1.
TEST(CensusArguments, ANumberIsDigitsAloneWithinItsBound) {
  const struct {
    const char* texte;
    std::uint64_t max;
    bool lu;
    std::uint64_t n;
  } cas[] = {
      {"0", 0, true, 0},
      {"007", 7, true, 7},
      {"8", 7, false, 0},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, false, 0},
      {"000000000000000000001", UINT64_MAX, false, 0},  // 21 digits
      {"", 10, false, 0},
      {"-1", 10, false, 0},
      {"+1", 10, false, 0},
      {" 1", 10, false, 0},
      {"1 ", 10, false, 0},
      {"1e3", 10000, false, 0},
      {"0x10", 100, false, 0},
  };
  for (const auto& c : cas) {
    std::uint64_t n = 0;
    EXPECT_EQ(fc::nombre(c.texte, c.max, &n), c.lu) << '"' << c.texte << '"';
    // A refused text sets no expectation on n, so the 0 in those rows is only a filler.
    if (c.lu) {
      EXPECT_EQ(n, c.n) << c.texte;
    }
  }
}

// The bounds are 1 and 16 throughout. In 8,1..3,2 the final 2 is already in the range, so the
// result is 1, 2, 3, 8. A descending range is refused, not reversed, and one empty or out-of-range
// piece refuses the whole text.
TEST(CensusArguments, ValuesAreListsAndRangesAscendingWithoutRepeats) {
  const struct {
    const char* texte;
    bool lu;
    std::vector<int> valeurs;
  } cas[] = {
      {"3", true, {3}},
      {"4,1,4", true, {1, 4}},
      {"2..5", true, {2, 3, 4, 5}},
      {"7..7", true, {7}},
      {"8,1..3,2", true, {1, 2, 3, 8}},
      {"1..16", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"5..2", false, {}},
      {"0", false, {}},   // below the range
      {"17", false, {}},  // above it
      {"1..17", false, {}},
      {"1,,2", false, {}},
      {"1,", false, {}},
      {",1", false, {}},
      {"1...3", false, {}},
      {"1..", false, {}},
      {"..3", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cas) {
    std::vector<int> v;
    EXPECT_EQ(fc::lire_valeurs(c.texte, 1, 16, &v), c.lu)
        << '"' << c.texte << '"';
    if (c.lu) {
      EXPECT_EQ(v, c.valeurs) << c.texte;
    }
  }
  // With 3 as the largest size, "all" means 1, 2, 3 and a 4 is refused. The ASSERT ends the test
  // if the reading fails, since tailles would then mean nothing.
  std::vector<int> tailles;
  ASSERT_TRUE(fc::lire_tailles("all", 3, &tailles));
  EXPECT_EQ(tailles, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(fc::lire_tailles("4", 3, &tailles));
}

// Both ends must be written, so a lone 5 is refused here though lire_valeurs takes a lone number.
// 4294967295 is the largest 32-bit seed; one more must not wrap to 0.
TEST(CensusArguments, ARangeOfSeedsIsTwoSeedsInOrder) {
  const struct {
    const char* texte;
    bool lu;
    std::uint32_t premiere, derniere;
  } cas[] = {
      {"0..0", true, 0, 0},
      {"5..9", true, 5, 9},
      {"0..4294967295", true, 0, 4294967295u},
      {"0..4294967296", false, 0, 0},
      {"9..5", false, 0, 0},
      {"5", false, 0, 0},
      {"5..", false, 0, 0},
      {"5...9", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cas) {
    fc::Plage p;
    EXPECT_EQ(fc::lire_plage(c.texte, &p), c.lu) << '"' << c.texte << '"';
    if (!c.lu) continue;
    EXPECT_EQ(p.premiere, c.premiere) << c.texte;
    EXPECT_EQ(p.derniere, c.derniere) << c.texte;
  }
}

}  // namespace
