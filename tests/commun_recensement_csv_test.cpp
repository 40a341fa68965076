// The strict reader of favoris-census's CSV: each form's header, its rows
// and line ends, and every departure refused at its line.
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

// The table of columns gives each form's header, and the headers of
// version 1.1, which had no shares; the rows' fields follow the header.
TEST(CommunRecensementCsv, GiveEachFormsHeaderAndThoseOfOlderFiles) {
  // Without a version, en_tete gives the current header. Shares stand just before the favourites,
  // hence after the sampling seed in a sample. Version 1.0 has three columns even when the form
  // with switches is asked for.
  EXPECT_EQ(fcm::en_tete(fcm::Forme::defauts), "favourites,count,populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::interrupteurs),
            "population,soft,hard,accepted,measure,seeds,shares,favourites,"
            "count,populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::echantillon),
            "population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
            "shares,favourites,count,populations,share,share_low,share_high,"
            "mean,mean_low,mean_high");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::interrupteurs, "1.1"),
            "population,soft,hard,accepted,measure,seeds,favourites,count,"
            "populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::defauts, "1.0"),
            "favourites,count,populations");
  EXPECT_EQ(fcm::en_tete(fcm::Forme::interrupteurs, "1.0"),
            "favourites,count,populations");
  // A row has a field for each column, in the same order.
  fcm::Provenance p;
  // Four draws out of ten seeds, 1 at count 0 and 3 at count 1, give a share of 1 / 4 = 0.25 and a
  // mean of 3 / 4 = 0.75. The switches are left at their defaults, which the row shows as
  // 100,1,1,1,printed.
  p.graines = {{0, 9}};
  p.echantillon = 4;
  p.graine_echantillon = "18446744073709551615";
  const std::string row =
      fcm::rangees(fcm::Forme::echantillon, p, {1}, {{1, 3}}).substr(0, 1000);
  const std::string first = row.substr(0, row.find('\n'));
  // The two commas after the sampling seed hold the empty shares field of a whole sample. The
  // mean's low bound is 0.489991 under it; as much above would pass 1, the largest count, and the
  // high bound stands at 1.
  EXPECT_EQ(first,
            "100,1,1,1,printed,0..9,4,18446744073709551615,,1,0,1,0.25000000,"
            "0.04558726,0.69935816,0.750000,0.260009,1.000000");
}

TEST(CommunRecensementCsv, ReadsEveryRowAndHowTheLinesEnd) {
  // Both kinds of line end must give the same numbers and differ only in the crlf flag.
  for (const bool crlf : {false, true}) {
    const fcm::Recensement r =
        read(crlf ? favoris_test::with_crlf(SMALL) : SMALL);
    EXPECT_EQ(r.tailles, (std::vector<int>{2, 3}));
    ASSERT_EQ(r.distributions.size(), 2u);
    EXPECT_EQ(r.distributions[0],
              (favoris_commun::Distribution{2147483638, 9, 1}));
    EXPECT_EQ(r.distributions[1],
              (favoris_commun::Distribution{2147483640, 0, 5, 3}));
    // Each size adds up to 2^31: 2147483638 + 9 + 1, and 2147483640 + 0 + 5 + 3.
    EXPECT_EQ(r.total, 2147483648u);
    EXPECT_EQ(r.crlf, crlf);
  }
  // The largest numbers a census can give: every seed, at the largest size.
  const std::string every_seed = "100,1,1,1,printed,0..4294967295,,";
  // Seeds 0 to 4294967295 are 2^32 in number, one more than 32 bits can hold, so both the count
  // and the total need a wider type. The 100 rows of 0 are needed because a table must have a row
  // for each count up to its size.
  const fcm::Recensement r =
      read(fcm::en_tete(fcm::Forme::interrupteurs) + "\n" + every_seed +
           "100,0,4294967296\n" + [&] {
             std::string rows;
             for (int c = 1; c <= 100; c++)
               rows += every_seed + "100," + std::to_string(c) + ",0\n";
             return rows;
           }());
  EXPECT_EQ(r.total, std::uint64_t{1} << 32);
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
    // A fresh result for each case, so that the last check sees only what this reading left in it.
    fcm::Recensement r;
    std::string error;
    EXPECT_FALSE(fcm::lire_recensement("in", c.csv, &r, &error)) << c.what;
    // The message must start with the file's name and the line; the words of the case may stand
    // anywhere after that.
    const std::string where = "in:" + std::to_string(c.line) + ": expected ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.words), std::string::npos)
        << c.what << ": " << error;
    // The message stays on one line even when it quotes a row.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    // A failed reading hands over nothing, not even the sizes that were complete before the bad
    // line, such as sizes 1 and 100 in the last case.
    EXPECT_TRUE(r.tailles.empty() && r.total == 0) << c.what;
  }
}

}  // namespace
}  // namespace favoris_test
