/*
 * Checks one individual's parts without building a population: the hard value it accepts, the
 * score its soft preference gives, and the order of its random draws. Two small builders fix a
 * soft value and a direction, so the scoring tests do not depend on the generator. Only the last
 * test seeds it, which must happen before the individual is constructed.
 */
#include "src/individu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/random.h"
#include "tests/support.h"

namespace {

using favoris::Car_Souples;
using favoris::Pref_Souples;

Car_Souples soft(float x) {
  Car_Souples cs;
  cs.valeurs[0] = x;
  return cs;
}

Pref_Souples prefers(int sens) {
  Pref_Souples p;
  p.sens[0] = sens;
  return p;
}

TEST(PrefDures, AcceptsOnlyZero) {
  favoris::Pref_Dures p;
  EXPECT_TRUE(p.exist(0));
  EXPECT_FALSE(p.exist(1));
  EXPECT_FALSE(p.exist(-1));
  EXPECT_EQ(favoris::Car_Dures().valeur, 0);
}

// Exact float comparison works here because 0, 0.5 and 1 are all represented exactly.
TEST(PrefSouples, EndsAndMiddle) {
  const struct {
    int sens;
    float x, score;
  } cases[] = {{1, 0.0f, 0.0f}, {1, 1.0f, 1.0f}, {1, 0.5f, 0.5f},
               {0, 0.0f, 1.0f}, {0, 1.0f, 0.0f}, {0, 0.5f, 0.5f}};
  for (const auto& c : cases)
    EXPECT_EQ(prefers(c.sens).val(soft(c.x)), c.score)
        << "sens " << c.sens << ", x " << c.x;
}

TEST(PrefSouples, EveryPossibleDrawInBothDirections) {
  int single_rounding_differs = 0;
  for (int r = 0; r <= 32767; r++) {
    // Divides in double, then narrows once to float; draw 32767 gives exactly 1.
    const float x = static_cast<float>(r / 32767.0);
    for (int sens = 0; sens <= 1; sens++) {
      const float got = prefers(sens).val(soft(x));
      ASSERT_EQ(got, favoris_test::expected_score(x, sens))
          << "draw " << r << ", sens " << sens;
      // High values score x, low ones 1 - x rounded once; exact from 0.25
      // up, within 2^-24 below.
      const float plain = sens == 1 ? x : static_cast<float>(1.0 - x);
      if (x >= 0.25f)
        ASSERT_EQ(got, plain) << r;
      else
        ASSERT_LE(std::fabs(got - plain), std::ldexp(1.0f, -24)) << r;
      // Counts over both directions, 65536 cases in all, so the bounds below are 4369 and 8192.
      if (got != plain) single_rounding_differs++;
    }
  }
  // Rounding once, at the end only, would change about one score in eleven,
  // so the comparisons above tell the two apart.
  EXPECT_GT(single_rounding_differs, 65536 / 15);
  EXPECT_LT(single_rounding_differs, 65536 / 8);
}

TEST(Individu, DrawsSoftValueThenDirection) {
  favoris::srand(12345);  // first draws 7584, then 19164
  favoris::Individu ind;
  EXPECT_EQ(ind.car_souples.valeurs[0], static_cast<float>(7584 / 32767.0));
  EXPECT_EQ(ind.pref_souples.sens[0], 0);
  EXPECT_EQ(ind.car_dures.valeur, 0);
  EXPECT_TRUE(ind.pref_dures.exist(0));
  // A new table holds placeholders: identifier 0 with score 0 at each position.
  for (int p = 0; p < favoris::NB_FAVORIS; p++) {
    EXPECT_EQ(ind.favoris.num[p], 0);
    EXPECT_EQ(ind.favoris.score[p], 0.0f);
  }
}

}  // namespace
