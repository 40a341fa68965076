// The strict reader of favoris-census's CSV on a census of the model with
// switches: their ranges, and the sweeps of one switch or of several.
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

// Each size must account for all ten seeds of SWITCHES: 4 + 6 at size 1, then 10 and 999 rows of 0
// at size 999. The header is version 1.1's, so the rows go straight from the seeds to the size,
// with no shares field.
TEST(CommunRecensementCsv, ReadsACensusWithSwitches) {
  const fcm::Recensement r = read(SWITCHES);
  ASSERT_TRUE(r.provenance.has_value());
  EXPECT_EQ(r.provenance->valeurs, (fcm::Valeurs{1000, 16, 1000, 16}));
  EXPECT_EQ(r.provenance->mesure, fcm::Mesure::reelle);
  // The last seed is 2^32 - 1, which a signed 32-bit number could not hold.
  EXPECT_EQ(fcm::texte_des_graines(*r.provenance), "4294967286..4294967295");
  EXPECT_EQ(r.tailles, (std::vector<int>{1, 999}));
  // The total is that of one size, not the 20 that the two sizes add up to together.
  EXPECT_EQ(r.total, 10u);
  // Three columns say nothing of how the census was made, so the provenance stays empty and has to
  // be tested before it is read.
  EXPECT_FALSE(read(SMALL).provenance.has_value());
}

TEST(CommunRecensementCsv, RefusesSwitchesOutOfRangeOrThatChange) {
  const std::string h =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
      "\n";
  const Refused cases[] = {
      {"a population of 1", h + "1,1,1,1,printed,0..9,1,0,10\n", 2,
       "expected the switches \"POPULATION,SOFT,HARD,ACCEPTED,printed|real,"
       "FIRST..LAST[+...],\", each within its range"},
      {"17 soft characteristics", h + "40,17,1,1,printed,0..9,1,0,10\n", 2,
       "got \"40,17,"},
      {"no hard value", h + "40,1,0,1,printed,0..9,1,0,10\n", 2, "got"},
      {"an unknown measure", h + "40,1,1,1,some,0..9,1,0,10\n", 2, "got"},
      {"seeds the wrong way round", h + "40,1,1,1,real,9..0,1,0,10\n", 2,
       "got"},
      {"a table above the population", h + "40,1,1,1,real,0..9,41,0,10\n", 2,
       "a table size from 1 to 40"},
      {"switches that change",
       h + "40,1,1,1,real,0..9,1,0,4\n40,1,1,1,printed,0..9,1,1,6\n", 3,
       "expected the switches of every row, \"40,1,1,1,real,0..9,\""},
  };
  for (const Refused& c : cases) expect_refused(c.what, c.csv, c.line, c.words);
}

TEST(CommunRecensementCsv, ReadsASweepOfOneSwitch) {
  // The blocks have 6, 6 and 3 rows, each with its 10 populations at count 0. Size 5 may come
  // twice because soft has moved from 1 to 3 in between.
  const fcm::Recensement r = read(sweep_rows(
      {"40,1,2,1,real,0..9,", "40,3,2,1,real,0..9,", "40,8,2,1,real,0..9,"},
      {5, 5, 2}));
  EXPECT_EQ(r.balaye, "soft");
  // The values and the sizes run in parallel, one entry for each block, while the provenance keeps
  // the switches of the first block, here soft 1.
  EXPECT_EQ(r.valeurs, (std::vector<int>{1, 3, 8}));
  EXPECT_EQ(r.tailles, (std::vector<int>{5, 5, 2}));
  EXPECT_EQ(r.provenance->valeurs[fcm::SOUPLES], 1);
  EXPECT_EQ(r.total, 10u);
  // A population sweep, each at its own size.
  const fcm::Recensement n = read(sweep_rows(
      {"20,1,1,1,printed,0..9,", "40,1,1,1,printed,0..9,"}, {20, 30}));
  EXPECT_EQ(n.balaye, "population");
  EXPECT_EQ(n.tailles, (std::vector<int>{20, 30}));
  // Two sizes under the same switches are no sweep, so the name of the swept switch is empty.
  EXPECT_TRUE(read(SWITCHES).balaye.empty());
}

