// favoris-census against the simulation's own runs and against favoris:
// its rows, its table, its lists of seeds and its reports, and the same
// rows from a build for another platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "census/noyaux/compte.h"
#include "plot/report.h"
#include "src/random.h"
#include "tests/census_end_to_end.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

// The CSV rows that the simulation's own runs give: for each seed the count
// its report prints last.
std::string rows_of_the_simulation(std::uint32_t first, std::uint32_t last) {
  std::map<int, int> seeds_by_count;
  for (std::uint64_t s = first; s <= last; s++) {
    const std::string report =
        favoris_test::report_for_seed(static_cast<std::uint32_t>(s));
    const std::size_t line = report.rfind('\n', report.size() - 2);
    seeds_by_count[std::stoi(report.substr(line + 1))]++;
  }
  // A range, not every population: the form that says its seeds.
  std::string rows =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs) + "\n";
  for (int c = 0; c <= favoris::NB_FAVORIS; c++)
    rows += "100,1,1,1,printed," + std::to_string(first) + ".." +
            std::to_string(last) + ",,30," + std::to_string(c) + "," +
            std::to_string(seeds_by_count[c]) + "\n";
  return rows;
}

TEST(CensusEndToEnd, CsvRowsAreTheCountsOfTheSimulationsRuns) {
  const Outcome r =
      run_shell(census() + "--seeds 4294967000..4294967295 --csv");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, rows_of_the_simulation(4294967000u, 4294967295u));
}

TEST(CensusEndToEnd, EverySizeAtOnceGivesTheReferencesRows) {
  const Outcome r = run_shell(
      census() + "--seeds 77000..78999 --csv --favourites 100,1,64,1");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string want =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs) + "\n";
  for (int f : {1, 64, 100}) {
    std::vector<int> seeds(static_cast<std::size_t>(f) + 1);
    for (std::uint32_t s = 77000; s <= 78999; s++)
      seeds[static_cast<std::size_t>(favoris_census::compte_reference(s, f))]++;
    for (int c = 0; c <= f; c++)
      want += "100,1,1,1,printed,77000..78999,," + std::to_string(f) + "," +
              std::to_string(c) + "," +
              std::to_string(seeds[static_cast<std::size_t>(c)]) + "\n";
  }
  EXPECT_EQ(r.out, want);
}

TEST(CensusEndToEnd, TheTableForPeopleSumsUp) {
  const Outcome r = run_shell(census() + "--seeds 0..9999");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("The model: 100 individuals, 1 soft characteristic, 1 "
                        "hard value, 1 accepted drawn; the count that the run "
                        "prints\n\n"
                        "Tables of 30 favourites, consecutive seeds 0 to 9999 "
                        "(a range, not a sample): 10,000 "
                        "populations\n\ncount    populations      share\n",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("\n   30 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ntotal 10,000, mean "), std::string::npos) << r.out;
}

TEST(CensusEndToEnd, TheSameBytesForAnyNumberOfThreads) {
  const std::string command =
      census() + "--seeds 3000000000..3000099999 --favourites all --csv ";
  const Outcome one = run_shell(command + "--threads 1");
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* threads : {"--threads 2", "--threads 13", ""}) {
    const Outcome many = run_shell(command + threads);
    EXPECT_EQ(many.status, 0) << many.err;
    EXPECT_TRUE(many.out == one.out) << threads;
  }
}

TEST(CensusEndToEnd, ListsTheSeedsOfACount) {
  const Outcome list =
      run_shell(census() + "--seeds 5000000..5099999 --favourites 10 --list 9");
  ASSERT_EQ(list.status, 0) << list.err;
  std::vector<std::uint32_t> seeds;
  for (std::size_t at = 0; at < list.out.size();) {
    const std::size_t end = list.out.find('\n', at);
    seeds.push_back(
        static_cast<std::uint32_t>(std::stoul(list.out.substr(at, end - at))));
    at = end + 1;
  }
  ASSERT_FALSE(seeds.empty());
  EXPECT_TRUE(std::is_sorted(seeds.begin(), seeds.end()));
  std::size_t want = 0;
  for (std::uint32_t s = 5000000; s <= 5099999; s++)
    want += favoris_census::compte_reference(s, 10) == 9;
  EXPECT_EQ(seeds.size(), want);
  for (std::uint32_t s : seeds)
    ASSERT_EQ(favoris_census::compte_reference(s, 10), 9) << s;
  // A leading zero changes nothing, as in every other number: not octal.
  EXPECT_EQ(
      run_shell(census() + "--seeds 5000000..5099999 --favourites 10 --list 09 "
                           "--threads 03")
          .out,
      list.out);
}

std::string report_as_favoris_writes_it(std::uint32_t seed) {
  const std::string report = favoris_test::report_for_seed(seed);
  return g_windows ? favoris_test::with_crlf(report) : report;
}

TEST(CensusEndToEnd, ReportIsTheSimulationsReport) {
  for (std::uint32_t seed : {0u, 12345u, 4294967295u}) {
    const Outcome r = run_shell(census() + "--report " + std::to_string(seed));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == report_as_favoris_writes_it(seed)) << seed;
  }
  const std::string example = favoris_test::read_file(
      favoris_test::example_path("report-12345.txt"), true);
  EXPECT_TRUE(without_cr(run_shell(census() + "--report 12345").out) ==
              example);
  // Naming the defaults is leaving them out.
  EXPECT_TRUE(without_cr(run_shell(census() +
                                   "--report 12345 --population 100 --soft 1 "
                                   "--hard 1 --accepted 1 --favourites 30")
                             .out) == example);
}

