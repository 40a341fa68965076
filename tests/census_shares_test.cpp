// favoris-census's shares and their merge: each share counts its own
// seeds, and the merge of the shares is one run's census byte for byte.
#include "tests/census_shares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

__extension__ typedef unsigned __int128 u128;

// Every share counts its own seeds: share i of n of the seeds a to b is
// a + floor((i - 1) m / n) to a + floor(i m / n) - 1, with m = b - a + 1,
// worked out here in 128 bits; the lists of one count over the shares are
// the whole census's list, and each lies within its share's bounds.
TEST(CensusShares, EachShareCountsItsOwnSeedsAndTheyMakeTheWhole) {
  const struct {
    std::uint64_t first, last, n;
  } cases[] = {{1000, 100999, 7}, {10, 19, 10}, {4294967195u, 4294967295u, 3}};
  for (const auto& c : cases) {
    const std::string seeds = "--seeds " + std::to_string(c.first) + ".." +
                              std::to_string(c.last) + " --favourites 1 ";
    const Outcome whole = run_shell(census() + seeds + "--list 1");
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::string together;
    const u128 m = c.last - c.first + 1;
    for (std::uint64_t i = 1; i <= c.n; i++) {
      const Outcome r =
          run_shell(census() + seeds + "--list 1 --share " + std::to_string(i) +
                    "/" + std::to_string(c.n));
      ASSERT_EQ(r.status, 0) << r.err;
      const auto low = static_cast<std::uint64_t>(c.first + (i - 1) * m / c.n);
      const auto high = static_cast<std::uint64_t>(c.first + i * m / c.n - 1);
      for (std::size_t at = 0; at < r.out.size();) {
        const std::size_t end = r.out.find('\n', at);
        const std::uint64_t s = std::stoull(r.out.substr(at, end - at));
        EXPECT_TRUE(s >= low && s <= high) << s << " in share " << i;
        at = end + 1;
      }
      together += r.out;
    }
    EXPECT_TRUE(together == whole.out) << seeds;
  }
  // A sample's shares are its draws cut alike: the same sample.
  const std::string sample = "--sample 3000 --soft 2 --favourites 4 --list 2";
  const Outcome whole = run_shell(census() + sample);
  ASSERT_EQ(whole.status, 0) << whole.err;
  std::vector<std::string> seeds;
  for (int i = 1; i <= 4; i++) {
    const Outcome r =
        run_shell(census() + sample + " --share " + std::to_string(i) + "/4");
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::size_t at = 0; at < r.out.size();) {
      const std::size_t end = r.out.find('\n', at);
      seeds.push_back(r.out.substr(at, end - at + 1));
      at = end + 1;
    }
  }
  std::sort(seeds.begin(), seeds.end(), [](const auto& a, const auto& b) {
    return std::stoull(a) < std::stoull(b);
  });
  std::string sorted;
  for (const std::string& s : seeds) sorted += s;
  EXPECT_TRUE(sorted == whole.out);
}

// The shares' merge, in any order, and a merge of merges, are one run's
// census, as CSV and as the table: ranges, every size, a sample (its
// intervals worked out again), a sweep of one switch, and one of three
// switches at several sizes.
TEST(CensusShares, MergedSharesAreOneRunsCensus) {
  const struct {
    const char* options;
    int n;
  } cases[] = {
      {"--seeds 1000..100999", 7},
      {"--seeds 0..99999 --favourites all", 3},
      {"--seeds 5..20004 --soft 2 --hard 2 --measure real", 4},
      {"--sample 30000 --soft 2 --favourites 1,30", 5},
      {"--seeds 0..2999 --soft 1..3 --favourites 9", 2},
      {"--seeds 0..999 --population 20,40 --soft 1..2 --hard 1,3 "
       "--favourites 1,5,20",
       3},
      {"--seeds 10..19", 10},
  };
  for (const auto& c : cases) {
    const FreshFolder fresh;
    const std::string one = fresh.path + "/one";
    make(std::string(c.options) + " --csv", one + ".csv");
    make(c.options, one + ".txt");
    std::vector<std::string> files = shares(fresh.path, c.options, c.n);
    std::reverse(files.begin(), files.end());
    for (const bool csv : {true, false}) {
      const Outcome r = run_shell(merge(files, csv ? "--csv" : ""));
      ASSERT_EQ(r.status, 0) << c.options << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_TRUE(r.out == read(one + (csv ? ".csv" : ".txt")))
          << c.options << "\n"
          << r.out;
    }
    // A share merged alone is itself.
    const Outcome alone = run_shell(merge({files[0]}, "--partial --csv"));
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_TRUE(alone.out == read(files[0])) << c.options;
    // The first two shares merged alone, then with the rest.
    const std::string part = fresh.path + "/part.csv";
    const Outcome partial = run_shell(
        merge({files.end() - 2, files.end()}, "--partial --csv -o " + part));
    ASSERT_EQ(partial.status, 0) << partial.err;
    std::vector<std::string> rest(files.begin(), files.end() - 2);
    rest.push_back(part);
    const Outcome r = run_shell(merge(rest, "--csv"));
    ASSERT_EQ(r.status, 0) << c.options << r.err;
    EXPECT_TRUE(r.out == read(one + ".csv")) << c.options;
  }
}

// Every population at favoris's defaults is the census's three columns,
// whether one file says it or its shares add up to it; three columns of
// fewer populations, which could not say which seeds they counted, are
// refused by the reader.
TEST(CensusShares, EveryPopulationAtTheDefaultsIsThreeColumns) {
  const FreshFolder fresh;
  const std::string a = fresh.path + "/a.csv", b = fresh.path + "/b.csv";
  const std::string header =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs) + "\n";
  const std::string row = "100,1,1,1,printed,0..2147483647,";
  write_file(a, header + row + "1/2,1,0,1073741000\n" + row + "1/2,1,1,824\n");
  write_file(b, header + row + "2/2,1,0,1073741000\n" + row + "2/2,1,1,824\n");
  const std::string whole =
      "favourites,count,populations\n1,0,2147482000\n"
      "1,1,1648\n";
  Outcome r = run_shell(merge({a, b}, "--csv"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, whole);
  write_file(a, whole);
  r = run_shell(merge({a}, "--csv"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, whole);
  write_file(a, "favourites,count,populations\n1,0,5\n1,1,5\n");
  expect_one_error_line(run_shell(merge({a})), 2,
                        "a.csv:3: expected populations at tables of 1 "
                        "favourite that add up to 2147483648, every "
                        "population, as a census in three columns counts, got "
                        "a total of 10");
}

}  // namespace
}  // namespace favoris_test
