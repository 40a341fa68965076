// Helpers shared by the census's unit tests.
#ifndef FAVORIS_TESTS_CENSUS_SUPPORT_H_
#define FAVORIS_TESTS_CENSUS_SUPPORT_H_

#include <string>

#include "census/decompte.h"
#include "census/implementation.h"

namespace favoris_test {

// Fails the test unless both tallies hold the same sizes and, at each, the
// same populations at every count; what names the tally under test.
void expect_same_tally(const favoris_census::Decompte& got,
                       const favoris_census::Decompte& want,
                       const std::string& what);

// The implementation that the census would choose on this CPU.
const favoris_census::Implementation& best_implementation();

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_SUPPORT_H_
