/*
 * Keeps the builds by table size in a function's static, made on first use, so static initializers
 * can enter them.
 */
#include "simulations.h"

namespace favoris_test {

namespace {
std::map<int, Simulation>& registry() {
  static std::map<int, Simulation> r;
  return r;
}
}  // namespace

bool enter_simulation(int size, Simulation s) {
  registry()[size] = s;
  return true;
}

const std::map<int, Simulation>& simulations() { return registry(); }

}  // namespace favoris_test
