// favoris-census's merge refuses the files that do not fit together or
// that hold too little, naming them, wherever they stand among the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/census_shares.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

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

}  // namespace
}  // namespace favoris_test
