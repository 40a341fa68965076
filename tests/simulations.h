// The simulation built with other table sizes, many in one test program:
// each build's names are moved to a namespace of its own (its build defines
// favoris as another name), and it enters itself here when the program
// starts.
#ifndef FAVORIS_TESTS_SIMULATIONS_H_
#define FAVORIS_TESTS_SIMULATIONS_H_

#include <cstdint>
#include <map>

namespace favoris_test {

struct Simulation {
  // The count of the run seeded with seed, by the simulation's own
  // operations in the order its run makes them, without the printing.
  int (*count)(std::uint32_t seed);
  // The count that the whole run prints last, read from what it printed.
  int (*printed)(std::uint32_t seed);
};

// Returns true, so that a build can enter itself from a static's value.
bool enter_simulation(int size, Simulation s);

// Every build in this program, by table size.
const std::map<int, Simulation>& simulations();

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_SIMULATIONS_H_
