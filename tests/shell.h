// Running commands through the shell, for the end-to-end tests, which drive
// the programs as a user would. POSIX only: these tests run on the build
// machine, whatever the programs' platform. Their folders are support.h's.
#ifndef FAVORIS_TESTS_SHELL_H_
#define FAVORIS_TESTS_SHELL_H_

#include <string>
#include <vector>

#include "tests/support.h"

namespace favoris_test {

std::string shell_quoted(const std::string& word);
// The words quoted, each followed by a space.
std::string command_line(const std::vector<std::string>& words);
// Whether words run their program under qemu-user, whose own reservations
// of address space a limit on virtual memory, and a peak, count.
bool under_qemu(const std::vector<std::string>& words);

struct Outcome {
  int status = -1;  // exit status, or -1 when killed by a signal
  std::string out, err;
};

// Runs command with sh under a time limit (status 124 when it is reached),
// capturing its standard output and error unless it sends them elsewhere.
Outcome run_shell(const std::string& command);

// Splits an end-to-end driver's arguments, after GoogleTest's own flags:
// [--windows] WORD... [-- WORD...]..., the words before the first "--" into
// *parts[0], those after it into *parts[1], and so on. Returns whether the
// first `required` parts got words.
bool split_command_lines(int argc, char** argv, bool* windows,
                         const std::vector<std::vector<std::string>*>& parts,
                         std::size_t required);

// An end-to-end driver's main: GoogleTest's own flags, then the commands
// split as split_command_lines splits them; without the required ones,
// "usage: DRIVER " and usage, and status 2.
int run_end_to_end(int argc, char** argv, bool* windows,
                   const std::vector<std::vector<std::string>*>& parts,
                   std::size_t required, const char* usage);

// The main of a driver of favoris and two programs, whose command line is
// "[--windows] FAVORIS [WORD...] -- SECOND [WORD...] [-- THIRD [WORD...]]",
// the programs named in usage as second_name and third_name.
int run_on_favoris_and(int argc, char** argv, std::vector<std::string>* second,
                       const char* second_name, std::vector<std::string>* third,
                       const char* third_name);

// The words of favoris and of favoris-census for the drivers that run
// them (empty unless given), and whether the programs are Windows ones, run
// under Wine; each command as the start of a shell line.
extern std::vector<std::string> g_favoris, g_census;
extern bool g_windows;
std::string favoris();
std::string census();

// A signal that stops program, the shell's status for it, and the one
// line program writes: Ctrl-C, SIGTERM and SIGHUP.
struct Arret {
  std::string signal;
  int status;
  std::string line;
};
std::vector<Arret> arrets(const std::string& program);

// Expects r to be program's refusal of status: one line, "program: ...",
// holding words.
void expect_refusal(const std::string& program, const Outcome& r, int status,
                    const std::string& words);

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_SHELL_H_
