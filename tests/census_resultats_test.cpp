// The census written out: the CSV of each form, the table, the mean and
// the median.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "census/decideur.h"
#include "census/resultats.h"
#include "commun/distribution.h"
#include "commun/recensement_csv.h"
#include "modele/modele.h"

namespace {

namespace fc = favoris_census;
namespace fcm = favoris_commun;
namespace fm = favoris_modele;

// A tally set by hand: sizes 2 and 3, 10 populations.
fc::Decompte by_hand() {
  fc::Decompte d({2, 3});
  d.cases = {{6, 1, 3}, {0, 2, 0, 8}};
  return d;
}

// The census of d as the census writes it: CSV, or the table.
std::string written(bool as_csv, fcm::Forme forme, const fc::Decompte& d,
                    const fcm::Provenance& p) {
  std::string text;
  const std::unique_ptr<fc::Puits> out =
      fc::en_texte(as_csv, [&](const std::string& t) {
        text += t;
        return true;
      });
  EXPECT_TRUE(out->commencer(forme));
  EXPECT_TRUE(out->recevoir({forme, p, d.tailles, d.cases}));
  return text;
}

std::string csv(fcm::Forme forme, const fc::Decompte& d,
                const fcm::Provenance& p) {
  return written(true, forme, d, p);
}

TEST(CensusResultats, CsvHasEveryCountOfEverySizeInOrder) {
  EXPECT_EQ(csv(fcm::Forme::defauts, by_hand(), {}),
            "favourites,count,populations\n"
            "2,0,6\n2,1,1\n2,2,3\n"
            "3,0,0\n3,1,2\n3,2,0\n3,3,8\n");
}

TEST(CensusResultats, MeanAndMedianAreWorkedOutExactly) {
  const fc::Decompte d = by_hand();
  // (0*6 + 1*1 + 2*3) / 10 and (1*2 + 3*8) / 10.
  EXPECT_EQ(fcm::moyenne_millioniemes(d.cases[0]), 700000u);
  EXPECT_EQ(fcm::moyenne_millioniemes(d.cases[1]), 2600000u);
  EXPECT_EQ(fcm::mediane(d.cases[0]), 0);  // 6 of 10 at 0
  EXPECT_EQ(fcm::mediane(d.cases[1]), 3);
  // Mean 2/3, rounded to the nearest millionth.
  EXPECT_EQ(fcm::moyenne_millioniemes({1, 2}), 666667u);
}

TEST(CensusResultats, TableShowsCountsSharesAndSummary) {
  fc::Decompte d({2});
  d.cases = {{2147483000, 647, 1}};
  EXPECT_EQ(written(false, fcm::Forme::defauts, d,
                    fc::provenance(fm::Reglages(), fcm::Mesure::imprimee,
                                   fc::Plage())),
            "Tables of 2 favourites, seeds 0 to 2147483647: 2,147,483,648 "
            "populations\n"
            "\n"
            "count    populations      share\n"
            "    0  2,147,483,000  100.0000%\n"
            "    1            647   <0.0001%\n"
            "    2              1   <0.0001%\n"
            "total 2,147,483,648, mean 0.000000, median 0\n");
}

TEST(CensusResultats, TheModelIsWrittenWithWhatItWasMadeWith) {
  fc::Decompte d({1, 2});
  d.cases = {{3, 7}, {1, 0, 9}};
  const fm::Reglages r{40, 0, 3, 2, 1};
  const fc::Plage plage{5, 14};
  EXPECT_EQ(csv(fcm::Forme::interrupteurs, d,
                fc::provenance(r, fcm::Mesure::reelle, plage)),
            favoris_commun::en_tete(favoris_commun::Forme::interrupteurs) +
                "\n"
                "40,3,2,1,real,5..14,,1,0,3\n40,3,2,1,real,5..14,,1,1,7\n"
                "40,3,2,1,real,5..14,,2,0,1\n40,3,2,1,real,5..14,,2,1,0\n"
                "40,3,2,1,real,5..14,,2,2,9\n");
  const std::string table =
      written(false, fcm::Forme::interrupteurs, d,
              fc::provenance(r, fcm::Mesure::imprimee, plage));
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

// What a sample of size seeds of every population, sampling seed 9, at
// favoris's defaults says of itself.
fcm::Provenance a_sample_of(std::uint64_t size) {
  const fc::Plage all;
  const fc::Graines sample(all, fc::Echantillon(all, size, 9));
  return fc::provenance(fm::Reglages(), fcm::Mesure::imprimee, sample);
}

// A sample of 4, one count of 0 and three of 1: its shares with Wilson's
// intervals and its mean with its own (mean 0.75, s = 0.5, so 0.75 -+
// 1.959964 x 0.5 / 2, cut at 1), each worked out by hand.
TEST(CensusResultats, ASampleIsWrittenWithItsIntervals) {
  fc::Decompte d({1});
  d.cases = {{1, 3}};
  const fcm::Provenance p = a_sample_of(4);
  EXPECT_EQ(csv(fcm::Forme::echantillon, d, p),
            "population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
            "shares,favourites,count,populations,share,share_low,share_high,"
            "mean,mean_low,mean_high\n"
            "100,1,1,1,printed,0..2147483647,4,9,,1,0,1,0.25000000,0.04558726,"
            "0.69935816,0.750000,0.260009,1.000000\n"
            "100,1,1,1,printed,0..2147483647,4,9,,1,1,3,0.75000000,0.30064184,"
            "0.95441274,0.750000,0.260009,1.000000\n");
  const std::string table = written(false, fcm::Forme::echantillon, d, p);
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

// One population gives the mean no interval: the table says so, and the CSV
// leaves its two fields empty, never a zero width. Its share's interval,
// Wilson's, is defined and stays.
TEST(CensusResultats, ASampleOfOneHasNoIntervalForItsMean) {
  fc::Decompte d({1});
  d.cases = {{0, 1}};
  const fcm::Provenance p = a_sample_of(1);
  EXPECT_EQ(csv(fcm::Forme::echantillon, d, p),
            fcm::en_tete(fcm::Forme::echantillon) +
                "\n"
                "100,1,1,1,printed,0..2147483647,1,9,,1,0,0,0.00000000,"
                "0.00000000,0.79345069,1.000000,,\n"
                "100,1,1,1,printed,0..2147483647,1,9,,1,1,1,1.00000000,"
                "0.20654931,1.00000000,1.000000,,\n");
  const std::string table = written(false, fcm::Forme::echantillon, d, p);
  EXPECT_NE(table.find("total 1, mean 1.000000 (no interval for a sample of "
                       "one), median 1\n"),
            std::string::npos)
      << table;
}

}  // namespace
