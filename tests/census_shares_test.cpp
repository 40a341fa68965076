// Runs favoris-census's shares and their merge as a user would, through
// the shell: a census cut into shares and added up again is one run's
// census byte for byte, and files that do not fit together are refused,
// naming them. The census's command line follows GoogleTest's flags:
//   favoris_census_shares_tests CENSUS [WORD...]
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell.h"
#include "tests/support.h"

namespace {

using favoris_test::FreshFolder;
using favoris_test::Outcome;
using favoris_test::run_shell;
using favoris_test::shell_quoted;

__extension__ typedef unsigned __int128 u128;

std::vector<std::string> g_census;
std::string census() { return favoris_test::command_line(g_census); }

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read(const std::string& path) {
  return favoris_test::read_file(path, true);
}

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.err.rfind("favoris-census: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(words), std::string::npos) << words << "\n" << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Runs the census with options, -o path; the test fails unless it succeeds.
void make(const std::string& options, const std::string& path) {
  const Outcome r =
      run_shell(census() + options + " --no-progress -o " + shell_quoted(path));
  ASSERT_EQ(r.status, 0) << options << "\n" << r.err;
}

// The files of shares 1 to n of the census of options, in folder.
std::vector<std::string> shares(const std::string& folder,
                                const std::string& options, int n) {
  std::vector<std::string> files;
  for (int i = 1; i <= n; i++) {
    files.push_back(folder + "/share-" + std::to_string(i) + ".csv");
    make(options + " --csv --share " + std::to_string(i) + "/" +
             std::to_string(n),
         files.back());
  }
  return files;
}

std::string merge(const std::vector<std::string>& files,
                  const std::string& options = "") {
  std::string command = census() + "--merge";
  for (const std::string& f : files) command += " " + shell_quoted(f);
  return command + " " + options;
}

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
      favoris_commun::en_tete(favoris_commun::Forme::modele) + "\n";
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

// A first row longer than any the census writes is refused at its line,
// the file read no further.
TEST(CensusShares, AFileWithAnOverlongFirstRowIsRefusedAtIt) {
  const FreshFolder fresh;
  const std::string a = fresh.path + "/a.csv";
  write_file(a, "favourites,count,populations\n" +
                    std::string(std::size_t{16} << 20, '7') +
                    "\n30,0,2147483648\n");
  expect_one_error_line(run_shell(merge({a})), 2,
                        "a.csv:2: expected a row of at most 65536 bytes, as "
                        "favoris-census writes them, got a row of 16777216 "
                        "bytes");
}

// What is missing is named, seeds and shares, and only --partial writes
// the census of the files' seeds alone, saying so in its rows and on
// standard error.
TEST(CensusShares, WhatIsMissingIsNamed) {
  const FreshFolder fresh;
  const std::vector<std::string> files =
      shares(fresh.path, "--seeds 0..99 --favourites 3", 3);
  expect_one_error_line(run_shell(merge({files[0], files[2]})), 2,
                        "--merge: no file counts seeds 33..65 (share 2 of 3); "
                        "--partial writes");
  const Outcome r = run_shell(merge({files[2], files[0]}, "--partial --csv"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "favoris-census: --partial: no file counts seeds 33..65 (share 2 "
            "of 3)\n");
  // Shares 1 and 3 of 0..99 are 0..32 and 66..99: 67 seeds at each count.
  EXPECT_EQ(r.out.find("\n100,1,1,1,printed,0..99,1+3/3,3,0,"),
            r.out.find('\n'))
      << r.out;
  std::uint64_t total = 0;
  for (std::size_t at = r.out.find('\n'); at + 1 < r.out.size();) {
    const std::size_t end = r.out.find('\n', at + 1);
    total += std::stoull(r.out.substr(r.out.rfind(',', end) + 1));
    at = end;
  }
  EXPECT_EQ(total, 67u);
  const std::string a = fresh.path + "/a.csv", b = fresh.path + "/b.csv";
  make("--seeds 0..99 --favourites 3 --csv", a);
  make("--seeds 200..299 --favourites 3 --csv", b);
  expect_one_error_line(run_shell(merge({b, a})), 2,
                        "--merge: no file counts seeds 100..199; --partial");
  const Outcome both = run_shell(merge({b, a}, "--partial --csv"));
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_NE(both.out.find("\n100,1,1,1,printed,0..99+200..299,,3,0,"),
            std::string::npos)
      << both.out;
}

// Files that do not fit together, exit status 2 and one line naming both.
TEST(CensusShares, FilesThatDoNotFitTogetherAreRefused) {
  const FreshFolder fresh;
  const std::string& f = fresh.path;
  const std::string range = "--seeds 0..99 --favourites 3 --csv";
  make(range, f + "/one.csv");
  make("--seeds 100..199 --favourites 3 --csv --soft 2", f + "/soft.csv");
  make("--seeds 100..199 --favourites 3 --csv --measure real", f + "/real.csv");
  make("--seeds 100..199 --favourites 4 --csv", f + "/four.csv");
  make("--seeds 50..149 --favourites 3 --csv", f + "/over.csv");
  make(range + " --share 2/2", f + "/half.csv");
  make("--sample 100 --favourites 3 --csv --share 1/2", f + "/s1.csv");
  make("--sample 100 --favourites 3 --csv --share 2/2 --sample-seed 2",
       f + "/s2.csv");
  make("--seeds 100..199 --favourites 3 --soft 1..2 --csv", f + "/sweep.csv");
  const std::string good = read(f + "/one.csv");
  std::string edited = good;
  edited.replace(edited.rfind(",3,3,") + 5, 1, "9");
  write_file(f + "/edited.csv", edited);
  write_file(f + "/cut.csv", good.substr(0, good.size() / 2));
  const std::string one = f + "/one.csv";
  const struct {
    std::vector<std::string> files;
    std::string words;
  } cases[] = {
      {{one, f + "/soft.csv"},
       f + "/soft.csv and " + one + " are censuses of different models, " + f +
           "/soft.csv: 100 individuals, 2 soft"},
      {{one, f + "/real.csv"}, "are censuses of different measures"},
      {{one, f + "/four.csv"},
       "are censuses of different sizes, " + f + "/four.csv: tables of 4; " +
           one + ": tables of 3"},
      {{f + "/s1.csv", f + "/s2.csv"}, "are censuses of different samples"},
      {{one, f + "/s1.csv"}, "are censuses of different samples"},
      {{one, f + "/sweep.csv"},
       "are censuses of different sweeps, " + f + "/sweep.csv: 2 models; " +
           one + ": 1 model"},
      {{one, f + "/over.csv"},
       "--merge: " + one + " and " + f + "/over.csv both count seeds 50..99"},
      {{f + "/half.csv", one}, "both count seeds 50..99"},
      {{one, f + "/missing.csv"}, f + "/missing.csv: "},
      {{one, f + "/edited.csv"}, f + "/edited.csv:5: expected"},
      {{one, f + "/cut.csv"}, f + "/cut.csv:"},
  };
  for (const auto& c : cases) {
    const Outcome r = run_shell(merge(c.files));
    expect_one_error_line(r, 2, c.words);
    EXPECT_EQ(r.out, "");
  }
  // Options of a census do not go with --merge, nor --partial without it.
  expect_one_error_line(run_shell(merge({one}, "--seeds 0..9")), 2, "--seeds");
  expect_one_error_line(run_shell(census() + "--partial"), 2, "--partial");
  expect_one_error_line(run_shell(census() + "--share 3/2"), 2,
                        "--share: expected I/N, 1 <= I <= N <= 2147483648");
}

// The files stand anywhere among --merge's options, and an option is never
// taken for a file.
TEST(CensusShares, TheFilesStandAnywhereAmongTheOptions) {
  const FreshFolder fresh;
  const std::string& f = fresh.path;
  const std::string one = f + "/one.csv", two = f + "/two.csv";
  make("--seeds 0..99 --favourites 3 --csv", one);
  make("--seeds 100..199 --favourites 3 --csv", two);
  make("--seeds 0..199 --favourites 3 --csv", f + "/whole.csv");
  const std::string both = shell_quoted(one) + " " + shell_quoted(two);
  const std::string out = shell_quoted(f + "/merged.csv");
  const std::vector<std::string> lines = {
      census() + "--merge --csv " + both + " -o " + out,
      census() + "--csv --merge " + shell_quoted(one) + " -o " + out + " " +
          shell_quoted(two),
      census() + shell_quoted(one) + " --merge -o " + out + " --csv " +
          shell_quoted(two)};
  for (const std::string& line : lines) {
    std::remove((f + "/merged.csv").c_str());
    const Outcome r = run_shell(line);
    EXPECT_EQ(r.status, 0) << line << "\n" << r.err;
    EXPECT_EQ(read(f + "/merged.csv"), read(f + "/whole.csv")) << line;
  }
}

// The output as the census writes it: a file that cannot be written exits
// 1, and a refused merge leaves an existing -o file as it was.
TEST(CensusShares, TheOutputIsWholeOrNotAtAll) {
  const FreshFolder fresh;
  const std::string one = fresh.path + "/one.csv", out = fresh.path + "/o";
  make("--seeds 0..99 --csv", one);
  write_file(out, "before");
  const Outcome refused =
      run_shell(merge({one, one}, "-o " + shell_quoted(out)));
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(read(out), "before");
  expect_one_error_line(run_shell(merge({one}, "-o /dev/full")), 1,
                        "the census could not be written to /dev/full");
  const Outcome r = run_shell(merge({one}, "--csv -o " + shell_quoted(out)));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(read(out) == read(one));
}

// A merge stops on Ctrl-C, SIGTERM and SIGHUP as a census does: its line,
// the shell's status, an old -o file as it was; and a kill, or a signal
// that nothing handles, at any point leaves nothing beside it. The first
// file comes through a pipe that pauses half way for 3 s, so that a signal
// at 1 s finds the merge reading however slowly it started; a kill later
// finds it reading, adding up or writing.
TEST(CensusShares, AStoppedOrKilledMergeLeavesTheOldFile) {
  const FreshFolder inputs, outputs;
  // Censuses of one seed each at every size of a population of 1000, some
  // 17 MB apiece.
  std::vector<std::string> files;
  for (int i = 0; i < 4; i++) {
    files.push_back(inputs.path + "/" + std::to_string(i) + ".csv");
    make("--population 1000 --favourites all --csv --seeds " +
             std::to_string(i) + ".." + std::to_string(i),
         files.back());
  }
  const std::string out = outputs.path + "/out";
  make("--merge " + shell_quoted(files[0]) + " " + shell_quoted(files[1]) +
           " " + shell_quoted(files[2]) + " " + shell_quoted(files[3]) +
           " --csv",
       inputs.path + "/whole");
  const std::string whole = read(inputs.path + "/whole");
  const std::string pipe = inputs.path + "/pipe";
  std::vector<std::string> through_pipe = files;
  through_pipe[0] = pipe;
  const struct {
    const char* signal;
    int status;
    const char* line;
    const char* after;
  } cases[] = {{"INT", 130, "favoris-census: interrupted\n", "1"},
               {"TERM", 143, "favoris-census: terminated\n", "1"},
               {"HUP", 129, "favoris-census: hung up\n", "1"},
               {"KILL", 137, "", "1"},
               {"QUIT", 131, "", "1"},
               {"KILL", 137, "", "3.05"},
               {"KILL", 137, "", "3.15"},
               {"USR1", 138, "", "3.1"}};
  for (const auto& c : cases) {
    write_file(out, "old");
    const std::string feed =
        "mkfifo " + shell_quoted(pipe) + "; (head -c 9000000 " +
        shell_quoted(files[0]) + "; sleep 3; tail -c +9000001 " +
        shell_quoted(files[0]) + ") > " + shell_quoted(pipe) + " & ";
    // A command in the background starts with SIGQUIT ignored, unless env
    // gives it back its default.
    const Outcome r = run_shell(
        "ulimit -c 0; " + feed + "env --default-signal=QUIT " +
        merge(through_pipe, "--csv --no-progress -o " + shell_quoted(out)) +
        " & pid=$!; sleep " + c.after + "; kill -" + c.signal +
        " $pid; wait $pid 2>/dev/null; echo $?; wait; rm -f " +
        shell_quoted(pipe));
    const std::string now = read(out);
    EXPECT_EQ(favoris_test::folder_names(outputs.path),
              std::vector<std::string>{"out"})
        << c.signal << " after " << c.after;
    if (c.line[0] != '\0') {
      EXPECT_EQ(r.err, c.line) << c.signal;
    }
    // Stopped, or ended before the signal came: the old file or the whole
    // new one.
    if (std::stoi(r.out) == 0) {
      EXPECT_TRUE(now == whole) << c.signal << " after " << c.after;
    } else {
      EXPECT_EQ(std::stoi(r.out), c.status) << c.signal << r.err;
      EXPECT_TRUE(now == "old") << c.signal << " after " << c.after;
    }
    // At 1 s the merge is still reading the pipe.
    if (std::string(c.after) == "1") {
      EXPECT_EQ(std::stoi(r.out), c.status);
    }
  }
}

// A share stopped part way leaves no file, and the merge then names it. The
// share stopped is decided by the baseline's build of one population at a
// time, on one thread, some seconds' work: the lanes would end it before
// the signal.
TEST(CensusShares, AShareStoppedPartWayIsNamedMissing) {
  const FreshFolder fresh;
  const std::string options = "--seeds 0..7999999 --soft 2 --csv";
  const std::string second = fresh.path + "/share-2.csv";
  const Outcome killed =
      run_shell("FAVORIS_CENSUS_IMPL=model-generic " + census() + options +
                " --share 2/4 --threads 1 --no-progress -o " +
                shell_quoted(second) + " & sleep 0.5; kill -TERM $!; wait $!");
  EXPECT_EQ(killed.status, 143) << killed.err;
  EXPECT_EQ(favoris_test::folder_names(fresh.path).size(), 0u);
  std::vector<std::string> files;
  for (const int i : {1, 3, 4}) {
    files.push_back(fresh.path + "/share-" + std::to_string(i) + ".csv");
    make(options + " --share " + std::to_string(i) + "/4", files.back());
  }
  expect_one_error_line(run_shell(merge(files)), 2,
                        "no file counts seeds 2000000..3999999 (share 2 of 4)");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  bool windows = false;
  if (!favoris_test::split_command_lines(argc, argv, &windows, {&g_census},
                                         1)) {
    std::fprintf(stderr, "usage: %s CENSUS [WORD...]\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
