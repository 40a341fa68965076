// What the end-to-end tests of favoris-census share: the programs they
// drive, as the driver's command line gives them (census_end_to_end.cpp),
// and the check of a refusal in one line.
#ifndef FAVORIS_TESTS_CENSUS_END_TO_END_H_
#define FAVORIS_TESTS_CENSUS_END_TO_END_H_

#include <string>
#include <vector>

#include "tests/shell.h"

namespace favoris_test {

// The words of the build machine's own favoris-census (empty unless
// given); those of favoris and favoris-census are shell.h's.
extern std::vector<std::string> g_native;

// Whether favoris-census runs under qemu-user.
bool under_qemu();

// text without any CR.
std::string without_cr(std::string text);

// r failed with status in one line, "favoris-census: ..." holding words.
void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words);

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_END_TO_END_H_
