// Runs favoris-census as a user would, through the shell, against the
// simulation's own runs and against favoris. The commands are given on the
// command line, after GoogleTest's own flags:
//   favoris_census_e2e_tests [--windows] FAVORIS [WORD...] -- CENSUS [WORD...]
//                            [-- NATIVE_CENSUS [WORD...]]
// --windows: the programs are Windows ones, run under Wine. NATIVE_CENSUS,
// the build machine's own, gives the rows that a build for another platform
// (Windows, or 64-bit ARM under qemu-user) must match.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "census/noyaux/compte.h"
#include "modele/modele.h"
#include "plot/report.h"
#include "src/random.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace {

using favoris_test::FreshFolder;
using favoris_test::Outcome;
using favoris_test::run_shell;
using favoris_test::shell_quoted;

std::vector<std::string> g_favoris, g_census, g_native;
bool g_windows = false;

std::string favoris() { return favoris_test::command_line(g_favoris); }
std::string census() { return favoris_test::command_line(g_census); }

bool under_qemu() { return favoris_test::under_qemu(g_census); }

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.err.rfind("favoris-census: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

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
      favoris_commun::en_tete(favoris_commun::Forme::modele) + "\n";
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
      favoris_commun::en_tete(favoris_commun::Forme::modele) + "\n";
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

// With switches, or the count without placeholders, a census whose rows
// name them, as whole runs of the model give it seed by seed.
// The rows, without the header, that whole runs of the model give for the
// seeds 1000 to 1049 at each size.
std::string rows_of_whole_runs(const favoris_modele::Reglages& m, bool real,
                               const std::vector<int>& sizes) {
  std::string rows;
  for (const int f : sizes) {
    std::vector<int> seeds_by_count(static_cast<std::size_t>(f) + 1);
    for (std::uint32_t s = 1000; s <= 1049; s++) {
      favoris_modele::Reglages at = m;
      at.favoris = f;
      const favoris_modele::Population pop(at, s);
      seeds_by_count[static_cast<std::size_t>(real ? pop.reciproques_reelles(0)
                                                   : pop.reciproques(0))]++;
    }
    for (int k = 0; k <= f; k++)
      rows += std::to_string(m.individus) + "," + std::to_string(m.souples) +
              "," + std::to_string(m.durs) + "," + std::to_string(m.acceptees) +
              (real ? ",real" : ",printed") + ",1000..1049,," +
              std::to_string(f) + "," + std::to_string(k) + "," +
              std::to_string(seeds_by_count[k]) + "\n";
  }
  return rows;
}

const std::string kSwitchesHeader =
    favoris_commun::en_tete(favoris_commun::Forme::modele) + "\n";

TEST(CensusEndToEnd, ACensusWithSwitchesIsThatOfWholeRuns) {
  const struct {
    const char* options;
    favoris_modele::Reglages reglages;
    bool real;
    std::vector<int> sizes;
  } cases[] = {
      {"--population 40 --soft 3 --hard 2 --favourites 1,8",
       {40, 0, 3, 2, 1},
       false,
       {1, 8}},
      {"--population 5 --favourites all --measure real",
       {5, 0, 1, 1, 1},
       true,
       {1, 2, 3, 4, 5}},
      {"--measure real --favourites 99", {100, 0, 1, 1, 1}, true, {99}}};
  for (const auto& c : cases) {
    const Outcome r =
        run_shell(census() + "--seeds 1000..1049 --csv " + c.options);
    ASSERT_EQ(r.status, 0) << c.options << r.err;
    EXPECT_TRUE(r.out == kSwitchesHeader +
                             rows_of_whole_runs(c.reglages, c.real, c.sizes))
        << c.options << "\n"
        << r.out;
  }
}

// Several values of several switches: every combination, the population
// outermost, then soft, hard and accepted, under one header; the sizes
// default to 30 or the population, each.
TEST(CensusEndToEnd, ASweepGivesEveryCombinationInItsOrder) {
  const Outcome r = run_shell(census() +
                              "--seeds 1000..1049 --csv --population 20,40 "
                              "--soft 1..2 --hard 3,1 --accepted 2");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string want = kSwitchesHeader;
  for (const int n : {20, 40})
    for (const int k : {1, 2})
      for (const int h : {1, 3})
        want += rows_of_whole_runs({n, 0, k, h, 2}, false, {std::min(30, n)});
  EXPECT_TRUE(r.out == want) << r.out;
  // As a table, a block each, each naming its model.
  const Outcome table = run_shell(census() + "--seeds 0..9 --soft 1..3");
  ASSERT_EQ(table.status, 0) << table.err;
  std::size_t models = 0;
  for (std::size_t at = 0;
       (at = table.out.find("The model: ", at)) != std::string::npos; at++)
    models++;
  EXPECT_EQ(models, 3u) << table.out;
}

// A sample's rows, each of its seeds listed under its count, and the count
// of each as whole runs give it: the lists make up the sample, M distinct
// seeds of the range, and their sizes are the rows'.
TEST(CensusEndToEnd, ASampleIsListedAndTalliedAsWholeRunsGiveIt) {
  const std::string sample =
      "--seeds 1000..2999 --sample 300 --sample-seed 7 --soft 2 --hard 2 "
      "--favourites 6 ";
  const Outcome rows = run_shell(census() + sample + "--csv");
  ASSERT_EQ(rows.status, 0) << rows.err;
  std::set<std::uint32_t> all;
  const favoris_modele::Reglages r{100, 6, 2, 2, 1};
  // Each row starts as the lists say; its shares and intervals are the
  // resultats tests' to check.
  std::size_t row = rows.out.find('\n') + 1;
  for (int k = 0; k <= 6; k++) {
    const Outcome listed =
        run_shell(census() + sample + "--list " + std::to_string(k));
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::vector<std::uint32_t> seeds;
    for (std::size_t at = 0; at < listed.out.size();) {
      const std::size_t end = listed.out.find('\n', at);
      seeds.push_back(static_cast<std::uint32_t>(
          std::stoul(listed.out.substr(at, end - at))));
      at = end + 1;
    }
    EXPECT_TRUE(std::is_sorted(seeds.begin(), seeds.end()));
    for (const std::uint32_t s : seeds) {
      EXPECT_EQ(favoris_modele::Population(r, s).reciproques(0), k) << s;
      EXPECT_TRUE(s >= 1000 && s <= 2999) << s;
      all.insert(s);
    }
    const std::string prefix = "100,2,2,1,printed,1000..2999,300,7,,6," +
                               std::to_string(k) + "," +
                               std::to_string(seeds.size()) + ",";
    ASSERT_EQ(rows.out.compare(row, prefix.size(), prefix), 0) << prefix << "\n"
                                                               << rows.out;
    row = rows.out.find('\n', row) + 1;
  }
  EXPECT_EQ(all.size(), 300u);
}

// --check with switches: the decision against whole runs, one line that
// names the build it held; a build that does not exist is refused with
// exit status 2.
TEST(CensusEndToEnd, ChecksTheDecisionWithSwitchesAgainstWholeRuns) {
  const std::string check =
      "--check --soft 3 --hard 2 --seeds 0..199 --favourites 1,30";
  const Outcome r =
      run_shell("FAVORIS_CENSUS_IMPL=model-generic " + census() + check);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "seeds 0 to 199: 200 populations, both counts of the model's "
            "generic build as whole runs give them, at every size asked, at "
            "once and alone\n");
  const Outcome bad =
      run_shell("FAVORIS_CENSUS_IMPL=model-avx9 " + census() + check);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.rfind("favoris-census: FAVORIS_CENSUS_IMPL=model-avx9 "
                          "names no build that this CPU runs; it runs "
                          "reference, generic",
                          0),
            0u)
      << bad.err;
}

