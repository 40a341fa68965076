// The strict reader of favoris-census's CSV on samples and shares: a
// sample's rows and intervals, the shares a row counted, and a census that
// contradicts itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "tests/commun_recensement_csv_support.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

TEST(CommunRecensementCsv, ReadsASample) {
  const fcm::Recensement r =
      read(SAMPLE_HEADER +
           "100,2,1,1,printed,0..2147483647,4,18446744073709551615,1,0,1,"
           "0.25000000,0.04558726,0.69935816,0.750000,0.260009,1.000000\n"
           "100,2,1,1,printed,0..2147483647,4,18446744073709551615,1,1,3,"
           "0.75000000,0.30064184,0.95441274,0.750000,0.260009,1.000000\n");
  ASSERT_TRUE(r.provenance.has_value());
  EXPECT_EQ(r.provenance->echantillon, 4u);
  EXPECT_EQ(r.provenance->graine_echantillon, "18446744073709551615");
  EXPECT_EQ(r.provenance->valeurs[fcm::SOUPLES], 2);
  EXPECT_EQ(r.distributions,
            (std::vector<favoris_commun::Distribution>{{1, 3}}));
  EXPECT_EQ(read(SWITCHES).provenance->echantillon, 0u);
}

// A sample of one leaves its mean's interval empty, and only a sample of
// one may.
TEST(CommunRecensementCsv, ReadsTheEmptyIntervalOfASampleOfOneOnly) {
  const std::string one = "100,1,1,1,printed,0..2147483647,1,1,,1,";
  const fcm::Recensement r =
      read(fcm::en_tete(fcm::Forme::echantillon) + "\n" + one +
           "0,0,0.00000000,0.00000000,0.79345069," + "1.000000,,\n" + one +
           "1,1,1.00000000,0.20654931,1.00000000,1.000000,,\n");
  EXPECT_EQ(r.distributions,
            (std::vector<favoris_commun::Distribution>{{0, 1}}));
  std::string error;
  fcm::Recensement two;
  const std::string rows =
      "100,2,1,1,printed,0..2147483647,4,18446744073709551615,1,0,1,"
      "0.25000000,0.04558726,0.69935816,0.750000,,\n"
      "100,2,1,1,printed,0..2147483647,4,18446744073709551615,1,1,3,"
      "0.75000000,0.30064184,0.95441274,0.750000,,\n";
  EXPECT_FALSE(fcm::lire_recensement("c", SAMPLE_HEADER + rows, &two, &error));
  EXPECT_NE(error.find("c:2: expected the decimals that the counts give, "
                       "\",0.25000000,0.04558726,0.69935816,0.750000,0.260009,"
                       "1.000000\""),
            std::string::npos)
      << error;
}

TEST(CommunRecensementCsv, RefusesASampleRowThatIsNotOne) {
  const std::string row = "100,1,1,1,printed,0..9,";
  const std::string end = ",0.5,0.1,0.9,0.5,0.1,0.9\n";
  const struct {
    const char* what;
    std::string csv;
    const char* words;
  } cases[] = {
      {"a sample of 0", SAMPLE_HEADER + row + "0,1,1,0,1" + end,
       "SAMPLE,SAMPLE_SEED,"},
      {"a sampling seed past 64 bits",
       SAMPLE_HEADER + row + "2,18446744073709551616,1,0,1" + end, "got"},
      {"a sampling seed with a leading zero",
       SAMPLE_HEADER + row + "2,01,1,0,1" + end, "got"},
      {"five decimals", SAMPLE_HEADER + row + "2,1,1,0,1,0.5,0.1,0.9,0.5,0.1\n",
       "then six decimals"},
      {"a decimal without digits after its point",
       SAMPLE_HEADER + row + "2,1,1,0,1,0.,0.1,0.9,0.5,0.1,0.9\n",
       "then six decimals"},
      {"a plain census's row under a sample's header",
       SAMPLE_HEADER + row + "1,0,1\n", "got"},
      {"a sample's row under a census's header",
       favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
           "\n" + row + "2,1,1,0,1" + end,
       "a table size"},
  };
  for (const auto& c : cases) expect_refused(c.what, c.csv, 2, c.words);
}

