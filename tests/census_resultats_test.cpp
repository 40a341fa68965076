// The census written out: the CSV, the table, the mean and the median.
#include <gtest/gtest.h>

#include "census/decompte.h"
#include "census/recensement.h"
#include "census/resultats.h"

namespace {

namespace fc = favoris_census;

// A tally set by hand: sizes 2 and 3, 10 populations.
fc::Decompte by_hand() {
  fc::Decompte d({2, 3});
  d.cases[2][0] = 6;
  d.cases[2][1] = 1;
  d.cases[2][2] = 3;
  d.cases[3][1] = 2;
  d.cases[3][3] = 8;
  return d;
}

TEST(CensusOutput, CsvHasEveryCountOfEverySizeInOrder) {
  EXPECT_EQ(fc::en_csv(by_hand()),
            "favourites,count,populations\n"
            "2,0,6\n2,1,1\n2,2,3\n"
            "3,0,0\n3,1,2\n3,2,0\n3,3,8\n");
}

TEST(CensusOutput, MeanAndMedianAreWorkedOutExactly) {
  const fc::Decompte d = by_hand();
  // (0*6 + 1*1 + 2*3) / 10 and (1*2 + 3*8) / 10.
  EXPECT_EQ(fc::moyenne_millioniemes(d, 2), 700000u);
  EXPECT_EQ(fc::moyenne_millioniemes(d, 3), 2600000u);
  EXPECT_EQ(fc::mediane(d, 2), 0);  // 6 of 10 at 0
  EXPECT_EQ(fc::mediane(d, 3), 3);
  fc::Decompte thirds({1});
  thirds.cases[1][0] = 1;
  thirds.cases[1][1] = 2;  // mean 2/3, rounded to the nearest millionth
  EXPECT_EQ(fc::moyenne_millioniemes(thirds, 1), 666667u);
}

TEST(CensusOutput, TableShowsCountsSharesAndSummary) {
  fc::Decompte d({2});
  d.cases[2][0] = 2147483000;
  d.cases[2][1] = 647;
  d.cases[2][2] = 1;
  EXPECT_EQ(fc::en_tableau(d, {0, 0x7FFFFFFF}),
            "Tables of 2 favourites, seeds 0 to 2147483647: 2,147,483,648 "
            "populations\n"
            "\n"
            "count    populations      share\n"
            "    0  2,147,483,000  100.0000%\n"
            "    1            647   <0.0001%\n"
            "    2              1   <0.0001%\n"
            "total 2,147,483,648, mean 0.000000, median 0\n");
}

}  // namespace
