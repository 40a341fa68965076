// favoris-census's command line as a user meets it: bad usage, the
// progress line, --help and --version.
#include <gtest/gtest.h>

#include <string>

#include "tests/census_end_to_end.h"
#include "tests/shell.h"

namespace favoris_test {
namespace {

// Runs the favoris-census program through the shell and checks its exit status, standard output
// and standard error. Bad command lines are a table of argument strings, each with words its error
// must hold. The progress line needs a terminal, so one test runs the same census inside a
// pseudo-terminal, again there with the line turned off, and then directly. The last test reads
// the help and version texts. The tests share no state, so they may run in any order.
TEST(CensusEndToEnd, BadUsageIsOneLineAndExitTwo) {
  // The arguments are shell text, so the single quotes are the shell's: '' passes an empty
  // argument and ' 5' one that keeps its blank. The words are a piece of the expected message,
  // often just the rejected value in its double quotes. Many rows sit one step past a limit:
  // 4294967296 is 2^32, one more than the largest 32-bit seed, and --sample 11 asks for one seed
  // more than 0..9 holds.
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
    // A message on standard output would end up in the census a user redirects to a file, so a
    // refused command must leave that stream empty. The arguments are printed on failure because
    // they tell which row of the table went wrong.
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// The progress line shows on a terminal, through script(1)'s
// pseudo-terminal, and is erased at the end; elsewhere nothing is shown.
TEST(CensusEndToEnd, ProgressOnlyOnATerminal) {
  // GTEST_SKIP returns from the test at once, so under Wine neither the folder is made nor script
  // started.
  if (g_windows) GTEST_SKIP() << "no pseudo-terminal under Wine";
  const FreshFolder fresh;
  // This is a reference into fresh, so fresh has to live as long as folder is used.
  const std::string& folder = fresh.path;
  // The census goes to a file through -o, which leaves the progress line as the one thing to see
  // on the terminal. The range is two million seeds because the checks below need a run that lasts
  // long enough for the line to be drawn.
  const std::string command =
      census() + "--seeds 0..1999999 --csv -o " + shell_quoted(folder + "/c");
  // With script, -q drops its own start and end messages, -e passes on the exit status of the
  // command and -c takes the command as one argument, hence the second quoting around a string
  // that already holds a quoted path. The pseudo-terminal joins standard output and standard
  // error, so the progress line is looked for in r.out.
  Outcome r = run_shell("script -qec " + shell_quoted(command) + " /dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find('\r'), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" populations/s"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" elapsed"), std::string::npos) << r.out;
  // Erased: the last thing written is a carriage return after blanks.
  const std::size_t last = r.out.find_last_not_of("\r\n ");
  EXPECT_EQ(r.out.find('%', last == std::string::npos ? 0 : last),
            std::string::npos);
  // The cursor must be back at the start of the line, so that whatever the terminal shows next
  // begins there. A newline written after the erasing would fail here.
  EXPECT_EQ(r.out.substr(r.out.size() - 1), "\r") << r.out;
  // On the same pseudo-terminal, --no-progress must leave the output wholly empty. This also shows
  // that the text seen in the first run was the progress line and nothing else.
  r = run_shell("script -qec " + shell_quoted(command + " --no-progress") +
                " /dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // Run without script and without --no-progress, the command has no terminal to write to. It must
  // stay silent by itself, or logs and pipes would fill with redrawn lines.
  r = run_shell(command);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(CensusEndToEnd, HelpAndVersion) {
  Outcome r = run_shell(census() + "--help");
  EXPECT_EQ(r.status, 0);
  // Each name is looked for as a plain substring, so the order, layout and wording of the help may
  // change freely. An option renamed or dropped from the help fails with its name.
  for (const char* option :
       {"--seeds", "--favourites", "--list", "--threads", "--csv", "--output",
        "--no-progress", "--report", "--population", "--soft", "--hard",
        "--accepted", "--share", "--merge", "--partial"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  EXPECT_EQ(r.err, "");
  r = run_shell(census() + "--version");
  EXPECT_EQ(r.status, 0);
  // The version is joined to its neighbours as adjacent string literals, so FAVORIS_VERSION must
  // be defined as a quoted string. Carriage returns are taken out first because a Windows build
  // may end its lines with them.
  EXPECT_EQ(without_cr(r.out), "favoris-census " FAVORIS_VERSION "\n");
}

}  // namespace
}  // namespace favoris_test