TEST(CommunRecensementCsv, RefusesASweepOfMoreThanOneSwitchOrSize) {
  const struct {
    const char* what;
    std::string csv;
    int line;
  } cases[] = {
      {"two switches that move",
       sweep_rows({"40,1,2,1,real,0..9,", "40,2,3,1,real,0..9,"}, {2, 2}), 5},
      {"a value that goes down",
       sweep_rows({"40,3,2,1,real,0..9,", "40,1,2,1,real,0..9,"}, {2, 2}), 5},
      {"a second switch after the first",
       sweep_rows({"40,1,2,1,real,0..9,", "40,2,2,1,real,0..9,",
                   "40,2,3,1,real,0..9,"},
                  {1, 1, 1}),
       6},
      {"another measure",
       sweep_rows({"40,1,2,1,real,0..9,", "40,2,2,1,printed,0..9,"}, {2, 2}),
       5},
      {"other seeds",
       sweep_rows({"40,1,2,1,real,0..9,", "40,2,2,1,real,0..8,"}, {2, 2}), 5},
      {"a sweep after two sizes",
       sweep_rows({"40,1,2,1,real,0..9,", "40,1,2,1,real,0..9,",
                   "40,2,2,1,real,0..9,"},
                  {1, 2, 2}),
       7},
      {"two sizes of one value in a sweep",
       sweep_rows({"40,1,2,1,real,0..9,", "40,2,2,1,real,0..9,",
                   "40,2,2,1,real,0..9,"},
                  {1, 1, 2}),
       6},
  };
  // No words are given, so only the line and the message's opening are checked.
  for (const auto& c : cases) expect_refused(c.what, c.csv, c.line);
}

// Every sweep the census writes, for the merge: the combinations in the
// census's order, each with sizes of its own, the rest alike.
TEST(CommunRecensementCsv, ReadsEverySweepWhenAsked) {
  // The current header has the shares column, so each start below ends in two commas around an
  // empty shares field.
  const std::string h = fcm::en_tete(fcm::Forme::interrupteurs) + "\n";
  // Tables of 1 and 2 of 4 seeds, as counts (a, b), then (c, d, e).
  const auto model = [](const std::string& start) {
    // Both sizes add up to the 4 seeds of 0..3: 4 + 0, then 1 + 1 + 2. A combination takes five
    // lines.
    return start + "1,0,4\n" + start + "1,1,0\n" + start + "2,0,1\n" + start +
           "2,1,1\n" + start + "2,2,2\n";
  };
  // From a to b both soft and hard move, which a sweep of one switch may not do. From b to c they
  // fall back to 1 while the population rises.
  const std::string a = "20,1,1,1,printed,0..3,,",
                    b = "20,2,3,1,printed,0..3,,",
                    c = "40,1,1,1,printed,0..3,,";
  fcm::Recensement r;
  std::string error;
  ASSERT_TRUE(fcm::lire_recensement("in", h + model(a) + model(b) + model(c),
                                    &r, &error, true))
      << error;
  ASSERT_EQ(r.modeles.size(), 3u);
  EXPECT_EQ(r.modeles[1].provenance.valeurs, (fcm::Valeurs{20, 2, 3, 1}));
  // This is an index into the sizes: two combinations of two sizes come before the third, so its
  // sizes start at 4.
  EXPECT_EQ(r.modeles[2].premiere_taille, 4u);
  EXPECT_EQ(r.tailles, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  EXPECT_TRUE(r.balaye.empty());
  // A picture takes none of it; a combination out of order, repeated or of
  // another measure is refused at its first row.
  EXPECT_FALSE(
      fcm::lire_recensement("in", h + model(a) + model(b), &r, &error));
  const std::string real = "20,2,3,1,real,0..3,,";
  const std::string switches = "in:7: expected the switches of the rows";
  const struct {
    const char* what;
    std::string csv;
    std::string words;
  } cases[] = {
      {"out of order", h + model(b) + model(a), switches},
      // The same switches again are the same combination, whose sizes
      // ascend.
      {"repeated", h + model(a) + model(a), "in:7: expected the row of count"},
      {"another measure", h + model(a) + model(real), switches}};
  for (const auto& k : cases) {
    EXPECT_FALSE(fcm::lire_recensement("in", k.csv, &r, &error, true))
        << k.what;
    EXPECT_EQ(error.rfind(k.words, 0), 0u) << k.what << ": " << error;
  }
}

}  // namespace
}  // namespace favoris_test
