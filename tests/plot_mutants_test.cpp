// The committed examples with one field changed: each mutant is refused by
// the reader, or draws the very picture of the example. Which must be
// refused is worked out here from the text, not from the readers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "plot/census_svg.h"
#include "plot/report.h"
#include "plot/report_svg.h"
#include "tests/support.h"

namespace {

std::string example(const std::string& name) {
  return favoris_test::read_file(favoris_test::example_path(name), true);
}

// Where each line of text starts, and the one past the end.
std::vector<std::size_t> line_starts(const std::string& text) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t at = text.find('\n'); at != std::string::npos;
       at = text.find('\n', at + 1))
    starts.push_back(at + 1);
  return starts;
}

// The picture of a report, or "" when it is refused.
std::string report_picture(const std::string& text) {
  favoris_plot::Rapport r;
  std::string error;
  return favoris_plot::lire_rapport("r", text, &r, &error)
             ? favoris_plot::dessiner(r)
             : "";
}

// One entry of a table as the text has it: its line's bytes, the
// identifier's and the score's place in them.
struct Entry {
  std::size_t id_at, id_size, score_at;
  int id;
  int table;  // 0 to N - 1, or N + P for the copy of 0's favourite at P
};

// A report that favoris wrote, cut into its entries by hand: every line
// "favori n\xB0 P, ID : SCORE " in order, a table of K after each "A a "
// line or empty line.
struct Report {
  std::string text;
  std::vector<Entry> entries;
  int n = 0, k = 0;
  std::size_t count_at = 0;
  explicit Report(const std::string& t) : text(t) {
    int table = -1, position = 0;
    const std::vector<std::size_t> starts = line_starts(text);
    for (std::size_t i = 0; i + 1 < starts.size(); i++) {
      const std::string line =
          text.substr(starts[i], starts[i + 1] - starts[i] - 1);
      if (line.rfind("favori n", 0) != 0) {
        if (table >= 0 && k == 0) k = position;
        position = 0;
        continue;
      }
      if (position == 0) table++;
      position++;
      const std::size_t comma = line.find(", ") + 2;
      const std::size_t colon = line.find(" : ");
      entries.push_back({starts[i] + comma, colon - comma,
                         starts[i] + colon + 3, std::stoi(line.substr(comma)),
                         table});
    }
    n = table + 1 - k;
    count_at = starts[starts.size() - 2];
  }
  // The identifiers of table t.
  std::vector<int> ids(int t) const {
    std::vector<int> v;
    for (const Entry& e : entries)
      if (e.table == t) v.push_back(e.id);
    return v;
  }
  std::string with(std::size_t at, std::size_t size,
                   const std::string& field) const {
    std::string t = text;
    t.replace(at, size, field);
    return t;
  }
};

