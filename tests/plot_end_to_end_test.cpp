// Runs favoris-plot as a user would, through the shell, on what favoris and
// favoris-census write and on the committed examples. The commands are
// given on the command line, after GoogleTest's own flags:
//   favoris_plot_e2e_tests [--windows] FAVORIS [WORD...] -- PLOT [WORD...]
//                          [-- CENSUS [WORD...]]
// --windows: the programs are Windows ones, run under Wine. Without CENSUS
// the tests that need it are skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell.h"
#include "tests/support.h"

namespace {

using favoris_test::FreshFolder;
using favoris_test::Outcome;
using favoris_test::shell_quoted;

std::vector<std::string> g_favoris, g_plot, g_census;
bool g_windows = false;

std::string favoris() { return favoris_test::command_line(g_favoris); }
std::string plot() { return favoris_test::command_line(g_plot); }
std::string census() { return favoris_test::command_line(g_census); }

std::string example(const std::string& name) {
  return favoris_test::example_path(name);
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.err.rfind("favoris-plot: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.back(), '\n');
}

// A picture that a real XML parser takes and a real renderer draws.
void expect_drawable(const std::string& svg, const std::string& name) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string file = folder + "/" + name + ".svg";
  const std::string png = folder + "/" + name + ".png";
  write_file(file, svg);
  const Outcome xml =
      favoris_test::run_shell("xmllint --noout " + shell_quoted(file));
  EXPECT_EQ(xml.status, 0) << xml.err;
  EXPECT_EQ(xml.err, "");
  const Outcome drawn = favoris_test::run_shell(
      "rsvg-convert -o " + shell_quoted(png) + " " + shell_quoted(file));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(favoris_test::read_file(png, true).substr(0, 8),
            "\x89PNG\r\n\x1A\n");
}

TEST(PlotEndToEnd, DrawsARunOnAPipe) {
  const Outcome r = favoris_test::run_shell(favoris() + "| " + plot());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0),
            0u);
  EXPECT_LE(r.out.size(), 300u * 1024);

  // A real XML parser takes it, and a real renderer draws it.
  expect_drawable(r.out, "run");
}

TEST(PlotEndToEnd, GivesTheSameBytesForEveryFormOfTheReport) {
  const std::string svg =
      favoris_test::read_file(example("report-12345.svg"), true);
  const std::string report =
      favoris_test::read_file(example("report-12345.txt"), true);
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  write_file(folder + "/crlf.txt", favoris_test::with_crlf(report));
  const std::string commands[] = {
      plot() + shell_quoted(example("report-12345.txt")),
      plot() + "< " + shell_quoted(example("report-12345.txt")),
      plot() + "- < " + shell_quoted(folder + "/crlf.txt"),
      "iconv -f latin1 -t utf-8 " + shell_quoted(example("report-12345.txt")) +
          " | " + plot(),
  };
  for (const std::string& c : commands) {
    const Outcome r = favoris_test::run_shell(c);
    EXPECT_EQ(r.status, 0) << c << ": " << r.err;
    EXPECT_TRUE(r.out == svg) << c << ": not the committed picture";
  }
}

TEST(PlotEndToEnd, ACutReportLeavesNoFile) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string x = folder + "/x.svg";
  // favoris' own complaint about the closed pipe, which Windows makes a
  // write error, is not favoris-plot's.
  const std::string cut =
      favoris() + "2>/dev/null | head -c 50000 | " + plot() + "-o ";
  expect_one_error_line(favoris_test::run_shell(cut + shell_quoted(x)), 2,
                        "favoris-plot: <stdin>:");
  EXPECT_TRUE(favoris_test::folder_names(folder).empty());

  // An existing picture stays as it was.
  write_file(x, "old");
  expect_one_error_line(favoris_test::run_shell(cut + shell_quoted(x)), 2,
                        "expected ");
  EXPECT_EQ(favoris_test::read_file(x, true), "old");
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"x.svg"});
}

TEST(PlotEndToEnd, WritesAFileWholeOverAnOldOne) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string x = folder + "/x.svg";
  write_file(x, "old");
  const Outcome r = favoris_test::run_shell(
      "umask 022; " + plot() + shell_quoted(example("report-12345.txt")) +
      " -o " + shell_quoted(x));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(favoris_test::read_file(x, true) ==
              favoris_test::read_file(example("report-12345.svg"), true));
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"x.svg"});
  struct stat s {};
  ASSERT_EQ(stat(x.c_str(), &s), 0);
  if (!g_windows) {
    EXPECT_EQ(s.st_mode & 0777, 0644u);
  }
}

