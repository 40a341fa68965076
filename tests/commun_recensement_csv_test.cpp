// The strict reader of favoris-census's CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "tests/support.h"

namespace {

namespace fcm = favoris_commun;
const auto read = favoris_test::read_census;

// Sizes 2 and 3 over every population, as three columns count them.
const std::string SMALL =
    "favourites,count,populations\n"
    "2,0,2147483638\n2,1,9\n2,2,1\n"
    "3,0,2147483640\n3,1,0\n3,2,5\n3,3,3\n";

// The table of columns gives each form's header, and the headers of
// version 1.1, which had no shares; the rows' fields follow the header.
TEST(CommunRecensementCsv, GiveEachFormsHeaderAndThoseOfOlderFiles) {
  EXPECT_EQ(fcm::en_tete(fcm::Forme::defauts), "favourites,count,populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::modele),
            "population,soft,hard,accepted,measure,seeds,shares,favourites,"
            "count,populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::echantillon),
            "population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
            "shares,favourites,count,populations,share,share_low,share_high,"
            "mean,mean_low,mean_high");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::modele, "1.1"),
            "population,soft,hard,accepted,measure,seeds,favourites,count,"
            "populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::defauts, "1.0"),
            "favourites,count,populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::modele, "1.0"),
            "favourites,count,populations");
  // A row has a field for each column, in the same order.
  fcm::Provenance p;
  p.graines = {{0, 9}};
  p.echantillon = 4;
  p.graine_echantillon = "18446744073709551615";
  const std::string row =
      fcm::rangees(fcm::Forme::echantillon, p, {1}, {{1, 3}}).substr(0, 1000);
  const std::string first = row.substr(0, row.find('\n'));
  EXPECT_EQ(first,
            "100,1,1,1,printed,0..9,4,18446744073709551615,,1,0,1,0.25000000,"
            "0.04558726,0.69935816,0.750000,0.260009,1.000000");
}

TEST(CommunRecensementCsv, ReadsEveryRowAndHowTheLinesEnd) {
  for (const bool crlf : {false, true}) {
    const fcm::Recensement r =
        read(crlf ? favoris_test::with_crlf(SMALL) : SMALL);
    EXPECT_EQ(r.tailles, (std::vector<int>{2, 3}));
    ASSERT_EQ(r.distributions.size(), 2u);
    EXPECT_EQ(r.distributions[0],
              (favoris_commun::Distribution{2147483638, 9, 1}));
    EXPECT_EQ(r.distributions[1],
              (favoris_commun::Distribution{2147483640, 0, 5, 3}));
    EXPECT_EQ(r.total, 2147483648u);
    EXPECT_EQ(r.crlf, crlf);
  }
  // The largest numbers a census can give: every seed, at the largest size.
  const std::string every_seed = "100,1,1,1,printed,0..4294967295,,";
  const fcm::Recensement r =
      read(fcm::en_tete(fcm::Forme::modele) + "\n" + every_seed +
           "100,0,4294967296\n" + [&] {
             std::string rows;
             for (int c = 1; c <= 100; c++)
               rows += every_seed + "100," + std::to_string(c) + ",0\n";
             return rows;
           }());
  EXPECT_EQ(r.total, std::uint64_t{1} << 32);
}

// A census of the model with switches: every row begins with what it was
// made with, and the sizes go up to the population.
const std::string SWITCHES =
    favoris_commun::en_tete(favoris_commun::Forme::modele, "1.1") +
    "\n"
    "1000,16,1000,16,real,4294967286..4294967295,1,0,4\n"
    "1000,16,1000,16,real,4294967286..4294967295,1,1,6\n"
    "1000,16,1000,16,real,4294967286..4294967295,999,0,10\n" +
    [] {
      std::string rows;
      for (int c = 1; c <= 999; c++)
        rows += "1000,16,1000,16,real,4294967286..4294967295,999," +
                std::to_string(c) + ",0\n";
      return rows;
    }();

// Reading csv fails at line, with a message that holds words.
void expect_refused(const char* what, const std::string& csv, int line,
                    const std::string& words = "") {
  fcm::Recensement r;
  std::string error;
  EXPECT_FALSE(fcm::lire_recensement("in", csv, &r, &error)) << what;
  EXPECT_EQ(error.rfind("in:" + std::to_string(line) + ": expected ", 0), 0u)
      << what << ": " << error;
  EXPECT_NE(error.find(words), std::string::npos) << what << ": " << error;
}

// A file refused at line, with a message that holds words.
struct Refused {
  const char* what;
  std::string csv;
  int line;
  const char* words;
};

