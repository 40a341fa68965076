// favoris-plot's command line as a user meets it: bad usage and bad input,
// the limits on file size and memory, --help and --version.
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

// A case is a whole shell command, because the input may come as an argument, a redirection or a
// pipe. The head of 201326593 bytes is 192 * 1048576 + 1, one byte over the cap. The case that
// ends in `yes` has endless input, so a program that read on past the long row would hang the test
// instead of failing it.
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
    // Without -o the picture goes to standard output, so an empty one shows that a refused run
    // printed no part of a picture.
    EXPECT_EQ(r.out, "") << c.command;
  }
}

// Covers both ways out for the picture, -o and standard output. Failing to write is status 1,
// apart from the 2 of bad usage and bad input.
TEST(PlotEndToEnd, PastTheLimitOnFileSizeThePictureIsNotWritten) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  const FreshFolder fresh;
  const std::string x = fresh.path + "/x.svg";
  write_file(x, "old");
  const std::string report = shell_quoted(example("report-12345.txt"));
  // The parentheses keep the limit in a subshell. A write past it raises SIGXFSZ, which kills a
  // process by default, so getting status 1 and the message also shows that the program outlives
  // the signal and reports the failed write.
  Outcome r = favoris_test::run_shell("(ulimit -f 1; " + plot() + report +
                                      " -o " + shell_quoted(x) + ")");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "favoris-plot: the picture could not be written to " + x +
                       ": File too large\n");
  // The file that was there before keeps its content: a failed run must not truncate or half
  // overwrite it.
  EXPECT_EQ(favoris_test::read_file(x, true), "old");
  // Nothing else may stay in the folder either, such as a partly written file beside the target.
  EXPECT_EQ(favoris_test::folder_names(fresh.path),
            std::vector<std::string>{"x.svg"});
  // Here the shell opens y.svg, so the program knows no path to name in its message. The folder is
  // not checked again, since the redirection itself creates y.svg.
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
  // ulimit -v counts KiB, so 100000 is about 102 MB, less than the 180 MB piped in, while those
  // stay under the cap of 201326592 bytes. The limit binds only the subshell on the right of the
  // pipe, not head or printf.
  const Outcome r = favoris_test::run_shell(
      "{ printf 'favourites,count,populations\\n'; head -c 180000000 "
      "/dev/zero; } | (ulimit -v 100000; " +
      plot() + "-o " + shell_quoted(x) + ")");
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_EQ(r.err, "favoris-plot: out of memory\n");
  // The -o file must not exist after the failure, not even empty.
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
  // rfind from position 0 can match only at the start, so this is a prefix test. The line feed in
  // it makes the version end the first line, with nothing after it.
  EXPECT_EQ(r.out.rfind("favoris-plot " FAVORIS_VERSION "\n", 0), 0u) << r.out;
}

}  // namespace
}  // namespace favoris_test
