// What the census asks of its machine (census/machine.h): the processors it
// may run on, at least one and no more than the machine has.
#include <gtest/gtest.h>

#include <thread>

#include "census/machine.h"

namespace {

namespace fc = favoris_census;

TEST(CensusMachine, TheCensusMayRunOnOneProcessorAtLeastAndNoMoreThanThere) {
  const int n = fc::processeurs_permis();
  EXPECT_GE(n, 1);
  const unsigned toutes = std::thread::hardware_concurrency();
  if (toutes > 0) {
    EXPECT_LE(n, static_cast<int>(toutes));
  }
}

}  // namespace