TEST(CommunRecensementCsv, ReadsACensusWithSwitches) {
  const fcm::Recensement r = read(SWITCHES);
  ASSERT_TRUE(r.provenance.has_value());
  EXPECT_EQ(r.provenance->valeurs, (fcm::Valeurs{1000, 16, 1000, 16}));
  EXPECT_EQ(r.provenance->mesure, fcm::Mesure::reelle);
  EXPECT_EQ(fcm::texte_des_graines(*r.provenance), "4294967286..4294967295");
  EXPECT_EQ(r.tailles, (std::vector<int>{1, 999}));
  EXPECT_EQ(r.total, 10u);
  EXPECT_FALSE(read(SMALL).provenance.has_value());
}

TEST(CommunRecensementCsv, RefusesSwitchesOutOfRangeOrThatChange) {
  const std::string h =
      favoris_commun::en_tete(favoris_commun::Forme::modele, "1.1") + "\n";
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

// A sample's rows as favoris-census writes them: its size and sampling
// seed after the seeds, six decimals at the end.
const std::string SAMPLE_HEADER =
    favoris_commun::en_tete(favoris_commun::Forme::echantillon, "1.1") + "\n";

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

// A sample's row with every field at its longest is the bound on which
// the readers' cap rests.
TEST(CommunRecensementCsv, TheLongestRowIsTheBoundOfTheCap) {
  fcm::Provenance p;
  for (std::size_t i = 0; i < p.valeurs.size(); i++)
    p.valeurs[i] = fcm::INTERRUPTEURS[i].max;
  ASSERT_EQ(p.valeurs[fcm::POPULATION], 1000);
  p.graines = {{2147483648u, 4294967295u}};
  p.echantillon = 2147483648u;
  p.graine_echantillon = "18446744073709551615";
  p.parts = 2147483648u;  // the last share of as many as the draws
  p.numeros = {{2147483647u, 2147483647u}};
  fcm::Distribution d(1001, 0);
  d[1000] = 2147483648u;  // a share of 1, a mean of 1000
  const std::string rows =
      fcm::rangees(fcm::Forme::echantillon, p, {1000}, {d});
  std::size_t longest = 0;
  for (std::size_t at = 0; at < rows.size();) {
    const std::size_t end = rows.find('\n', at);
    longest = std::max(longest, end - at);
    at = end + 1;
  }
  // The bound is exact: the switches' widest values and the others'.
  EXPECT_EQ(longest + 2, fcm::RANGEE_MAX)
      << rows.substr(rows.rfind('\n', rows.size() - 2));
}

// The cap that the first row sets: a report or a census not yet at its
// second line end is held to 192 MiB; a census to a million rows as long as
// its first and the longest row, but never past 512 MiB; a first row longer
// than any that the census writes ends the reading with it.
TEST(CommunRecensementCsv, TheFirstRowSetsTheCapWithinItsBounds) {
  const std::string h = "favourites,count,populations\n";
  const std::size_t mib = std::size_t{1} << 20;
  const auto row_of = [](std::size_t n) { return std::string(n, '7') + "\n"; };
  const struct {
    const char* what;
    std::string start;
    std::size_t cap;
  } cases[] = {
      {"a report", "\nfavori n\xB0 0, 54 : 0.749321 \n", 192 * mib},
      {"a header alone", h, 192 * mib},
      {"a header and part of a row", h + "30,0,85", 192 * mib},
      // 29 + 1001001 * (192 + 7) bytes.
      {"a short row", h + "30,0,1\n", 192 * mib},
      {"a row of 200 bytes", h + row_of(199), 29 + 1001001 * (192 + 200)},
      {"a row of 600 bytes", h + row_of(599), 512 * mib},
      {"the longest row", h + row_of(65536), 512 * mib},
      {"the longest row in CR LF", h + std::string(65536, '7') + "\r\n",
       512 * mib},
      {"a row one byte longer", h + row_of(65537), 29 + 65538},
      {"a row of 16 MiB", h + row_of(16 * mib), 29 + 16 * mib + 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fcm::taille_max_d_entree(c.start), c.cap) << c.what;
}

// A row longer than any that the census writes is refused at its line,
// alone or cut short by the cap.
TEST(CommunRecensementCsv, RefusesARowLongerThanAnyTheCensusWrites) {
  const std::string h = fcm::en_tete(fcm::Forme::modele) + "\n";
  const std::string start = "100,1,1,1,printed,";
  std::string runs;
  for (int s = 0; runs.size() < 65536; s += 2)
    runs += (runs.empty() ? "" : "+") + std::to_string(s) + ".." +
            std::to_string(s);
  const std::string row = start + runs + ",,1,0,1\n";
  expect_refused("a long first row", h + row, 2,
                 "expected a row of at most 65536 bytes, as favoris-census "
                 "writes them, got a row of " +
                     std::to_string(row.size() - 1) + " bytes");
  std::string read = h + row + row, message;
  ASSERT_GT(read.size(), fcm::taille_max_d_entree(read));
  EXPECT_TRUE(fcm::refus_avant_le_plafond("in", &read, &message));
  EXPECT_EQ(read, h + row);
  EXPECT_EQ(message.rfind("in:2: expected a row of at most 65536 bytes", 0), 0u)
      << message;
  // What is read before the cap may show nothing yet.
  read = "favourites,count,populations\n30,0,2147483648\n30,1,0\n";
  EXPECT_FALSE(fcm::refus_avant_le_plafond("in", &read, &message));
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
       favoris_commun::en_tete(favoris_commun::Forme::modele, "1.1") + "\n" +
           row + "2,1,1,0,1" + end,
       "a table size"},
  };
  for (const auto& c : cases) expect_refused(c.what, c.csv, 2, c.words);
}

