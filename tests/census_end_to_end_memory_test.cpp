// favoris-census's time and memory: what a setting costs, and the memory
// that a sample's list and a sweep take, and running out of it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/census_end_to_end.h"
#include "tests/shell.h"

namespace favoris_test {
namespace {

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

}  // namespace
}  // namespace favoris_test
