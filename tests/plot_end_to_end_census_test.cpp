// favoris-plot on favoris-census's CSVs: on a pipe, the largest census and
// sweep, merges of many pieces, the committed census pictures, and the
// censuses it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/plot_end_to_end.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

// Writes favoris-census's CSV of options into csv; a failure, with what
// the census said, where it did not.
testing::AssertionResult made(const std::string& options,
                              const std::string& csv) {
  const Outcome r = run_shell(census() + options + " -o " + shell_quoted(csv));
  if (r.status == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "status " << r.status << ": " << r.err;
}

// The picture of csv is drawn, into svg.
void expect_drawn(const std::string& csv, const std::string& svg) {
  const Outcome drawn =
      run_shell(plot() + shell_quoted(csv) + " -o " + shell_quoted(svg));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
}

// The census of a million seeds at sizes, on a pipe and from a file in
// CR LF: the same picture.
void draws_census(const std::string& folder, const std::string& sizes) {
  const std::string csv = folder + "/" + sizes + ".csv";
  const std::string made_by =
      census() + "--seeds 0..999999 --csv --favourites " + sizes;
  const Outcome made =
      favoris_test::run_shell(made_by + " -o " + shell_quoted(csv));
  ASSERT_EQ(made.status, 0) << made.err;
  const Outcome r = favoris_test::run_shell(made_by + " | " + plot());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("<title>A census of favoris: "), std::string::npos);
  EXPECT_NE(r.out.find(", 1,000,000 populations</title>"), std::string::npos);
  expect_drawable(r.out, sizes);

  write_file(csv + ".crlf",
             favoris_test::with_crlf(favoris_test::read_file(csv, true)));
  const Outcome crlf =
      favoris_test::run_shell(plot() + "< " + shell_quoted(csv + ".crlf"));
  EXPECT_EQ(crlf.status, 0) << crlf.err;
  EXPECT_TRUE(crlf.out == r.out) << sizes << ": CR LF drew other bytes";
}

TEST(PlotEndToEnd, DrawsACensusOnAPipeWhateverItsLineEnds) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  draws_census(folder, "30");
  draws_census(folder, "all");
}

// What the census writes, the picture reads: one model at every size of
// the largest population, a sample with every field at its longest, is
// over 64 MiB.
TEST(PlotEndToEnd, DrawsTheLargestCensusOfOneModel) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  const FreshFolder fresh;
  const std::string csv = fresh.path + "/big.csv";
  ASSERT_TRUE(
      made("--population 1000 --soft 16 --hard 1000 --accepted 16 --favourites "
           "all --seeds 2147483648..4294967295 --sample 1000 --sample-seed "
           "18446744073709551615 --measure real --csv",
           csv));
  EXPECT_GT(favoris_test::read_file(csv, true).size(), std::size_t{64} << 20);
  expect_drawn(csv, fresh.path + "/big.svg");
}

// The largest sweep a picture draws, a thousand values at tables of a
// thousand as the last share of a sample with every field at its longest,
// is read back: merged alone it is the same bytes, and it is drawn.
TEST(PlotEndToEnd, TheLargestSweepIsMergedAgainAndDrawn) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  const FreshFolder fresh;
  const std::string csv = fresh.path + "/big.csv";
  ASSERT_TRUE(made(
      "--population 1000 --soft 16 --hard 1..1000 --accepted 16 --favourites "
      "1000 --seeds 2147483648..4294967295 --sample 2147483648 --sample-seed "
      "18446744073709551615 --share 1073741824/1073741824 --measure real "
      "--csv",
      csv));
  const std::string written = favoris_test::read_file(csv, true);
  EXPECT_GT(written.size(), std::size_t{160} << 20);
  const Outcome merged = favoris_test::run_shell(
      census() + "--merge --partial " + shell_quoted(csv) + " --csv -o " +
      shell_quoted(csv + ".merged"));
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_TRUE(favoris_test::read_file(csv + ".merged", true) == written);
  expect_drawn(csv, fresh.path + "/big.svg");
}