// A block of rows for each value of one switch, at one size each.
std::string sweep_rows(const std::vector<std::string>& switches,
                       const std::vector<int>& sizes) {
  std::string csv =
      favoris_commun::en_tete(favoris_commun::Forme::modele, "1.1") + "\n";
  for (std::size_t i = 0; i < switches.size(); i++)
    for (int c = 0; c <= sizes[i]; c++)
      csv += switches[i] + std::to_string(sizes[i]) + "," + std::to_string(c) +
             "," + (c == 0 ? "10" : "0") + "\n";
  return csv;
}

TEST(CommunRecensementCsv, ReadsASweepOfOneSwitch) {
  const fcm::Recensement r = read(sweep_rows(
      {"40,1,2,1,real,0..9,", "40,3,2,1,real,0..9,", "40,8,2,1,real,0..9,"},
      {5, 5, 2}));
  EXPECT_EQ(r.balaye, "soft");
  EXPECT_EQ(r.valeurs, (std::vector<int>{1, 3, 8}));
  EXPECT_EQ(r.tailles, (std::vector<int>{5, 5, 2}));
  EXPECT_EQ(r.provenance->valeurs[fcm::SOUPLES], 1);
  EXPECT_EQ(r.total, 10u);
  // A population sweep, each at its own size.
  const fcm::Recensement n = read(sweep_rows(
      {"20,1,1,1,printed,0..9,", "40,1,1,1,printed,0..9,"}, {20, 30}));
  EXPECT_EQ(n.balaye, "population");
  EXPECT_EQ(n.tailles, (std::vector<int>{20, 30}));
  EXPECT_TRUE(read(SWITCHES).balaye.empty());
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
       favoris_commun::en_tete(favoris_commun::Forme::modele, "1.1") +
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
  for (const auto& c : cases) expect_refused(c.what, c.csv, c.line);
}

TEST(CommunRecensementCsv, KnowsACensusFromAReport) {
  EXPECT_TRUE(fcm::est_un_recensement(SMALL));
  EXPECT_TRUE(fcm::est_un_recensement("favourites,count,population\n"));
  EXPECT_FALSE(fcm::est_un_recensement(""));
  EXPECT_FALSE(fcm::est_un_recensement("\nfavori n"));
  EXPECT_FALSE(fcm::est_un_recensement("\r\nfavori n"));
}

