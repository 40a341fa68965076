// What the tests of favoris-census's shares and merge share: the census
// they drive, as the driver's command line gives it (census_shares.cpp),
// the making of shares, the merge's command, and the check of a refusal.
#ifndef FAVORIS_TESTS_CENSUS_SHARES_H_
#define FAVORIS_TESTS_CENSUS_SHARES_H_

#include <string>
#include <vector>

#include "tests/shell.h"

namespace favoris_test {

// The file at path, byte for byte.
std::string read(const std::string& path);

// r failed with status in one line, "favoris-census: ..." holding words.
void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words);

// Runs the census with options, -o path; the test fails unless it succeeds.
void make(const std::string& options, const std::string& path);

// The files of shares 1 to n of the census of options, in folder.
std::vector<std::string> shares(const std::string& folder,
                                const std::string& options, int n);

// The merge of files, with options.
std::string merge(const std::vector<std::string>& files,
                  const std::string& options = "");

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_SHARES_H_
