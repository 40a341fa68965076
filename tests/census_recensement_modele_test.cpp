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
  const fm::Reglages settings[] = {
      {40, 0, 3, 2, 1}, {100, 0, 2, 1, 1}, {12, 0, 1, 3, 4}};
  for (const fm::Reglages& r : settings) {
    const std::vector<int> sizes = {1, 5, 12};
    const fc::Plage plage{4000000000u, 4000000000u + 299};
    for (const fc::Mesure m : {fc::Mesure::imprimee, fc::Mesure::reelle}) {
      fc::DecompteModele want(sizes), one(sizes), many(sizes);
      for (std::uint64_t s = plage.premiere; s <= plage.derniere; s++) {
        for (std::size_t i = 0; i < sizes.size(); i++) {
          fm::Reglages at = r;
          at.favoris = sizes[i];
          const fm::Population pop(at, static_cast<std::uint32_t>(s));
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
  d.cases = {{3, 7}, {1, 0, 9}};
  const fm::Reglages r{40, 0, 3, 2, 1};
  EXPECT_EQ(fc::en_csv(d, r, fc::Mesure::reelle, {5, 14}),
            "population,soft,hard,accepted,measure,seeds,favourites,count,"
            "populations\n"
            "40,3,2,1,real,5..14,1,0,3\n40,3,2,1,real,5..14,1,1,7\n"
            "40,3,2,1,real,5..14,2,0,1\n40,3,2,1,real,5..14,2,1,0\n"
            "40,3,2,1,real,5..14,2,2,9\n");
  const std::string table = fc::en_tableau(d, r, fc::Mesure::imprimee, {5, 14});
  EXPECT_EQ(table.substr(0, table.find('\n') + 1),
            "The model: 40 individuals, 3 soft characteristics, 2 hard "
            "values, 1 accepted drawn; the count that the run prints\n");
  EXPECT_NE(table.find("Tables of 2 favourites, seeds 5 to 14: 10 "
                       "populations\n"),
            std::string::npos);
  // (2 x 9) / 10, and 9 of 10 at 2.
  EXPECT_NE(table.find("total 10, mean 1.800000, median 2\n"),
            std::string::npos);
}

}  // namespace