TEST(PlotEndToEnd, APictureThatCannotBeWrittenFails) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string drawn = plot() + shell_quoted(example("report-12345.txt"));
  expect_one_error_line(
      favoris_test::run_shell(drawn + " -o " +
                              shell_quoted(folder + "/missing/x.svg")),
      1, "the picture could not be written to ");
  // A folder is not replaced by the picture.
  const std::string taken = folder + "/taken";
  ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
  expect_one_error_line(
      favoris_test::run_shell(drawn + " -o " + shell_quoted(taken)), 1,
      "the picture could not be written to ");
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"taken"});
  expect_one_error_line(favoris_test::run_shell(drawn + " >/dev/full"), 1,
                        "the picture could not be written: ");
  // A device is written in place, not renamed over.
  expect_one_error_line(favoris_test::run_shell(drawn + " -o /dev/full"), 1,
                        "to /dev/full: ");
}

TEST(PlotEndToEnd, WritesIntoADeviceOrThroughALink) {
  if (g_windows) GTEST_SKIP() << "no /dev/stdout and no symbolic links there";
  const std::string svg =
      favoris_test::read_file(example("report-12345.svg"), true);
  const std::string drawn = plot() + shell_quoted(example("report-12345.txt"));
  Outcome r = favoris_test::run_shell(drawn + " -o /dev/stdout");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == svg);
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  write_file(folder + "/target.svg", "old");
  ASSERT_EQ(symlink("target.svg", (folder + "/link.svg").c_str()), 0);
  r = favoris_test::run_shell(drawn + " -o " +
                              shell_quoted(folder + "/link.svg"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(favoris_test::read_file(folder + "/target.svg", true) == svg);
  struct stat s {};
  ASSERT_EQ(lstat((folder + "/link.svg").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  EXPECT_EQ(favoris_test::folder_names(folder),
            (std::vector<std::string>{"link.svg", "target.svg"}));
}

TEST(PlotEndToEnd, BadUsageAndBadInputExitWithTwo) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const struct {
    std::string command, words;
  } cases[] = {
      {plot() + "--bogus", "--bogus"},
      {plot() + "a.txt b.txt", "b.txt"},
      {plot() + "-o", "-o"},
      {plot() + shell_quoted(folder + "/missing.txt"), "/missing.txt: "},
      {plot() + "</dev/null", "<stdin>:1: expected an empty line, got the end"},
      {"printf 'favourites,count\\n' | " + plot(),
       "<stdin>:1: expected the header \"favourites,count,populations\" of a "
       "census, or \"population,soft,hard,accepted,measure,seeds,shares,"
       "favourites,count,populations\" of a census with switches, or "
       "\"population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
       "shares,favourites,count,populations,share,share_low,share_high,mean,"
       "mean_low,mean_high\" of "
       "a sample, or an empty line, which starts a report, got "
       "\"favourites,count\""},
      {"head -c 201326593 /dev/zero | " + plot(),
       "<stdin>: expected an input of at most 192 MiB, got more"},
      // A first row of 16 MiB lifts no cap: the reading ends with it, and
      // what follows, here without end, is never read.
      {"{ printf 'favourites,count,populations\\n'; head -c 16777216 "
       "/dev/zero | tr '\\0' 7; echo; yes; } | " +
           plot(),
       "<stdin>:2: expected a row of at most 65536 bytes, as favoris-census "
       "writes them, got a row of 16777216 bytes"},
      {plot() + shell_quoted(favoris_test::example_path("report-12345.txt")) +
           " --exact " +
           shell_quoted(favoris_test::example_path("census-all.csv")),
       "--exact: expected a census as INPUT, got a report"},
      {plot() + shell_quoted(favoris_test::example_path("census-all.csv")) +
           " --exact " +
           shell_quoted(favoris_test::example_path("census-all.csv")),
       "--exact: expected a sample beside the exact census, got every seed "
       "of a range"},
  };
  for (const auto& c : cases) {
    const Outcome r = favoris_test::run_shell(c.command);
    expect_one_error_line(r, 2, c.words);
    EXPECT_EQ(r.out, "") << c.command;
  }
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
  const Outcome made = favoris_test::run_shell(
      census() +
      "--population 1000 --soft 16 --hard 1000 --accepted 16 --favourites "
      "all --seeds 2147483648..4294967295 --sample 1000 --sample-seed "
      "18446744073709551615 --measure real --csv -o " +
      shell_quoted(csv));
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_GT(favoris_test::read_file(csv, true).size(), std::size_t{64} << 20);
  const Outcome drawn =
      favoris_test::run_shell(plot() + shell_quoted(csv) + " -o " +
                              shell_quoted(fresh.path + "/big.svg"));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
}

// The largest sweep a picture draws, a thousand values at tables of a
// thousand as the last share of a sample with every field at its longest,
// is read back: merged alone it is the same bytes, and it is drawn.
TEST(PlotEndToEnd, TheLargestSweepIsMergedAgainAndDrawn) {
  if (g_census.empty()) GTEST_SKIP() << "no favoris-census given";
  const FreshFolder fresh;
  const std::string csv = fresh.path + "/big.csv";
  const Outcome made = favoris_test::run_shell(
      census() +
      "--population 1000 --soft 16 --hard 1..1000 --accepted 16 --favourites "
      "1000 --seeds 2147483648..4294967295 --sample 2147483648 --sample-seed "
      "18446744073709551615 --share 1073741824/1073741824 --measure real "
      "--csv -o " +
      shell_quoted(csv));
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string written = favoris_test::read_file(csv, true);
  EXPECT_GT(written.size(), std::size_t{160} << 20);
  const Outcome merged = favoris_test::run_shell(
      census() + "--merge --partial " + shell_quoted(csv) + " --csv -o " +
      shell_quoted(csv + ".merged"));
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_TRUE(favoris_test::read_file(csv + ".merged", true) == written);
  const Outcome drawn =
      favoris_test::run_shell(plot() + shell_quoted(csv) + " -o " +
                              shell_quoted(fresh.path + "/big.svg"));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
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
// one line and status 1, and a file given to -o is left as it was.
TEST(PlotEndToEnd, PastTheLimitOnFileSizeThePictureIsNotWritten) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  const FreshFolder fresh;
  const std::string x = fresh.path + "/x.svg";
  write_file(x, "old");
  const std::string report = shell_quoted(example("report-12345.txt"));
  Outcome r = favoris_test::run_shell("(ulimit -f 1; " + plot() + report +
                                      " -o " + shell_quoted(x) + ")");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "favoris-plot: the picture could not be written to " + x +
                       ": File too large\n");
  EXPECT_EQ(favoris_test::read_file(x, true), "old");
  EXPECT_EQ(favoris_test::folder_names(fresh.path),
            std::vector<std::string>{"x.svg"});
  r = favoris_test::run_shell("(ulimit -f 1; " + plot() + report + " > " +
                              shell_quoted(fresh.path + "/y.svg") + ")");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "favoris-plot: the picture could not be written: File too "
            "large\n");
}

