// The facts about the simulation that the census's decision relies on,
// checked on the simulation's own code.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "src/gros_tableau.h"
#include "src/individu.h"
#include "src/random.h"
#include "tests/support.h"

namespace {

using favoris_test::seed_for_first_draw;

// The score that an individual with preference sens gives one whose soft
// value comes from draw, both by the simulation's own code.
float score(int draw, int sens) {
  favoris::srand(seed_for_first_draw(draw));
  const favoris::Car_Souples cs;  // draws its value with rgen
  favoris::Pref_Souples p;
  p.sens[0] = sens;
  return p.val(cs);
}

// The census ranks candidates by their draws: TIRAGE_MAX minus the draw for
// a preference for low values. That is exactly the order of the scores,
// with equal scores only for equal draws, and 0.0 only at the far end.
TEST(CensusDecision, ScoresOrderAsTheDrawsForEveryDrawAndPreference) {
  for (int sens = 0; sens < 2; sens++) {
    std::vector<float> par_cle(favoris::TIRAGE_MAX + 1);
    for (int draw = 0; draw <= favoris::TIRAGE_MAX; draw++) {
      const int cle = sens == 1 ? draw : favoris::TIRAGE_MAX - draw;
      par_cle[static_cast<std::size_t>(cle)] = score(draw, sens);
    }
    EXPECT_EQ(par_cle[0], 0.0f) << sens;
    for (std::size_t cle = 1; cle < par_cle.size(); cle++)
      ASSERT_GT(par_cle[cle], par_cle[cle - 1]) << sens << " " << cle;
  }
}

// Every hard value is 0, so every pair is compatible, each with itself too.
TEST(CensusDecision, EveryPairIsCompatible) {
  favoris::srand(12345);
  auto t = std::make_unique<favoris::gros_tableau>();
  for (int a = 0; a < favoris::NB_INDIVIDUS; a++) {
    for (int b = 0; b < favoris::NB_INDIVIDUS; b++)
      ASSERT_TRUE(t->compatible(a, b)) << a << " " << b;
  }
}

// The generator's top state bit never reaches a draw, so seeds S and
// S + 2^31 draw the same population: 2^31 populations in all.
TEST(CensusDecision, SeedsTwoToTheThirtyOneApartDrawTheSamePopulation) {
  for (std::uint32_t s = 0; s < 0x80000000u; s += 0x00A3D70Bu) {
    favoris::msvcrt::srand(s);
    std::vector<int> first, second;
    for (int k = 0; k < 2 * favoris::NB_INDIVIDUS; k++)
      first.push_back(favoris::msvcrt::rand());
    favoris::msvcrt::srand(s + 0x80000000u);
    for (int k = 0; k < 2 * favoris::NB_INDIVIDUS; k++)
      second.push_back(favoris::msvcrt::rand());
    ASSERT_EQ(first, second) << s;
  }
}

}  // namespace
