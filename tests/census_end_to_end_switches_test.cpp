// favoris-census with the model's switches against whole runs of the
// model: its rows, its sweeps, its samples, its --check and its reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "modele/modele.h"
#include "tests/census_end_to_end.h"
#include "tests/shell.h"

namespace favoris_test {
namespace {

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
    favoris_commun::en_tete(favoris_commun::Forme::interrupteurs) + "\n";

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

}  // namespace
}  // namespace favoris_test