// Out of memory is the census's line and status: an input of 180 MB, under
// the cap, read under a limit of some 100 MB.
TEST(PlotEndToEnd, RunningOutOfMemoryIsSaidAsTheCensusSaysIt) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  if (favoris_test::under_qemu(g_plot))
    GTEST_SKIP() << "ulimit -v counts qemu's own reservations";
#if defined(FAVORIS_SANITIZE)
  GTEST_SKIP() << "AddressSanitizer maps more than any limit here allows";
#endif
  const FreshFolder fresh;
  const std::string x = fresh.path + "/x.svg";
  const Outcome r = favoris_test::run_shell(
      "{ printf 'favourites,count,populations\\n'; head -c 180000000 "
      "/dev/zero; } | (ulimit -v 100000; " +
      plot() + "-o " + shell_quoted(x) + ")");
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_EQ(r.err, "favoris-plot: out of memory\n");
  EXPECT_TRUE(favoris_test::folder_names(fresh.path).empty());
}

TEST(PlotEndToEnd, HelpAndVersion) {
  Outcome r = favoris_test::run_shell(plot() + "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("favoris-plot [OPTIONS] [INPUT]"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.err, "");
  r = favoris_test::run_shell(plot() + "--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("favoris-plot " FAVORIS_VERSION "\n", 0), 0u) << r.out;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!favoris_test::split_command_lines(argc, argv, &g_windows,
                                         {&g_favoris, &g_plot, &g_census}, 2)) {
    std::fprintf(stderr,
                 "usage: %s [--windows] FAVORIS [WORD...] -- PLOT [WORD...] "
                 "[-- CENSUS [WORD...]]\n",
                 argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
