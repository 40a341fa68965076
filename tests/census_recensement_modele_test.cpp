// The census of the model with switches: its tally over threads against
// whole runs of the model, and how it is written out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "census/recensement_modele.h"
#include "census/resultats.h"
#include "modele/modele.h"

namespace {

namespace fc = favoris_census;
namespace fm = favoris_modele;

TEST(CensusModele, TalliesOnThreadsWhatWholeRunsGiveSeedBySeed) {
  // The second value stays 0 in each setting, since the number of favourites is filled in for each
  // size further down.
  const fm::Reglages settings[] = {
      {40, 0, 3, 2, 1}, {100, 0, 2, 1, 1}, {12, 0, 1, 3, 4}};
  for (const fm::Reglages& r : settings) {
    // Size 12 equals the whole population of the third setting, so the largest table is tried at
    // that limit too.
    const std::vector<int> sizes = {1, 5, 12};
    // Both ends count, so this is 300 seeds, which seven threads cannot share equally (7 x 42 =
    // 294, 6 over). They lie above 2147483647, where a signed 32-bit seed would fail.
    const fc::Plage plage{4000000000u, 4000000000u + 299};
    for (const fc::Mesure m : {fc::Mesure::imprimee, fc::Mesure::reelle}) {
      // Built anew for each measure, so that no counts carry over from the printed to the real
      // one.
      fc::DecompteModele want(sizes), one(sizes), many(sizes);
      // The 64-bit counter lets an inclusive loop end even if the last seed were 0xFFFFFFFF, where
      // a 32-bit one would wrap to 0.
      for (std::uint64_t s = plage.premiere; s <= plage.derniere; s++) {
        for (std::size_t i = 0; i < sizes.size(); i++) {
          fm::Reglages at = r;
          at.favoris = sizes[i];
          const fm::Population pop(at, static_cast<std::uint32_t>(s));
          // The count for individual 0 is itself the index in the row of its size: a count of 3 at
          // size 5 adds one to cases[1][3].
          want.cases[i][static_cast<std::size_t>(
              m == fc::Mesure::imprimee ? pop.reciproques(0)
                                        : pop.reciproques_reelles(0))]++;
        }
      }
      ASSERT_TRUE(fc::recenser_modele(r, m, plage, 1, &one, {}));
      ASSERT_TRUE(fc::recenser_modele(r, m, plage, 7, &many, {}));
      EXPECT_EQ(one.cases, want.cases) << r.individus;
      EXPECT_EQ(many.cases, want.cases) << r.individus;
    }
  }
}

TEST(CensusModele, WritesWithWhatItWasMadeWith) {
  fc::DecompteModele d({1, 2});
  // A row has one more entry than its size, for counts from 0 up to the size. Each sums to 10, the
  // number of seeds from 5 to 14.
  d.cases = {{3, 7}, {1, 0, 9}};
  const fm::Reglages r{40, 0, 3, 2, 1};
  // A count that no population had still gets its line, as the 0 at size 2, count 1.
  EXPECT_EQ(fc::en_csv(d, r, fc::Mesure::reelle, fc::Plage{5, 14}),
            "population,soft,hard,accepted,measure,seeds,favourites,count,"
            "populations\n"
            "40,3,2,1,real,5..14,1,0,3\n40,3,2,1,real,5..14,1,1,7\n"
            "40,3,2,1,real,5..14,2,0,1\n40,3,2,1,real,5..14,2,1,0\n"
            "40,3,2,1,real,5..14,2,2,9\n");
  const std::string table =
      fc::en_tableau(d, r, fc::Mesure::imprimee, fc::Plage{5, 14});
  // Without a newline, npos + 1 wraps to 0 and the empty string fails the comparison.
  EXPECT_EQ(table.substr(0, table.find('\n') + 1),
            "The model: 40 individuals, 3 soft characteristics, 2 hard "
            "values, 1 accepted drawn; the count that the run prints\n");
  EXPECT_NE(table.find("Tables of 2 favourites, consecutive seeds 5 to 14 "
                       "(a range, not a sample): 10 populations\n"),
            std::string::npos);
  // (2 x 9) / 10, and 9 of 10 at 2.
  EXPECT_NE(table.find("total 10, mean 1.800000, median 2\n"),
            std::string::npos);
}

// A sample of 4, one count of 0 and three of 1: its shares with Wilson's
// intervals and its mean with its own (mean 0.75, s = 0.5, so 0.75 -+
// 1.959964 x 0.5 / 2, cut at 1), each worked out by hand.
TEST(CensusModele, WritesASampleWithItsIntervals) {
  fc::DecompteModele d({1});
  d.cases = {{1, 3}};
  // The defaults show in the expected lines as 100,1,1,1.
  const fm::Reglages r;
  const fc::Plage all{0, 0x7FFFFFFF};
  const fc::Graines sample(all, fc::Echantillon(all, 4, 9));
  // The mean and its interval repeat on both lines, while the shares mirror each other: 1 -
  // 0.69935816 = 0.30064184.
  EXPECT_EQ(fc::en_csv(d, r, fc::Mesure::imprimee, sample),
            "population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
            "favourites,count,populations,share,share_low,share_high,mean,"
            "mean_low,mean_high\n"
            "100,1,1,1,printed,0..2147483647,4,9,1,0,1,0.25000000,0.04558726,"
            "0.69935816,0.750000,0.260009,1.000000\n"
            "100,1,1,1,printed,0..2147483647,4,9,1,1,3,0.75000000,0.30064184,"
            "0.95441274,0.750000,0.260009,1.000000\n");
  const std::string table = fc::en_tableau(d, r, fc::Mesure::imprimee, sample);
  EXPECT_NE(table.find("Tables of 1 favourite, a sample of 4 seeds from 0 to "
                       "2147483647 (sampling seed 9): 4 populations\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("    1              3   75.0000%   30.0642% to  "
                       "95.4413%\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("total 4, mean 0.750000 (95% interval 0.2600 to "
                       "1.0000), median 1\n"),
            std::string::npos)
      << table;
}

}  // namespace