// A build forced for the other decider is refused as bad usage, with the
// builds that can run the census (the plainest two run on every CPU).
TEST(CensusEndToEnd, ABuildOfTheOtherDeciderIsRefusedWithTheOnesThatCan) {
  const struct {
    const char* build;
    const char* what;
    const char* line;
  } cases[] = {
      {"model-generic", "--seeds 0..9",
       "favoris-census: FAVORIS_CENSUS_IMPL=model-generic names a build of "
       "the model's decision, which cannot run a census of favoris's own; "
       "the builds that can, on this CPU: reference, generic"},
      {"generic", "--seeds 0..9 --soft 2",
       "favoris-census: FAVORIS_CENSUS_IMPL=generic names a build of "
       "favoris's own, which cannot run a census of the model; the builds "
       "that can, on this CPU: model-"},
      {"reference", "--seeds 0..9 --list 3 --measure real",
       "favoris-census: FAVORIS_CENSUS_IMPL=reference names a build of "
       "favoris's own, which cannot run a census of the model; the builds "
       "that can, on this CPU: model-"},
  };
  for (const auto& c : cases) {
    const Outcome r = run_shell(std::string("FAVORIS_CENSUS_IMPL=") + c.build +
                                " " + census() + c.what);
    expect_one_error_line(r, 2, c.line);
    EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.build[0] == 'm' ? "generic" : "model-generic"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// --check-against: one build of the model held against another, the lanes
// where they go and one population at a time where they do not.
TEST(CensusEndToEnd, ChecksOneBuildOfTheModelAgainstAnother) {
  const struct {
    const char* build;
    const char* switches;
    const char* against;
    const char* agreement;
  } cases[] = {
      {"model-lanes-generic", "--soft 2", "model-generic",
       "generic lanes as the model's generic build gives them"},
      {"model-lanes-generic", "--soft 3 --hard 3 --accepted 2", "model-generic",
       "generic lanes as the model's generic build gives them"},
      {"model-lanes-generic", "--soft 4 --hard 3 --accepted 2", "model-generic",
       "generic build as the model's generic build gives them"},
      {"model-generic", "--soft 2", "model-lanes-generic",
       "generic build as the model's generic lanes give them"}};
  for (const auto& c : cases) {
    const Outcome r = run_shell(
        std::string("FAVORIS_CENSUS_IMPL=") + c.build + " " + census() +
        "--check " + c.switches +
        " --seeds 0..199 --favourites 1,30 --check-against " + c.against);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("seeds 0 to 199: 200 populations, both "
                                 "counts of the model's ") +
                         c.agreement +
                         ", at every size asked, at once and alone\n");
  }
}

// With switches, the model's report, in favoris's layout and text mode.
TEST(CensusEndToEnd, ReportWithSwitchesIsTheModelsReport) {
  const struct {
    const char* switches;
    favoris_modele::Reglages reglages;
  } cases[] = {
      {"--population 40 --soft 3 --hard 2 --favourites 8", {40, 8, 3, 2, 1}},
      {"--population 5", {5, 5, 1, 1, 1}},  // 30 favourites, or fewer
      {"--favourites 100", {100, 100, 1, 1, 1}},
      {"--hard 7 --accepted 9 --soft 16", {100, 30, 16, 7, 9}},
      {"--population 1000 --favourites 200", {1000, 200, 1, 1, 1}}};
  for (const auto& c : cases) {
    const Outcome r =
        run_shell(census() + "--report 4242 " + std::string(c.switches));
    ASSERT_EQ(r.status, 0) << c.switches << r.err;
    EXPECT_EQ(r.err, "");
    const std::string want =
        favoris_modele::Population(c.reglages, 4242).rapport();
    EXPECT_TRUE(r.out == (g_windows ? favoris_test::with_crlf(want) : want))
        << c.switches;
  }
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

TEST(CensusEndToEnd, BadUsageIsOneLineAndExitTwo) {
  const struct {
    std::string arguments, words;
  } cases[] = {
      {"--bogus", "--bogus"},
      {"extra", "extra"},
      {"--seeds 5..3", "--seeds: expected FIRST..LAST"},
      {"--seeds 0..4294967296", "\"0..4294967296\""},
      {"--seeds -1..5", "\"-1..5\""},
      {"--seeds 7", "\"7\""},
      {"--seeds 1..2..3", "\"1..2..3\""},
      {"--favourites 0", "--favourites: expected sizes from 1 to 100"},
      {"--favourites 101", "\"101\""},
      {"--favourites 3,,4", "\"3,,4\""},
      {"--favourites ''", "\"\""},
      {"--favourites some", "\"some\""},
      {"--list 31", "--list: expected a count from 0 to 30, got \"31\""},
      {"--list -1", "got \"-1\""},
      // Every number read one way, decimal digits alone.
      {"--list 0x5", "got \"0x5\""},
      {"--list +5", "got \"+5\""},
      {"--list ' 5'", "got \" 5\""},
      {"--list ''", "got \"\""},
      {"--list 2 --favourites 3,4", "--list: expected one table size, got 2"},
      {"--list 2 --csv", "--csv"},
      {"--list x", "--list"},
      {"--threads 0", "--threads: expected 1 to 1024, got \"0\""},
      {"--threads 100000", "got \"100000\""},
      {"--threads 1e9", "--threads: expected 1 to 1024, got \"1e9\""},
      {"--threads many", "--threads"},
      {"--report 4294967296", "--report: expected a seed from 0 to 4294967295"},
      {"--report 12a", "\"12a\""},
      {"--report -1", "\"-1\""},
      {"--report ''", "\"\""},
      {"--report 1 --csv", "--csv"},
      {"--report 1 --seeds 0..1", "--seeds"},
      {"--report", "--report"},
      {"--report 1 --population 1",
       "--population: expected 2 to 1000, got \"1\""},
      {"--report 1 --population 1001", "\"1001\""},
      {"--report 1 --soft 0", "--soft: expected 1 to 16, got \"0\""},
      {"--report 1 --soft 17", "\"17\""},
      {"--report 1 --hard 1001", "--hard: expected 1 to 1000, got \"1001\""},
      {"--report 1 --accepted 17", "--accepted: expected 1 to 16, got \"17\""},
      {"--report 1 --accepted x", "\"x\""},
      {"--report 1 --population 20 --favourites 21",
       "--favourites: expected 1 to 20 (the population), got \"21\""},
      {"--report 1 --favourites 3,4", "\"3,4\""},
      {"--report 1 --favourites ''", "--favourites: expected 1 to 100"},
      {"--sample 0",
       "--sample: expected 1 to 2147483648 (the seeds of the "
       "range), got \"0\""},
      {"--seeds 0..9 --sample 11", "--sample: expected 1 to 10"},
      // S and S + 2^31 draw one population.
      {"--seeds 0..2147483648 --sample 5",
       "--sample: expected a range of at most 2147483648 seeds"},
      {"--sample x", "\"x\""},
      {"--sample 5 --sample-seed -1",
       "--sample-seed: expected 0 to 18446744073709551615, got \"-1\""},
      {"--sample-seed 3", "--sample-seed"},
      {"--report 1 --sample 5", "--sample"},
      {"--check --soft 2 --favourites 1,2,3",
       "--check: expected one or two table sizes"},
      {"--measure some", "--measure: expected printed or real, got \"some\""},
      {"--report 1 --measure real", "--measure"},
      {"--population 20 --favourites 21",
       "--favourites: expected sizes from 1 to 20"},
      {"--hard 0", "--hard: expected 1 to 1000, got \"0\""},
      {"--soft 1..17", "--soft: expected 1 to 16, got \"1..17\""},
      {"--soft 3..2", "\"3..2\""},
      {"--soft 1,,2", "\"1,,2\""},
      {"--soft 1..", "\"1..\""},
      {"--population 20,40 --favourites 30",
       "--favourites: expected sizes from 1 to 20 (the population 20)"},
      {"--soft 1,2 --list 0",
       "--list: expected one value of each switch, got 2 combinations"},
      {"--hard 1..3 --check", "--check: expected one value of each switch"},
      {"--report 1 --soft 1..2",
       "--soft: expected 1 to 16 (one value for --report), got \"1..2\""},
      {"--report 1 --favourites 1..3",
       "--favourites: expected one size from 1 to 100 for --report"},
      {"--seeds 0..1 --seeds 2..3",
       "--seeds: expected it once, got it 2 times"},
      {"--seeds", "--seeds: expected a value, got none"},
      {"extra", "expected an option, got \"extra\""},
      // An empty share is no share: refused, not the whole census.
      {"--share ''", "--share: expected I/N, 1 <= I <= N <= 2147483648"},
      {"--share=", "--share: expected a value, got none"},
      // A flag takes no value, not even one CLI11 reads as true or false.
      {"--csv=yes", "--csv: expected no value, got \"yes\""},
      {"--csv=", "--csv: expected no value, got \"\""},
      {"--no-progress=no", "--no-progress: expected no value, got \"no\""},
      {"--check=false", "--check: expected no value"},
      {"--merge", "--merge: expected the files to add up, got none"},
      {"--soft 2 --check-against model-generic",
       "--check-against requires --check"},
      {"--check --soft 2 --check-against avx2",
       "--check-against: \"avx2\" names no build of the model"},
      {"--check --check-against model-generic",
       "or the census is not of the model"},
      {"--merge=x.csv", "--merge: expected no value, got \"x.csv\""},
      {"--merge x.csv --seeds 0..1", "--seeds excludes --merge"},
  };
  for (const auto& c : cases) {
    const Outcome r = run_shell(census() + c.arguments);
    expect_one_error_line(r, 2, c.words);
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// Past the limit on file size (ulimit -f) the census and the report are
// not written, in one line and status 1, where the signal SIGXFSZ would
// end the program without a word; a file given to -o is left as it was.
TEST(CensusEndToEnd, PastTheLimitOnFileSizeTheOutputIsNotWritten) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  const FreshFolder fresh;
  const std::string out = fresh.path + "/out.csv";
  write_file(out, "old");
  const struct {
    std::string command, line;
  } cases[] = {
      {census() + "--seeds 0..999 --favourites all --csv --no-progress -o " +
           shell_quoted(out),
       "favoris-census: the census could not be written to " + out +
           ": File too large\n"},
      {census() + "--seeds 0..999 --favourites all --csv --no-progress > " +
           shell_quoted(fresh.path + "/stdout.csv"),
       "favoris-census: the census could not be written: File too large\n"},
      {census() + "--report 1 > " + shell_quoted(fresh.path + "/report.txt"),
       "favoris-census: the report could not be written: File too large\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run_shell("(ulimit -f 1; " + c.command + ")");
    EXPECT_EQ(r.status, 1) << c.command;
    EXPECT_EQ(r.err, c.line) << c.command;
  }
  EXPECT_EQ(favoris_test::read_file(out, true), "old");
  EXPECT_EQ(favoris_test::folder_names(fresh.path),
            (std::vector<std::string>{"out.csv", "report.txt", "stdout.csv"}));
}

TEST(CensusEndToEnd, AnOutputThatCannotBeWrittenFails) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string small = census() + "--seeds 0..999 --csv";
  expect_one_error_line(run_shell(small + " >/dev/full"), 1,
                        "the census could not be written: ");
  expect_one_error_line(run_shell(small + " -o /dev/full"), 1,
                        "the census could not be written to /dev/full: ");
  expect_one_error_line(
      run_shell(small + " -o " + shell_quoted(folder + "/missing/x.csv")), 1,
      "/missing/x.csv: ");
  expect_one_error_line(
      run_shell(census() + "--seeds 0..99999 --list 0 >/dev/full"), 1,
      "the census could not be written: ");
  expect_one_error_line(run_shell(census() + "--report 1 >/dev/full"), 1,
                        "the report could not be written: ");
  EXPECT_EQ(favoris_test::folder_names(folder), std::vector<std::string>{});
  // Known before the first seed: a census of every population at every
  // size, which takes most of a minute, fails at once.
  const std::string all = census() + "--favourites all --csv -o ";
  const struct {
    std::string output, line;
  } cannot[] = {{folder + "/missing/x.csv", "/missing/x.csv: "},
                {"''", "to \"\": "},
                {folder, "Is a directory"}};
  for (const auto& c : cannot) {
    const auto start = std::chrono::steady_clock::now();
    const std::string output =
        c.output == "''" ? c.output : shell_quoted(c.output);
    expect_one_error_line(run_shell(all + output), 1, c.line);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << c.output;
  }
  EXPECT_EQ(favoris_test::folder_names(folder), std::vector<std::string>{});
}

TEST(CensusEndToEnd, WritesAFileWholeOverAnOldOne) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string file = folder + "/census.csv";
  write_file(file, "old");
  const std::string command = census() + "--seeds 0..99999 --csv";
  const Outcome r = run_shell(command + " -o " + shell_quoted(file));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(favoris_test::read_file(file, true) == run_shell(command).out);
  const Outcome list = run_shell(census() + "--seeds 0..99999 --list 0 -o " +
                                 shell_quoted(file));
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_TRUE(favoris_test::read_file(file, true) ==
              run_shell(census() + "--seeds 0..99999 --list 0").out);
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"census.csv"});
}

