/*
 * Feeds reports to lire_rapport and checks either the tables it fills or the line and words of its
 * error. Most inputs come from one report for seed 12345: the line-number helpers find a place in
 * it, and the editing helpers rebuild the text with that place cut, replaced or removed. Two short
 * reports written by hand cover sizes other than the simulation's and places left empty. The last
 * two tests turn to lire_tout, which reads a file under a cap that is either fixed or worked out
 * from the text read so far.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "commun/distribution.h"
#include "commun/lecture.h"
#include "commun/lignes.h"
#include "plot/report.h"
#include "src/constantes.h"
#include "tests/support.h"

namespace {

using favoris_plot::lire_rapport;
using favoris_plot::Rapport;

// Line numbers in a report of the simulation's sizes (line 1 is empty).
constexpr int K = favoris::NB_FAVORIS;
constexpr int N = favoris::NB_INDIVIDUS;
int table_line(int a, int p) { return 2 + a * (K + 1) + p; }
int a_line(int a) { return table_line(a, K); }
int examined_line(int p, int q) { return 2 + N * (K + 1) + p * (K + 1) + q; }
// The term up to - 1 is the empty line that closes the last examined table. One more empty line
// follows, and then the count: 4031 + 2 = 4033 with N = 100 and K = 30.
constexpr int COUNT_LINE = 2 + N * (K + 1) + K * (K + 1) - 1 + 2;

// The text is made at the first call and shared by the tests of this process. It is const, so the
// helpers below work on copies.
const std::string& real_report() {
  static const std::string text = favoris_test::report_for_seed(12345);
  return text;
}

// The report as lines, each with its line feed.
std::vector<std::string> lines_of(const std::string& text) {
  // A last line without a line feed is kept as it is, and a final line feed adds no empty line
  // after it, so joining the result gives back the same text. Empty text gives no lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // npos has to be handled before adding 1: npos + 1 wraps to 0, which would set start back to 0
    // and loop forever.
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

// The first n lines of the report, and then `rest`.
std::string cut_after(int n, const std::string& rest = "") {
  // `rest` is added as it stands, with no line feed of its own, so a caller can end the report in
  // the middle of a line.
  std::vector<std::string> lines = lines_of(real_report());
  lines.resize(n);
  return joined(lines) + rest;
}

// The report with line n (1-based) replaced by `line`.
std::string with_line(int n, const std::string& line) {
  // `line` must bring its own line end, or it runs into the next line. n must be a line of the
  // report, as nothing checks it.
  std::vector<std::string> lines = lines_of(real_report());
  lines[n - 1] = line;
  return joined(lines);
}

// The lines after n move up by one, so an error about the missing line is expected at n itself,
// where the next line now stands.
std::string without_line(int n) {
  std::vector<std::string> lines = lines_of(real_report());
  lines.erase(lines.begin() + (n - 1));
  return joined(lines);
}

// The line feed is included, which the callers count on when they compare or cut. The whole report
// is split again at each call, which is slow but simple.
std::string line(int n) { return lines_of(real_report())[n - 1]; }

// The report from line n on.
std::string from(int n) {
  // The counterpart of cut_after: cut_after(n - 1) + from(n) is the whole report again.
  const std::vector<std::string> lines = lines_of(real_report());
  return joined(std::vector<std::string>(lines.begin() + (n - 1), lines.end()));
}

// The identifier on table line n.
int num_at(int n) { return std::stoi(line(n).substr(line(n).find(", ") + 2)); }

// Table line n with its identifier, its score or both replaced.
std::string entry(int n, const std::string& num, const std::string& score) {
  // An empty argument keeps what the line has. The 5 is the " : " before the score and the " \n"
  // after it: in a line of 28 bytes with its colon separator at 15, the score has 28 - 15 - 5 = 8
  // bytes, as in 0.250000.
  const std::string l = line(n);
  const std::size_t comma = l.find(", ");
  const std::size_t colon = l.find(" : ");
  return l.substr(0, comma + 2) +
         (num.empty() ? l.substr(comma + 2, colon - comma - 2) : num) + " : " +
         (score.empty() ? l.substr(colon + 3, l.size() - colon - 5) : score) +
         " \n";
}

using favoris_test::with_crlf;
using favoris_test::with_utf8_degree;

// Scores are held as whole millionths, so printing one with six decimals must give the line back
// byte for byte. That ties the parsed values to the text without a second parser here.
TEST(PlotReport, ReadsARealReport) {
  Rapport r;
  std::string error;
  ASSERT_TRUE(lire_rapport("r", real_report(), &r, &error)) << error;
  EXPECT_EQ(r.individus, N);
  EXPECT_EQ(r.favoris, K);
  // These sizes are asserted, not just expected, because the checks below index into the tables.
  ASSERT_EQ(r.tables.size(), static_cast<std::size_t>(N));
  ASSERT_EQ(r.examinees.size(), static_cast<std::size_t>(K));
  // Spot checks against the text itself.
  EXPECT_EQ(line(table_line(7, 3)),
            "favori n\xB0 3, " + std::to_string(r.tables[7][3].num) + " : " +
                favoris_commun::avec_decimales(
                    static_cast<std::uint64_t>(r.tables[7][3].score), 6) +
                " \n");
  EXPECT_EQ(line(COUNT_LINE), std::to_string(r.compte) + "\n");
  EXPECT_FALSE(r.crlf);
  EXPECT_FALSE(r.degre_utf8);
}

// The three forms differ from the plain report only in line ends and in the bytes of the degree
// sign. The reader notes the form in two flags and must otherwise give equal values.
TEST(PlotReport, CrLfAndUtf8FormsReadToTheSameTables) {
  Rapport plain, other;
  std::string error;
  ASSERT_TRUE(lire_rapport("r", real_report(), &plain, &error)) << error;
  const struct {
    std::string text;
    bool crlf, utf8;
  } forms[] = {{with_crlf(real_report()), true, false},
               {with_utf8_degree(real_report()), false, true},
               {with_crlf(with_utf8_degree(real_report())), true, true}};
  for (const auto& f : forms) {
    // `other` is used again for each form, so a reading must also reset the flags: the second form
    // expects crlf false after the first has set it to true.
    ASSERT_TRUE(lire_rapport("r", f.text, &other, &error)) << error;
    EXPECT_EQ(other.crlf, f.crlf);
    EXPECT_EQ(other.degre_utf8, f.utf8);
    EXPECT_EQ(other.individus, plain.individus);
    EXPECT_EQ(other.favoris, plain.favoris);
    EXPECT_EQ(other.compte, plain.compte);
    for (int a = 0; a < N; a++)
      for (int p = 0; p < K; p++) {
        // An assertion stops at the first difference, where an expectation could print thousands
        // of lines for 100 tables of 30.
        ASSERT_EQ(other.tables[a][p].num, plain.tables[a][p].num);
        ASSERT_EQ(other.tables[a][p].score, plain.tables[a][p].score);
      }
  }
}

// Three individuals with tables of two, written by hand: the sizes come
// from the report. 1 and 2 both list 0, so the count is 2.
const char* const SMALL =
    "\n"
    "favori n\xB0 0, 1 : 0.250000 \n"
    "favori n\xB0 1, 2 : 0.750000 \n"
    "0 a \n"
    "favori n\xB0 0, 0 : 0.100000 \n"
    "favori n\xB0 1, 2 : 0.200000 \n"
    "1 a \n"
    "favori n\xB0 0, 0 : 0.500000 \n"
    "favori n\xB0 1, 1 : 1.000000 \n"
    "2 a \n"
    "favori n\xB0 0, 0 : 0.100000 \n"
    "favori n\xB0 1, 2 : 0.200000 \n"
    "\n"
    "favori n\xB0 0, 0 : 0.500000 \n"
    "favori n\xB0 1, 1 : 1.000000 \n"
    "\n"
    "\n"
    "2\n";

TEST(PlotReport, TakesItsSizesFromTheReport) {
  Rapport r;
  std::string error;
  ASSERT_TRUE(lire_rapport("small", SMALL, &r, &error)) << error;
  EXPECT_EQ(r.individus, 3);
  EXPECT_EQ(r.favoris, 2);
  EXPECT_EQ(r.compte, 2);
  EXPECT_EQ(r.tables[2][1].num, 1);
  // 1.000000 is 1000000 millionths, the highest score accepted.
  EXPECT_EQ(r.tables[2][1].score, 1000000);
  EXPECT_EQ(r.tables[0][0].score, 250000);
  // 0's favourites are 1 and then 2, so examinees[1] is the copy of individual 2's table, whose
  // first score is 0.500000. The examined tables go by position among the favourites, not by
  // identifier.
  EXPECT_EQ(r.examinees[1][0].score, 500000);
}

// Places that no one filled hold 0 at score 0, as many as there are:
// individual 1 lists no one, and 0 lists only 1. The tables of 0 and 1
// both hold 0, so the count is 2.
const char* const EMPTY_PLACES =
    "\n"
    "favori n\xB0 0, 0 : 0.000000 \n"
    "favori n\xB0 1, 1 : 0.500000 \n"
    "0 a \n"
    "favori n\xB0 0, 0 : 0.000000 \n"
    "favori n\xB0 1, 0 : 0.000000 \n"
    "1 a \n"
    "favori n\xB0 0, 1 : 0.200000 \n"
    "favori n\xB0 1, 0 : 0.300000 \n"
    "2 a \n"
    "favori n\xB0 0, 0 : 0.000000 \n"
    "favori n\xB0 1, 1 : 0.500000 \n"
    "\n"
    "favori n\xB0 0, 0 : 0.000000 \n"
    "favori n\xB0 1, 0 : 0.000000 \n"
    "\n"
    "\n"
    "2\n";

// Identifier 0 may repeat only at score 0, where it marks an unfilled place. At a higher score it
// is individual 0, who may be listed once like anyone else.
TEST(PlotReport, TakesEmptyPlacesButNoOtherIdentifierTwice) {
  Rapport r;
  std::string error;
  ASSERT_TRUE(lire_rapport("empty", EMPTY_PLACES, &r, &error)) << error;
  EXPECT_EQ(r.compte, 2);
  EXPECT_EQ(r.tables[1][0].num, 0);
  EXPECT_EQ(r.tables[1][1].num, 0);
  // 0 scored twice in the table of 2 is not an empty place.
  std::string text = EMPTY_PLACES;
  text.replace(text.find("0, 1 : 0.200000"), 15, "0, 0 : 0.200000");
  EXPECT_FALSE(lire_rapport("empty", text, &r, &error));
  EXPECT_EQ(error,
            "empty:9: expected an identifier that the table does not hold "
            "yet, each individual listed once, got 0, as at line 8");
}

// Each case breaks one rule of the format, and the message must name the line where the reader can
// first tell. For a cut at the end of a line that is the line after the cut; for a cut within a
// line, that line itself.
TEST(PlotReport, RefusesEveryDeparture) {
  const std::string count = line(COUNT_LINE);
  // The wrong count is this one plus 1, modulo K + 1, so it stays between 0 and K and fails the
  // comparison with the tables, not the range check. The changed examined identifier is wrapped
  // modulo N for the same reason.
  const int n_count = std::stoi(count);
  // The edits count bytes. "favori n\xB0 7" takes 11, so substr(11) keeps a line from its comma on
  // and only the position changes. The case of the missing space drops the last two bytes, " \n",
  // and puts back the line feed alone.
  const struct {
    const char* what;
    std::string text;
    int line;           // the line the message must name
    std::string words;  // and words it must hold
  } cases[] = {
      {"empty input", "", 1, "expected an empty line, got the end"},
      {"cut at the start of a table", cut_after(a_line(56)), table_line(57, 0),
       "position 0 of the table of individual 57, got the end of the report"},
      {"cut in the middle of a table",
       cut_after(table_line(57, 12) - 1, line(table_line(57, 12)).substr(0, 9)),
       table_line(57, 12), "cut short by the end of the report"},
      {"cut at the end of a table", cut_after(table_line(57, K - 1)),
       a_line(57), "expected \"57 a \", got the end of the report"},
      {"cut in an examined table", cut_after(examined_line(4, 2)),
       examined_line(4, 3), "individual 0's favourite at position 4"},
      {"cut before the count", cut_after(COUNT_LINE - 1), COUNT_LINE,
       "expected the count"},
      {"a wrong position",
       with_line(table_line(3, 7),
                 "favori n\xB0 8" + line(table_line(3, 7)).substr(11)),
       table_line(3, 7),
       "position 7 of the table of individual 3, got position 8"},
      {"identifier 100",
       with_line(table_line(5, 10), entry(table_line(5, 10), "100", "")),
       table_line(5, 10), "an identifier from 0 to 99, got 100"},
      {"an identifier twice in a table",
       with_line(table_line(5, 10),
                 entry(table_line(5, 10),
                       std::to_string(num_at(table_line(5, 3))), "")),
       table_line(5, 10),
       "an identifier that the table does not hold yet, each individual "
       "listed once, got " +
           std::to_string(num_at(table_line(5, 3))) + ", as at line " +
           std::to_string(table_line(5, 3))},
      {"an examined table with an identifier twice",
       with_line(examined_line(2, 7),
                 entry(examined_line(2, 7),
                       std::to_string(num_at(examined_line(2, 6))), "")),
       examined_line(2, 7), "each individual listed once"},
      {"a negative identifier",
       with_line(table_line(5, 10), entry(table_line(5, 10), "-1", "")),
       table_line(5, 10), "an identifier at position 10"},
      {"a score of 1.000001",
       with_line(table_line(9, K - 1),
                 entry(table_line(9, K - 1), "", "1.000001")),
       table_line(9, K - 1), "a score from 0.000000 to 1.000000"},
      {"a score without six decimals",
       with_line(table_line(9, 4), entry(table_line(9, 4), "", "0.5")),
       table_line(9, 4), "got \"0.5 \""},
      {"scores not ascending",
       with_line(table_line(9, 4), entry(table_line(9, 4), "", "0.000001")),
       table_line(9, 4), "a score of at least"},
      {"a missing \"a \" line", without_line(a_line(5)), a_line(5),
       "expected \"5 a \", got \"favori n\\xB0 0, "},
      {"an examined table that differs",
       with_line(
           examined_line(3, 5),
           entry(examined_line(3, 5),
                 std::to_string((num_at(examined_line(3, 5)) + 1) % N), "")),
       examined_line(3, 5), "individual 0's favourite at position 3"},
      {"a wrong count",
       with_line(COUNT_LINE, std::to_string((n_count + 1) % (K + 1)) + "\n"),
       COUNT_LINE, "expected the count " + std::to_string(n_count)},
      {"a count out of range", with_line(COUNT_LINE, "31\n"), COUNT_LINE,
       "a number from 0 to 30, got \"31\""},
      {"a count with a leading zero", with_line(COUNT_LINE, "0" + count),
       COUNT_LINE, "a number from 0 to 30"},
      {"a CR LF among LF", with_line(100, with_crlf(line(100))), 100,
       "a LF line end as on line 1, got CR LF"},
      {"a LF among CR LF",
       with_crlf(cut_after(199)) + line(200) + with_crlf(from(201)), 200,
       "a CR LF line end as on line 1, got LF"},
      {"one degree sign in UTF-8", with_line(300, with_utf8_degree(line(300))),
       300, "the degree sign as on line 2, the single byte B0"},
      {"trailing bytes", real_report() + "x", COUNT_LINE + 1,
       "the end of the report after the count, got \"x\""},
      {"a trailing empty line", real_report() + "\n", COUNT_LINE + 1,
       "the end of the report after the count"},
      {"a NUL byte",
       with_line(500, line(500).substr(0, 3) + std::string(1, '\0') +
                          line(500).substr(4)),
       500, "\\x00"},
      {"a trailing space missing",
       with_line(
           table_line(2, 2),
           line(table_line(2, 2)).substr(0, line(table_line(2, 2)).size() - 2) +
               "\n"),
       table_line(2, 2), "a score from"},
  };
  for (const auto& c : cases) {
    // A new Rapport for each case, so that the empty tables checked at the end are this call's
    // doing and not left from another case.
    Rapport r;
    std::string error;
    EXPECT_FALSE(lire_rapport("in", c.text, &r, &error)) << c.what;
    const std::string where = "in:" + std::to_string(c.line) + ": expected ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.words), std::string::npos)
        << c.what << ": " << error;
    // The message stays on one line even when it quotes input, which may hold line feeds or other
    // control bytes.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    // A refused report must leave no tables behind, even if the error comes only at the count,
    // after they have been read.
    EXPECT_TRUE(r.tables.empty()) << c.what;
  }
}

// The cap is checked once, as the input is read, for a report or a census.
TEST(PlotReport, InputAboveTheCapIsRefusedAsItIsRead) {
  const std::string path = testing::TempDir() + "favoris_big_input.txt";
  {
    // The inner block closes the stream, and so writes out what it still buffers, before the file
    // is read.
    std::ofstream big(path, std::ios::binary);
    const std::string block(1 << 20, '\n');
    // The <= writes one block more than the cap holds: 193 blocks of 1 MiB against 192 MiB. The
    // content does not matter, as lire_tout is only asked to read it.
    for (std::size_t n = 0; n <= favoris_commun::TAILLE_MAX_ENTREE;
         n += block.size())
      big << block;
  }
  std::string text, error;
  EXPECT_FALSE(favoris_commun::lire_tout(
      path, favoris_commun::TAILLE_MAX_ENTREE, &text, &error));
  EXPECT_EQ(error, "expected an input of at most 192 MiB, got more");
  std::remove(path.c_str());
}

// A cap set by the first two lines is asked again only as they end, at
// any block edge, and holds from then on.
TEST(PlotReport, ACapSetByTheFirstTwoLinesIsAskedOnlyAsTheyEnd) {
  constexpr std::size_t BLOC = 1 << 16;  // what the reader reads at a time
  // More than one block, so the reading has to cross a block edge after the cap is set and still
  // hold to it.
  constexpr std::size_t RESTE = BLOC + 10;
  const auto cap = [](const std::string& t) -> std::size_t {
    const std::size_t one = t.find('\n');
    const std::size_t two =
        one == std::string::npos ? one : t.find('\n', one + 1);
    // Until two lines have ended the cap is 1 MiB. After that it is the length of both lines plus
    // RESTE, so what follows them may take RESTE bytes and no more.
    return two == std::string::npos ? std::size_t{1} << 20 : two + 1 + RESTE;
  };
  const std::string first = std::string(10, 'a') + "\n";
  // The cap is asked once at first, then once for each block in which one of the two lines ends.
  // In the second case the lines end in blocks 1 and 2. In the third the first line fills block 1
  // and the second ends with the first byte of block 3, so block 2 brings no asking. Both make 1 +
  // 2 = 3.
  const struct {
    const char* what;
    std::string head;   // the first two lines
    std::size_t asked;  // how often the cap is asked
  } cases[] = {
      {"both in the first block", first + "b\n", 2},
      {"the second ending a block's last byte",
       first + std::string(2 * BLOC - first.size() - 1, 'b') + "\n", 3},
      {"the second starting a block",
       std::string(BLOC - 1, 'a') + "\n" + std::string(BLOC, 'b') + "\n", 3},
  };
  const std::string path = testing::TempDir() + "favoris_capped_input.txt";
  for (const auto& c : cases) {
    // The first tail reaches the cap exactly and must be read; the second is one byte over and
    // must be refused.
    for (const std::size_t tail : {RESTE, RESTE + 1}) {
      // The temporary stream is destroyed at the end of the statement, so the file is closed
      // before it is read. Opening it again empties it of the case before.
      std::ofstream(path, std::ios::binary) << c.head << std::string(tail, 'c');
      std::vector<std::size_t> asked;
      const auto counted = [&](const std::string& t) {
        asked.push_back(t.size());
        return cap(t);
      };
      std::string text, error;
      const bool read = favoris_commun::lire_tout(path, counted, &text, &error);
      EXPECT_EQ(read, tail == RESTE) << c.what << ", " << tail;
      if (read) {
        EXPECT_EQ(text.size(), c.head.size() + tail) << c.what;
      }
      // Holds for the refused tail too: going over the cap brings no further asking.
      EXPECT_EQ(asked.size(), c.asked) << c.what << ", " << tail;
    }
  }
  // With no line end, the cap read first holds to the end.
  std::ofstream(path, std::ios::binary) << std::string((1 << 20) + 1, 'a');
  // The file is 1 MiB and one byte without a line feed, so the cap is never worked out anew and
  // the last byte is too many. The message gives the cap in force, 1 MiB, not the 192 MiB of the
  // other test.
  std::size_t asked = 0;
  std::string text, error;
  EXPECT_FALSE(favoris_commun::lire_tout(
      path,
      [&](const std::string& t) {
        ++asked;
        return cap(t);
      },
      &text, &error));
  EXPECT_EQ(asked, 1u);
  EXPECT_EQ(error, "expected an input of at most 1 MiB, got more");
  std::remove(path.c_str());
}

}  // namespace