// A partial merge of one-seed censuses writes its runs of seeds on every
// row: 150 runs over a sweep of 16 values at every size are some 270 MB,
// past the cap of any one run's census. The census merges it again with
// the rest, to the bytes of one run over the whole, and the picture reads
// it to the end.
TEST(PlotEndToEnd, APartialMergeOfManyPiecesMergesAgainAndIsReadWhole) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  if (g_windows) GTEST_SKIP() << "three hundred starts of Wine take too long";
  const FreshFolder fresh;
  const std::string& f = fresh.path;
  // The even seeds of 1000000000..1000000299, then the odd ones, each
  // merged from one census a seed, which are removed once merged.
  for (const char* half : {"even", "odd"}) {
    const int first = std::string(half) == "even" ? 0 : 1;
    const std::string pieces = shell_quoted(f + "/" + half);
    std::string command = "mkdir " + pieces;
    command += " && for s in $(seq " + std::to_string(1000000000 + first);
    command += " 2 1000000299); do " + census();
    command += "--seeds $s..$s --soft 1..16 --favourites all --csv ";
    command += "--no-progress -o " + pieces;
    command += "/$s.csv || exit 1; done && " + census();
    command += "--merge --partial " + pieces;
    command += "/*.csv --csv -o " + shell_quoted(f + "/" + half + ".csv");
    command += " 2>/dev/null && rm -r " + pieces;
    const Outcome r = favoris_test::run_shell(command);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string even = favoris_test::read_file(f + "/even.csv", true);
  EXPECT_GT(even.size(), std::size_t{200} << 20);
  EXPECT_NE(even.find("\n100,1,1,1,printed,1000000000..1000000000+"
                      "1000000002..1000000002+"),
            std::string::npos);
  const Outcome merged = favoris_test::run_shell(
      census() + "--merge " + shell_quoted(f + "/even.csv") + " " +
      shell_quoted(f + "/odd.csv") + " --csv -o " +
      shell_quoted(f + "/merged.csv"));
  ASSERT_EQ(merged.status, 0) << merged.err;
  const Outcome whole = favoris_test::run_shell(
      census() +
      "--seeds 1000000000..1000000299 --soft 1..16 --favourites all --csv "
      "--no-progress");
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_TRUE(favoris_test::read_file(f + "/merged.csv", true) == whole.out);

  // The picture reads it whole too, and refuses it for its form alone: a
  // sweep at every size, which no picture draws.
  const Outcome drawn =
      favoris_test::run_shell(plot() + shell_quoted(f + "/even.csv"));
  expect_one_error_line(drawn, 2, "expected the switches of the rows before");
}

// A census of a form the picture cannot draw is refused by its form, at
// the line that shows it, even when it is larger than the cap.
TEST(PlotEndToEnd, ACensusTooLargeToDrawIsRefusedByItsForm) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  const Outcome r = favoris_test::run_shell(
      census() +
      "--population 1000 --soft 1..6 --favourites all --sample 10 --csv "
      "--threads 4 | " +
      plot());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("favoris-plot: <stdin>:501502: expected the switches "
                        "of the rows before",
                        0),
            0u)
      << r.err;
}

TEST(PlotEndToEnd, ACutCensusLeavesNoFile) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string x = folder + "/x.svg";
  // The census writes as it goes, so it may meet the pipe closed by head
  // and say so: only the picture's words are under test here.
  const Outcome r = favoris_test::run_shell(
      census() +
      "--seeds 0..99999 --csv --favourites all 2>/dev/null | head -c 4000 | " +
      plot() + "-o " + shell_quoted(x));
  expect_one_error_line(r, 2, "favoris-plot: <stdin>:");
  EXPECT_NE(r.err.find(" cut short by the end of the census"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(favoris_test::folder_names(folder).empty());
}

TEST(PlotEndToEnd, DrawsTheCommittedCensusPictures) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  for (const char* name : {"census-30", "census-all", "sweep-soft",
                           "sweep-hard-1", "sweep-hard-2", "sample-1000-8"}) {
    const std::string csv = example(std::string(name) + ".csv");
    const std::string svg =
        favoris_test::read_file(example(std::string(name) + ".svg"), true);
    write_file(folder + "/crlf.csv",
               favoris_test::with_crlf(favoris_test::read_file(csv, true)));
    for (const std::string& c :
         {plot() + shell_quoted(csv), plot() + "- < " + shell_quoted(csv),
          plot() + shell_quoted(folder + "/crlf.csv")}) {
      const Outcome r = favoris_test::run_shell(c);
      EXPECT_EQ(r.status, 0) << c << ": " << r.err;
      EXPECT_TRUE(r.out == svg) << c << ": not the committed picture";
    }
  }
}

// Past the limit on file size (ulimit -f) the picture is not written, in

}  // namespace
}  // namespace favoris_test