// The seed that favoris's clock gave a run, worked out from its report: the
// draws of two individuals that follow each other fix the generator's state
// but for 17 bits, and the candidates are checked against every draw the
// report shows. Seeds S and S + 2^31 print the same report: the lower one.
bool seed_of(const std::string& report, std::uint32_t* seed) {
  favoris_plot::Rapport r;
  std::string erreur;
  if (!favoris_plot::lire_rapport("report", report, &r, &erreur)) {
    ADD_FAILURE() << erreur;
    return false;
  }
  // The printed score of draw d for a preference, as the report prints it.
  auto printed = [](int d, int sens) {
    char text[32];
    std::snprintf(text, sizeof text, "%f",
                  static_cast<double>(favoris_test::expected_score(
                      static_cast<float>(d) / 32767.0f, sens)));
    return std::stoi(std::string(text).substr(2)) +
           (text[0] == '1' ? 1000000 : 0);
  };
  for (int sens0 = 0; sens0 < 2; sens0++) {
    // The tables that are individual 0's hold its kind; the others, the
    // other kind. Each entry then tells its individual's draw.
    std::map<int, int> draw;
    for (const favoris_plot::Table& t : r.tables) {
      const bool same = std::equal(
          t.begin(), t.end(), r.tables[0].begin(),
          [](const auto& x, const auto& y) { return x.num == y.num; });
      const int sens = same ? sens0 : 1 - sens0;
      for (const favoris_plot::Entree& e : t) {
        if (e.score == 0) continue;  // a placeholder
        const auto x =
            static_cast<int>(std::int64_t{e.score} * 32767 / 1000000);
        const int near = sens == 1 ? x : 32767 - x;
        for (int d = std::max(0, near - 3); d <= std::min(32767, near + 3); d++)
          if (printed(d, sens) == e.score) draw[e.num] = d;
      }
    }
    for (const auto& [b, d] : draw) {
      const auto next = draw.find(b + 1);
      if (next == draw.end()) continue;
      for (std::uint32_t rest = 0; rest < (1u << 17); rest++) {
        const std::uint32_t state = static_cast<std::uint32_t>(d) << 16 |
                                    (rest & 0xFFFF) | (rest >> 16) << 31;
        if (favoris::msvcrt::tirage(favoris::msvcrt::pas(favoris::msvcrt::pas(
                state))) != static_cast<std::uint32_t>(next->second))
          continue;
        std::uint32_t s = state;  // after 2b + 1 draws
        for (int k = 0; k < 2 * b + 1; k++) s = favoris_test::step_back(s);
        s &= 0x7FFFFFFF;
        favoris::msvcrt::srand(s);
        bool all = true;
        for (int i = 0; i < favoris::NB_INDIVIDUS; i++) {
          const int value = favoris::msvcrt::rand();
          favoris::msvcrt::rand();
          const auto known = draw.find(i);
          all = all && (known == draw.end() || known->second == value);
        }
        if (all) {
          *seed = s;
          return true;
        }
      }
      break;
    }
  }
  return false;
}

TEST(CensusEndToEnd, ReportIsWhatFavorisPrintsWhenItsClockGivesTheSeed) {
  for (int run = 0; run < 3; run++) {
    const Outcome f = run_shell(favoris());
    ASSERT_EQ(f.status, 0) << f.err;
    std::uint32_t seed = 0;
    ASSERT_TRUE(seed_of(without_cr(f.out), &seed));
    ASSERT_TRUE(favoris_test::report_for_seed(seed) == without_cr(f.out));
    const Outcome c = run_shell(census() + "--report " + std::to_string(seed));
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(c.out == f.out) << "seed " << seed;
  }
}

TEST(CensusEndToEnd, RowsAreTheSameOnAnotherPlatformAsHere) {
  if (g_native.empty())
    GTEST_SKIP() << "compares another platform's build with this machine's";
  const auto same_bytes = [](const std::string& prefix,
                             const std::string& options) {
    const Outcome other = run_shell(prefix + census() + options);
    const Outcome native =
        run_shell(prefix + favoris_test::command_line(g_native) + options);
    ASSERT_EQ(native.status, 0) << native.err;
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(other.out == native.out) << prefix << options;
  };
  const std::string range = "--seeds 1234567..2234566 --csv --favourites all";
  same_bytes("", range);
  // The baseline kernel too, the one a CPU without wider vectors runs.
  same_bytes("FAVORIS_CENSUS_IMPL=generic ", range);
  // A sample's intervals, worked out in floating point, and the model's
  // scores with a division that does not round exactly (K = 3).
  same_bytes("", "--soft 3 --hard 2 --sample 20000 --favourites 1,30 --csv");
  // The baseline builds of the model's, each against the same build here:
  // its lanes at every kind of compatibility, and its decision.
  for (const char* build : {"model-lanes-generic", "model-generic"})
    for (const char* options :
         {"--soft 1..4 --seeds 0..1999 --favourites 1,30 --csv",
          "--soft 2 --hard 2 --seeds 5000..6999 --favourites 1,8 --csv",
          "--soft 3 --hard 3 --accepted 2 --seeds 9000..10999 --csv"})
      same_bytes(std::string("FAVORIS_CENSUS_IMPL=") + build + " ", options);
}

}  // namespace
}  // namespace favoris_test