TEST(PlotMutants, AReportWithOneFieldChangedIsRefusedOrDrawnTheSame) {
  const Report report(example("report-12345.txt"));
  ASSERT_EQ(report.n, 100);
  ASSERT_EQ(report.k, 30);
  ASSERT_EQ(report.entries.size(), 130u * 30u);
  const std::string picture = report_picture(report.text);
  ASSERT_FALSE(picture.empty());
  ASSERT_TRUE(picture == example("report-12345.svg"));

  // The tables the report prints twice: those of 0's favourites, and their
  // copies. 0 is one of its own favourites here, so its table, whose scores
  // the bars show, is among them.
  const std::vector<int> favourites = report.ids(0);
  std::set<int> twice(favourites.begin(), favourites.end());
  ASSERT_EQ(twice.size(), 30u);  // no empty place in this report
  ASSERT_EQ(twice.count(0), 1u);
  for (int p = 0; p < report.k; p++) twice.insert(report.n + p);

  int refused = 0, same = 0;
  const auto expect = [&](bool must_refuse, const std::string& mutant,
                          const std::string& what) {
    const std::string drawn = report_picture(mutant);
    if (drawn.empty()) {
      refused++;
    } else {
      same++;
      EXPECT_FALSE(must_refuse) << what << ": drawn";
      EXPECT_TRUE(drawn == picture) << what << ": drawn otherwise";
    }
  };
  for (const Entry& e : report.entries) {
    const std::vector<int> ids = report.ids(e.table);
    std::set<int> held(ids.begin(), ids.end());
    const std::string where = "table " + std::to_string(e.table) +
                              " identifier " + std::to_string(e.id);
    // An identifier the table holds elsewhere, or past the population.
    const int other = e.id == ids[0] ? ids[1] : ids[0];
    expect(true, report.with(e.id_at, e.id_size, std::to_string(other)),
           where + " to " + std::to_string(other));
    expect(true, report.with(e.id_at, e.id_size, std::to_string(report.n)),
           where + " to " + std::to_string(report.n));
    // An identifier the table does not hold: seen only where the table is
    // printed twice, or, past 0's table, as a different picture.
    int fresh = 0;
    while (held.count(fresh)) fresh++;
    if (twice.count(e.table))
      expect(true, report.with(e.id_at, e.id_size, std::to_string(fresh)),
             where + " to " + std::to_string(fresh));
    // The last digit of the score: the bars show table 0's scores, which
    // are printed twice; the grid shows no score.
    const char digit = report.text[e.score_at + 7];
    const std::string changed(
        1, digit == '9' ? '8' : static_cast<char>(digit + 1));
    expect(twice.count(e.table) > 0, report.with(e.score_at + 7, 1, changed),
           where + " its score's last digit");
  }
  // Every count but the right one.
  const std::string count = report.text.substr(report.count_at);
  for (int c = 0; c <= report.k; c++) {
    if (std::to_string(c) + "\n" == count) continue;
    expect(true,
           report.with(report.count_at, count.size(), std::to_string(c) + "\n"),
           "the count " + std::to_string(c));
  }
  // Most mutants are refused; the scores of tables printed once are not
  // drawn.
  EXPECT_GT(refused, 8000);
  EXPECT_GT(same, 1000);
}

// The picture of a census, or "" when it is refused.
std::string census_picture(const std::string& text) {
  favoris_commun::Recensement r;
  std::string error;
  return favoris_commun::lire_recensement("c", text, &r, &error)
             ? favoris_plot::dessiner(r)
             : "";
}

// Every field of a census's rows tells what it counted, which row it is,
// how many populations it counted, or what those give, each of which the
// picture shows or the rows repeat: a census with the last digit of any
// one field changed is refused. Every stride-th row is changed.
void expect_every_field_counts(const char* name, std::size_t stride) {
  const std::string text = example(std::string(name) + ".csv");
  ASSERT_TRUE(census_picture(text) == example(std::string(name) + ".svg"))
      << name;
  const std::vector<std::size_t> starts = line_starts(text);
  int mutants = 0;
  for (std::size_t i = 1; i + 1 < starts.size(); i += stride) {
    for (std::size_t at = starts[i]; at < starts[i + 1]; at++) {
      const char next = text[at + 1];
      if (text[at] < '0' || text[at] > '9' || (next != ',' && next != '\n'))
        continue;
      std::string mutant = text;
      mutant[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
      mutants++;
      EXPECT_EQ(census_picture(mutant), "")
          << name << ": line " << i + 1 << ", byte " << at - starts[i]
          << " changed: drawn";
    }
  }
  EXPECT_GT(mutants, 0) << name;
}

TEST(PlotMutants, ACensusWithOneFieldChangedIsRefused) {
  expect_every_field_counts("census-30", 1);
  expect_every_field_counts("census-all", 23);
  expect_every_field_counts("sample-1000-8", 1);
  expect_every_field_counts("sweep-soft", 3);
  expect_every_field_counts("sweep-hard-1", 3);
  expect_every_field_counts("sweep-hard-2", 3);
}

}  // namespace
