// What the end-to-end tests of favoris-plot share: the programs they drive,
// as the driver's command line gives them (plot_end_to_end.cpp), the
// check of a refusal in one line and of a picture that others can draw.
#ifndef FAVORIS_TESTS_PLOT_END_TO_END_H_
#define FAVORIS_TESTS_PLOT_END_TO_END_H_

#include <string>
#include <vector>

#include "tests/shell.h"

namespace favoris_test {

// The words of favoris-plot, and the command as the start of a shell
// line; those of favoris and favoris-census (empty unless given) are
// shell.h's.
extern std::vector<std::string> g_plot;
std::string plot();

// The committed example name.
std::string example(const std::string& name);

// r failed with status in one line, "favoris-plot: ..." holding words.
void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words);

// A picture that a real XML parser takes and a real renderer draws.
void expect_drawable(const std::string& svg, const std::string& name);

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_PLOT_END_TO_END_H_
