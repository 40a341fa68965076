/*
 * Keeps the builds in two maps that enter_simulation fills; each is a static inside a function, so
 * it exists as soon as another file's static initializer enters a build.
 */
#include "tests/simulation_builds.h"

namespace favoris_test {

namespace {
std::map<int, Simulation>& by_table_size() {
  static std::map<int, Simulation> r;
  return r;
}
std::map<Sizes, Simulation>& by_sizes() {
  static std::map<Sizes, Simulation> r;
  return r;
}
}  // namespace

bool enter_simulation(const Sizes& sizes, Simulation s) {
  // A build entered with sizes already present replaces the earlier one.
  by_sizes()[sizes] = s;
  if (sizes.individuals == 100 && sizes.soft == 1 && sizes.accepted == 1)
    by_table_size()[sizes.favourites] = s;
  return true;
}

const std::map<int, Simulation>& simulations() { return by_table_size(); }

const std::map<Sizes, Simulation>& simulations_by_sizes() { return by_sizes(); }

}  // namespace favoris_test
