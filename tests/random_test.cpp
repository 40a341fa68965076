#include "src/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support.h"

namespace {

using favoris_test::seed_for_first_draw;

struct KnownDraws {
  std::uint32_t seed;
  std::vector<int> draws;
};

// Published first draws of the Windows runtime's rand.
const KnownDraws kKnown[] = {
    {1, {41, 18467, 6334, 26500, 19169}},
    {12345, {7584, 19164}},
};

TEST(Generator, StandInGivesTheRuntimesKnownDraws) {
  for (const KnownDraws& k : kKnown) {
    favoris::msvcrt::srand(k.seed);
    for (int want : k.draws) EXPECT_EQ(favoris::msvcrt::rand(), want) << k.seed;
  }
}

TEST(Generator, RunGeneratorGivesTheRuntimesKnownDraws) {
  for (const KnownDraws& k : kKnown) {
    favoris::srand(k.seed);
    for (int want : k.draws) EXPECT_EQ(favoris::rand(), want) << k.seed;
  }
}

// The jump of k steps is the step's k-th power: after one step the step
// itself, after two 214013^2 and pas(pas(0)) modulo 2^32; and k steps from
// a seed give the runtime's k-th draw.
TEST(Marche, JumpsAsManyStepsAtOnce) {
  favoris::msvcrt::Marche m;
  m.avancer();
  EXPECT_EQ(m.a(), 214013u);
  EXPECT_EQ(m.c(), 2531011u);
  m.avancer();
  EXPECT_EQ(m.a(), 2851891209u);
  EXPECT_EQ(m.c(), 505908858u);
  for (const KnownDraws& k : kKnown) {
    favoris::msvcrt::Marche saut;
    for (int want : k.draws) {
      saut.avancer();
      EXPECT_EQ(favoris::msvcrt::tirage(saut.a() * k.seed + saut.c()), want)
          << k.seed;
    }
  }
  constexpr favoris::msvcrt::Marche rien;  // no step: the state itself
  static_assert(rien.a() == 1 && rien.c() == 0);
}

// Only the Windows build has the runtime to hold the stand-in to; the run's
// generator is the stand-in everywhere else, and the known draws above hold
// it there.
#if defined(_WIN32)
TEST(Generator, StandInMatchesTheWindowsRuntime) {
  const std::uint32_t seeds[] = {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu};
  for (std::uint32_t seed : seeds) {
    favoris::srand(seed);  // the runtime's own srand
    favoris::msvcrt::srand(seed);
    for (int k = 0; k < 10000; k++) {
      const int draw = favoris::rand();
      ASSERT_EQ(draw, favoris::msvcrt::rand())
          << "seed " << seed << ", draw " << k;
      ASSERT_GE(draw, 0);
      ASSERT_LE(draw, favoris::TIRAGE_MAX);
    }
  }
}
#endif

std::string six_decimals(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(f));
  return text;
}

TEST(Rgen, EndsAndMiddleOfTheRange) {
  const struct {
    int draw;
    const char* printed;
  } cases[] = {{0, "0.000000"},
               {1, "0.000031"},
               {16383, "0.499985"},
               {16384, "0.500015"},
               {32767, "1.000000"}};
  for (const auto& c : cases) {
    favoris::srand(seed_for_first_draw(c.draw));
    EXPECT_EQ(six_decimals(favoris::rgen()), c.printed) << c.draw;
  }
  favoris::srand(seed_for_first_draw(0));
  EXPECT_EQ(favoris::rgen(), 0.0f);
  favoris::srand(seed_for_first_draw(32767));
  EXPECT_EQ(favoris::rgen(), 1.0f);
}

TEST(Rgen, EveryDrawIsRoundedToTheNearestFloat) {
  float previous = -1.0f;
  for (int r = 0; r <= 32767; r++) {
    favoris::srand(seed_for_first_draw(r));
    const float got = favoris::rgen();
    // The quotient in double is within half a double ulp, far closer than
    // any float midpoint these quotients come near.
    ASSERT_EQ(got, static_cast<float>(r / 32767.0)) << r;
    ASSERT_GT(got, previous) << r;
    previous = got;
  }
}

TEST(Rgen, TakesExactlyOneDraw) {
  favoris::srand(1);
  EXPECT_EQ(favoris::rgen(), static_cast<float>(41 / 32767.0));
  EXPECT_EQ(favoris::rand(), 18467);
}

TEST(Generator, SeedsFromACounterThatMoves) {
  const std::uint32_t first = favoris::graine();
  std::uint32_t later = first;
  for (int k = 0; k < 1000000 && later == first; k++) later = favoris::graine();
  EXPECT_NE(later, first);
}

}  // namespace