TEST(CommunRecensementCsv, RefusesEveryDepartureNamingItsLine) {
  const std::string h = "favourites,count,populations\n";
  const std::string size2 = h + "2,0,2147483638\n2,1,9\n2,2,1\n";
  const struct {
    const char* what;
    std::string csv;
    int line;
    std::string words;
  } cases[] = {
      {"a wrong header", "favourites,count,population\n2,0,1\n", 1,
       "expected the header \"favourites,count,populations\" of a census"},
      {"no row", h, 2,
       "expected the row of count 0 at a table size from 1 to 100, "
       "\"SIZE,0,POPULATIONS\", got the end of the census"},
      {"a gap", h + "2,0,6\n2,2,1\n", 3,
       "expected the row of count 1 at tables of 2 favourites, "
       "\"2,1,POPULATIONS\", got count 2 at tables of 2 favourites"},
      {"a repeated count", h + "2,0,6\n2,0,6\n", 3,
       "expected the row of count 1 at tables of 2 favourites, "
       "\"2,1,POPULATIONS\", got count 0 at tables of 2 favourites"},
      {"a count above the size", size2 + "2,3,0\n", 5,
       "expected the row of count 0 at a table size from 3 to 100, "
       "\"SIZE,0,POPULATIONS\", or the end of the census, got count 3 at "
       "tables of 2 favourites"},
      {"a size cut short", h + "2,0,6\n2,1,4\n3,0,10\n", 4,
       "expected the row of count 2 at tables of 2 favourites"},
      {"sizes out of order",
       h + "3,0,2147483648\n3,1,0\n3,2,0\n3,3,0\n2,0,10\n", 6,
       "from 4 to 100, \"SIZE,0,POPULATIONS\", or the end of the census, got "
       "count 0 at tables of 2 favourites"},
      {"a size repeated", size2 + "2,0,10\n", 5,
       "got count 0 at tables of 2 favourites"},
      {"size 0", h + "0,0,1\n", 2, "got \"0,0,1\""},
      {"a size above 100", h + "101,0,1\n", 2, "got \"101,0,1\""},
      {"a count of 101", h + "100,101,1\n", 2, "got \"100,101,1\""},
      {"no size", h + ",0,1\n", 2, "got \",0,1\""},
      {"a negative number", h + "2,0,-6\n", 2,
       "expected a number of populations from 0 to 4294967296 to end the "
       "row, got \"-6\""},
      {"an overlong number", h + "2,0,123456789012345678901234567890\n", 2,
       "got \"123456789012345678901234567890\""},
      {"more than every seed", h + "2,0,4294967297\n", 2, "got \"4294967297\""},
      {"a leading zero", h + "2,0,06\n", 2, "got \"06\""},
      {"a sign", h + "2,0,+6\n", 2, "got \"+6\""},
      {"no number", h + "2,0,\n", 2, "got \"\""},
      {"a fourth field", h + "2,0,6,1\n", 2, "got \"6,1\""},
      {"a space", h + "2,0,6 \n", 2, "got \"6 \""},
      {"a size of another total", SMALL.substr(0, SMALL.size() - 2) + "4\n", 8,
       "expected populations at tables of 3 favourites that add up to "
       "2147483648, every population, as a census in three columns counts, "
       "got a total of 2147483649"},
      {"a count changed at the first size",
       h + "2,0,2147483638\n2,1,9\n2,2,0\n", 4,
       "expected populations at tables of 2 favourites that add up to "
       "2147483648, every population, as a census in three columns counts, "
       "got a total of 2147483647"},
      {"no population at all", h + "1,0,0\n1,1,0\n", 3,
       "expected populations at tables of 1 favourite that add up to "
       "2147483648, every population, as a census in three columns counts, "
       "got a total of 0"},
      {"more populations than seeds", h + "1,0,4294967296\n1,1,1\n", 3,
       "got a total of 4294967297"},
      {"no final line end", SMALL.substr(0, SMALL.size() - 1), 8,
       "expected the row of count 3 at tables of 3 favourites, "
       "\"3,3,POPULATIONS\", got \"3,3,3\" cut short by the end of the census"},
      {"CR LF after LF", h + "2,0,6\r\n", 2,
       "expected a LF line end as on line 1, got CR LF"},
      {"LF after CR LF", favoris_test::with_crlf(size2) + "3,0,10\n", 5,
       "expected a CR LF line end as on line 1, got LF"},
      {"an empty line at the end", SMALL + "\n", 9,
       "or the end of the census, got \"\""},
      {"trailing bytes", SMALL + "x", 9,
       "got \"x\" cut short by the end of the census"},
      {"a row after the largest size",
       h + "1,0,2147483648\n1,1,0\n" +
           [] {
             std::string rows = "100,0,2147483648\n";
             for (int c = 1; c <= 100; c++)
               rows += "100," + std::to_string(c) + ",0\n";
             return rows;
           }() +
           "100,0,1\n",
       105, "expected the end of the census, got count 0 at tables of 100"},
  };
  for (const auto& c : cases) {
    fcm::Recensement r;
    std::string error;
    EXPECT_FALSE(fcm::lire_recensement("in", c.csv, &r, &error)) << c.what;
    const std::string where = "in:" + std::to_string(c.line) + ": expected ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.words), std::string::npos)
        << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    EXPECT_TRUE(r.tailles.empty() && r.total == 0) << c.what;
  }
}

// The shares' field: some of N >= 2 shares of one range or of a sample,
// not all of them, and the rows add up to the seeds those shares hold.
TEST(CommunRecensementCsv, ReadsTheSharesARowSaysItCounted) {
  const std::string h = fcm::en_tete(fcm::Forme::modele) + "\n";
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

// Every sweep the census writes, for the merge: the combinations in the
// census's order, each with sizes of its own, the rest alike.
TEST(CommunRecensementCsv, ReadsEverySweepWhenAsked) {
  const std::string h = fcm::en_tete(fcm::Forme::modele) + "\n";
  // Tables of 1 and 2 of 4 seeds, as counts (a, b), then (c, d, e).
  const auto model = [](const std::string& start) {
    return start + "1,0,4\n" + start + "1,1,0\n" + start + "2,0,1\n" + start +
           "2,1,1\n" + start + "2,2,2\n";
  };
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