// Through a link that dangles, the file it names is made and the link
// kept; a file written over keeps its permissions.
TEST(CensusEndToEnd, WritesThroughADanglingLinkAndKeepsAFilesMode) {
  if (g_windows) GTEST_SKIP() << "links and modes are this machine's";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string command = census() + "--seeds 0..999 --csv -o ";
  ASSERT_EQ(symlink("made.csv", (folder + "/link.csv").c_str()), 0);
  EXPECT_EQ(run_shell(command + shell_quoted(folder + "/link.csv")).status, 0);
  struct stat s {};
  ASSERT_EQ(lstat((folder + "/link.csv").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  EXPECT_EQ(favoris_test::read_file(folder + "/made.csv", true),
            run_shell(census() + "--seeds 0..999 --csv").out);
  const std::string own = folder + "/own.csv";
  write_file(own, "old");
  ASSERT_EQ(chmod(own.c_str(), 0600), 0);
  EXPECT_EQ(run_shell(command + shell_quoted(own)).status, 0);
  ASSERT_EQ(stat(own.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);
}

// Ctrl-C, and SIGTERM and SIGHUP as timeout, a closed terminal and
// Slurm send them: each stops a census within a second with the shell's
// status for its signal, and leaves an old FILE as it was, with nothing
// beside it.
TEST(CensusEndToEnd, ASignalStopsItWithinASecondAndLeavesNoFile) {
  if (g_windows) GTEST_SKIP() << "Wine delivers no signal from kill";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  write_file(folder + "/out", "old");
  const struct {
    const char* signal;
    int status;
    const char* line;
  } signals[] = {{"INT", 130, "favoris-census: interrupted\n"},
                 {"TERM", 143, "favoris-census: terminated\n"},
                 {"HUP", 129, "favoris-census: hung up\n"}};
  for (const auto& s : signals) {
    for (const char* what :
         {"--favourites all --csv", "--list 0", "--check", "--soft 2"}) {
      const std::string output = std::string(what) == "--check"
                                     ? ""
                                     : " -o " + shell_quoted(folder + "/out");
      const Outcome r = run_shell(
          census() + what + output + " & pid=$!; sleep 1; kill -" + s.signal +
          " $pid; start=$(date +%s%N); wait $pid; "
          "status=$?; echo $status $(( ($(date +%s%N) - start) / 1000000 ))");
      int status = -1, ms = -1;
      ASSERT_EQ(std::sscanf(r.out.c_str(), "%d %d", &status, &ms), 2) << r.out;
      EXPECT_EQ(status, s.status) << what << r.err;
      EXPECT_LT(ms, 1000) << what;
      EXPECT_EQ(r.err, s.line) << what;
      EXPECT_EQ(favoris_test::folder_names(folder),
                std::vector<std::string>{"out"})
          << what;
      EXPECT_EQ(favoris_test::read_file(folder + "/out", true), "old");
    }
  }
}

// A kill, or a signal that nothing handles, at any point of a census or a
// list leaves nothing beside the output: the output is the old file or the
// whole new one, never a piece, and no temporary file stays.
TEST(CensusEndToEnd, AKillAtAnyPointLeavesNothingBesideTheFile) {
  if (g_windows) GTEST_SKIP() << "Wine delivers no signal from kill";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string out = folder + "/out";
  const struct {
    const char* what;
    const char* signal;
    const char* after;
  } cases[] = {
      {"--seeds 0..4294967295 --favourites all --csv", "KILL", "0.05"},
      {"--seeds 0..4294967295 --favourites all --csv", "KILL", "0.5"},
      {"--seeds 0..4294967295 --list 0", "KILL", "0.05"},
      {"--seeds 0..4294967295 --list 0", "KILL", "0.5"},
      {"--sample 200000000 --list 0", "KILL", "0.5"},
      {"--seeds 0..4294967295 --soft 2 --csv", "KILL", "0.3"},
      {"--seeds 0..4294967295 --favourites all --csv", "QUIT", "0.3"},
      {"--seeds 0..4294967295 --list 0", "USR1", "0.3"},
      {"--seeds 0..4294967295 --list 0", "PIPE", "0.3"},
  };
  // A command in the background starts with SIGQUIT ignored, unless env
  // gives it back its default.
  for (const auto& c : cases) {
    write_file(out, "old");
    const Outcome r =
        run_shell(std::string("ulimit -c 0; env --default-signal=QUIT ") +
                  census() + c.what + " --no-progress -o " + shell_quoted(out) +
                  " & pid=$!; sleep " + c.after + "; kill -" + c.signal +
                  " $pid; wait $pid; echo $?");
    EXPECT_GT(std::stoi(r.out), 128) << c.what << " " << c.signal << r.err;
    EXPECT_EQ(favoris_test::folder_names(folder),
              std::vector<std::string>{"out"})
        << c.what << " " << c.signal;
    EXPECT_EQ(favoris_test::read_file(out, true), "old") << c.what;
  }
}

// A setting costs its seeds' work: a thousand settings over one seed take
// about a second at most (its threads start only for work to do).
TEST(CensusEndToEnd, ASweepOfAThousandSettingsOverOneSeedIsQuick) {
  const auto start = std::chrono::steady_clock::now();
  const Outcome r = run_shell(census() + "--hard 1..1000 --seeds 0..0 --csv");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 1000 * 31);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The peak resident memory of command, in KB, as getrusage sees the
// child that runs it: a fresh process, whose children's peak is its own.
long peak_kb(const std::string& command, std::string* out) {
  int tube[2];
  if (pipe(tube) != 0) return -1;
  const pid_t enfant = fork();
  if (enfant == 0) {
    close(tube[0]);
    const Outcome r = run_shell(command);
    struct rusage u {};
    getrusage(RUSAGE_CHILDREN, &u);
    const std::string texte = std::to_string(r.status) + " " +
                              std::to_string(u.ru_maxrss) + " " + r.out;
    const ssize_t ecrit = write(tube[1], texte.data(), texte.size());
    _exit(ecrit == static_cast<ssize_t>(texte.size()) ? 0 : 1);
  }
  close(tube[1]);
  std::string texte;
  char morceau[4096];
  for (ssize_t n; (n = read(tube[0], morceau, sizeof morceau)) > 0;)
    texte.append(morceau, static_cast<std::size_t>(n));
  close(tube[0]);
  waitpid(enfant, nullptr, 0);
  int status = -1;
  long kb = -1;
  int lu = 0;
  if (std::sscanf(texte.c_str(), "%d %ld %n", &status, &kb, &lu) < 2 ||
      status != 0)
    return -1;
  *out = texte.substr(static_cast<std::size_t>(lu));
  return kb;
}

// A sample's list holds at most 2^22 seeds, twice that while a pass goes
// (32 MB), whatever the count holds: here 40% of 24,000,000 seeds, more
// than twice that, so the first pass drops some. It once peaked at 110 MB
// (its text was made whole, eleven bytes a seed).
TEST(CensusEndToEnd, ASamplesListStaysWithinTheMemoryTheManualGives) {
  if (g_windows) GTEST_SKIP() << "the memory of a program under Wine is Wine's";
  if (under_qemu())
    GTEST_SKIP() << "the memory of a program under qemu is qemu's";
#if defined(FAVORIS_SANITIZE)
  GTEST_SKIP() << "AddressSanitizer's shadow memory is not the census's";
#endif
#if !defined(NDEBUG)
  // The same code, its memory measured where it runs in seconds.
  GTEST_SKIP() << "a build without optimisation takes minutes to fill the list";
#endif
  std::string out;
  const long kb = peak_kb(
      census() + "--sample 24000000 --list 0 --threads 2 --no-progress | wc -l",
      &out);
  ASSERT_GT(kb, 0);
  EXPECT_GT(std::stoull(out), 2ull * (1u << 22)) << out;
  // 32 MB of seeds, the program's few MB, and room.
  EXPECT_LT(kb, 56 * 1024) << kb << " KB";
}

// Rows are written as each combination ends: a sweep whose CSV is larger
// than the memory the census may take runs through, and out of memory is
// one line, exit status 4, with no file left.
TEST(CensusEndToEnd, MemoryIsBoundedByOneCombinationAndRunningOutIsSaid) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  if (under_qemu()) GTEST_SKIP() << "ulimit -v counts qemu's own reservations";
#if defined(FAVORIS_SANITIZE)
  GTEST_SKIP() << "AddressSanitizer maps more than any limit here allows";
#endif
  const Outcome big =
      run_shell("ulimit -v 300000; " + census() +
                "--population 2..400 --favourites all --seeds 0..0 --csv "
                "--threads 4 | wc -c");
  EXPECT_EQ(big.err, "");
  // Some 350 MB of rows under a limit of 300 MB.
  EXPECT_GT(std::stoull(big.out), 300000000ull) << big.out;
  const FreshFolder fresh;
  const Outcome r = run_shell(
      "ulimit -v 30000; " + census() +
      "--population 1000 --favourites all --sample 200 --threads 2 --csv -o " +
      shell_quoted(fresh.path + "/out"));
  expect_one_error_line(r, 4, "out of memory");
  EXPECT_EQ(favoris_test::folder_names(fresh.path), std::vector<std::string>{});
  // Under a limit on virtual memory that one thread fits in, many threads
  // (a stack and an allocator's arena each) do not, and the line says what
  // to change.
  const std::string wide =
      "--population 1000 --favourites all --sample 2000 --csv -o /dev/null "
      "--threads ";
  EXPECT_EQ(run_shell("ulimit -v 500000; " + census() + wide + "1").status, 0);
  expect_one_error_line(
      run_shell("ulimit -v 500000; " + census() + wide + "60"), 4,
      "under the limit on virtual memory (ulimit -v), of which each of the 60 "
      "threads reserves its own share: fewer --threads may fit");
}

// The progress line shows on a terminal, through script(1)'s
// pseudo-terminal, and is erased at the end; elsewhere nothing is shown.
TEST(CensusEndToEnd, ProgressOnlyOnATerminal) {
  if (g_windows) GTEST_SKIP() << "no pseudo-terminal under Wine";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string command =
      census() + "--seeds 0..1999999 --csv -o " + shell_quoted(folder + "/c");
  Outcome r = run_shell("script -qec " + shell_quoted(command) + " /dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find('\r'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" populations/s"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" elapsed"), std::string::npos) << r.out;
  // Erased: the last thing written is a carriage return after blanks.
  const std::size_t last = r.out.find_last_not_of("\r\n ");
  EXPECT_EQ(r.out.find('%', last == std::string::npos ? 0 : last),
            std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 1), "\r") << r.out;
  r = run_shell("script -qec " + shell_quoted(command + " --no-progress") +
                " /dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  r = run_shell(command);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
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

TEST(CensusEndToEnd, HelpAndVersion) {
  Outcome r = run_shell(census() + "--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option :
       {"--seeds", "--favourites", "--list", "--threads", "--csv", "--output",
        "--no-progress", "--report", "--population", "--soft", "--hard",
        "--accepted", "--share", "--merge", "--partial"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  EXPECT_EQ(r.err, "");
  r = run_shell(census() + "--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(without_cr(r.out), "favoris-census " FAVORIS_VERSION "\n");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!favoris_test::split_command_lines(
          argc, argv, &g_windows, {&g_favoris, &g_census, &g_native}, 2)) {
    std::fprintf(stderr,
                 "usage: %s [--windows] FAVORIS [WORD...] -- CENSUS [WORD...] "
                 "[-- NATIVE_CENSUS [WORD...]]\n",
                 argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
