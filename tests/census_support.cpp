#include "census_support.h"

#include <gtest/gtest.h>

namespace favoris_test {

namespace fc = favoris_census;

void expect_same_tally(const fc::Decompte& got, const fc::Decompte& want,
                       const std::string& what) {
  ASSERT_EQ(got.tailles, want.tailles);
  for (int f : want.tailles) {
    for (int c = 0; c <= f; c++)
      ASSERT_EQ(got.populations(f, c), want.populations(f, c))
          << what << ": size " << f << ", count " << c;
  }
}

const fc::Implementation& best_implementation() {
  std::string erreur;
  return fc::implementation_choisie(&erreur);
}

}  // namespace favoris_test
