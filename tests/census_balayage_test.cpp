// The walk over a sweep: every combination once, in nested loops' order
// with the last switch fastest, each with its population's sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "census/balayage.h"

namespace {

namespace fc = favoris_census;

TEST(CensusBalayage, EveryCombinationInTheOrderOfNestedLoops) {
  fc::Balayage b;
  b.valeurs = {{2, 100, 1000}, {1, 4}, {1}, {1, 2, 3}};
  // The order the census's rows take: the population outermost.
  std::vector<std::vector<int>> attendues;
  for (int n : b.valeurs[0])
    for (int k : b.valeurs[1])
      for (int h : b.valeurs[2])
        for (int p : b.valeurs[3]) attendues.push_back({n, k, h, p});
  ASSERT_EQ(b.nombre(), attendues.size());
  for (std::uint64_t i = 0; i < b.nombre(); i++) {
    const fc::Combinaison c = b.combinaison(i);
    const std::vector<int>& a = attendues[i];
    EXPECT_EQ(c.reglages.individus, a[0]) << i;
    EXPECT_EQ(c.reglages.souples, a[1]) << i;
    EXPECT_EQ(c.reglages.durs, a[2]) << i;
    EXPECT_EQ(c.reglages.acceptees, a[3]) << i;
    // 30 favourites, or the population when smaller; the tables are the
    // largest size asked.
    const int f = a[0] < 30 ? a[0] : 30;
    EXPECT_EQ(c.tailles, std::vector<int>{f}) << i;
    EXPECT_EQ(c.reglages.favoris, f) << i;
  }
}

TEST(CensusBalayage, SizesGivenOrAllGoToEachCombination) {
  fc::Balayage b;
  b.valeurs = {{3, 5}, {2}, {1}, {1}};
  b.tailles_donnees = std::vector<int>{1, 3};
  EXPECT_EQ(b.combinaison(1).tailles, (std::vector<int>{1, 3}));
  EXPECT_EQ(b.combinaison(1).reglages.favoris, 3);
  b.toutes = true;
  EXPECT_EQ(b.combinaison(0).tailles, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b.combinaison(1).tailles, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(b.combinaison(1).reglages.favoris, 5);
}

}  // namespace