// A file that contradicts itself is refused at the line that does: the
// decimals against what the counts give, the populations against the
// sample's size or the range's seeds, a sample against its range.
TEST(CommunRecensementCsv, RefusesACensusThatContradictsItself) {
  fcm::Provenance p;
  p.valeurs = {40, 1, 2, 1};
  p.graines = {{0, 99999}};
  p.echantillon = 4;
  p.graine_echantillon = "9";
  const std::string sample =
      fcm::en_tete(fcm::Forme::echantillon) + "\n" +
      fcm::rangees(fcm::Forme::echantillon, p, {1}, {{1, 3}});
  ASSERT_EQ(read(sample).total, 4u);
  // Line 2 is count 0: "40,1,2,1,printed,0..99999,4,9,1,0,1,0.25000000,...".
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string csv = sample;
    const std::size_t at = csv.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return csv.replace(at, from.size(), to);
  };
  const Refused cases[] = {
      {"a share off in its last decimal", with(",0.25000000,", ",0.25000001,"),
       2, "the decimals that the counts give, \",0.25000000,0.04558726,"},
      {"a share of 99", with(",0.25000000,", ",99.00000000,"), 2, "decimals"},
      {"a low bound above the high",
       with("0.04558726,0.69935816", "0.69935816,0.04558726"), 2, "decimals"},
      {"a mean of 1e20",
       with(",0.750000,0.260009,1.000000\n40",
            ",100000000000000000000.000000,0.260009,"
            "1.000000\n40"),
       2, "decimals"},
      {"a sample whose populations add up to one more",
       with(",1,1,3,", ",1,1,4,"), 3,
       "that add up to 4, the sample's size, got a total of 5"},
      {"a sample of more seeds than its range", with("0..99999,4,", "0..2,4,"),
       2, "SAMPLE,SAMPLE_SEED,"},
      {"a range whose populations are not its seeds",
       favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
           "\n"
           "40,1,2,1,real,0..10000,1,0,4000\n40,1,2,1,real,0..10000,1,1,6000\n",
       3, "that add up to 10001, the seeds of 0..10000, got a total of 10000"},
  };
  for (const Refused& c : cases) expect_refused(c.what, c.csv, c.line, c.words);
  // A sweep's column names its value when it does not add up.
  std::string sweep =
      sweep_rows({"40,1,2,1,real,0..9,", "40,3,2,1,real,0..9,"}, {1, 1});
  sweep.replace(sweep.rfind(",0\n"), 3, ",1\n");
  expect_refused("a sweep's column one too many", sweep, 5,
                 "populations at tables of 1 favourite at soft 3 that add up "
                 "to 10");
}

// The shares' field: some of N >= 2 shares of one range or of a sample,
// not all of them, and the rows add up to the seeds those shares hold.
TEST(CommunRecensementCsv, ReadsTheSharesARowSaysItCounted) {
  const std::string h = fcm::en_tete(fcm::Forme::interrupteurs) + "\n";
  // Tables of 1 at the seeds 0..99, shares as given, n populations at 0.
  const auto rows = [&](const std::string& seeds, const std::string& shares,
                        std::uint64_t n) {
    const std::string start = "100,1,1,1,printed," + seeds + "," + shares;
    return h + start + ",1,0," + std::to_string(n) + "\n" + start + ",1,1,0\n";
  };
  // Share 2 of 3 of 100 seeds: 33 to 65; shares 1 and 3: 0 to 32, 66 to 99.
  fcm::Recensement r = read(rows("0..99", "2/3", 33));
  EXPECT_EQ(r.provenance->parts, 3u);
  EXPECT_EQ(r.provenance->numeros, (fcm::Ensemble{{2, 2}}));
  EXPECT_EQ(fcm::comptees(*r.provenance), (fcm::Ensemble{{33, 65}}));
  r = read(rows("0..99", "1+3/3", 67));
  EXPECT_EQ(fcm::texte_des_parts(*r.provenance), "1+3/3");
  r = read(rows("0..99+200..299", "", 200));
  EXPECT_EQ(fcm::taille(r.provenance->graines), 200u);
  const Refused cases[] = {
      {"a share's rows that add up to its whole", rows("0..99", "2/3", 100), 3,
       "that add up to 33, the seeds of 0..99 in shares 2/3"},
      {"one share of one", rows("0..99", "1/1", 100), 2, "[SHARES/N],"},
      {"every share", rows("0..99", "1..2/2", 100), 2, "[SHARES/N],"},
      {"share 0", rows("0..99", "0/2", 50), 2, "[SHARES/N],"},
      {"share 3 of 2", rows("0..99", "3/2", 50), 2, "[SHARES/N],"},
      {"more shares than seeds", rows("0..99", "1/101", 1), 2, "[SHARES/N],"},
      {"shares of runs", rows("0..9+20..29", "1/2", 10), 2, "[SHARES/N],"},
      {"no number of shares", rows("0..99", "1", 50), 2, "[SHARES/N],"},
      {"touching runs of seeds", rows("0..9+10..19", "", 20), 2, "FIRST..LAST"},
  };
  for (const Refused& c : cases) expect_refused(c.what, c.csv, c.line, c.words);
}

}  // namespace
}  // namespace favoris_test
