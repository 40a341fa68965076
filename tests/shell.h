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

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_SHELL_H_
