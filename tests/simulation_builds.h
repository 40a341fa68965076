// The simulation built with other sizes, many in one test program: each
// build's names are moved to a namespace of its own (its build defines
// favoris as another name), and it enters itself here when the program
// starts.
#ifndef FAVORIS_TESTS_SIMULATION_BUILDS_H_
#define FAVORIS_TESTS_SIMULATION_BUILDS_H_

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace favoris_test {

struct Simulation {
  // The count of the run seeded with seed, by the simulation's own
  // operations in the order its run makes them, without the printing.
  int (*count)(std::uint32_t seed);
  // The count that the whole run prints last, read from what it printed.
  int (*printed)(std::uint32_t seed);
  // What the whole run prints.
  std::string (*report)(std::uint32_t seed);
  // The count with placeholders left out: individual 0's favourites of a
  // score above 0.0 that hold 0 with a score above 0.0.
  int (*real_count)(std::uint32_t seed);
};

// The sizes a build was made with.
struct Sizes {
  int individuals, favourites, soft, accepted;
  bool operator<(const Sizes& o) const {
    return std::tie(individuals, favourites, soft, accepted) <
           std::tie(o.individuals, o.favourites, o.soft, o.accepted);
  }
};

// Returns true, so that a build can enter itself from a static's value.
bool enter_simulation(const Sizes& sizes, Simulation s);

// The builds in this program with 100 individuals, one soft
// characteristic and one accepted hard value, by table size.
const std::map<int, Simulation>& simulations();

// Every build in this program.
const std::map<Sizes, Simulation>& simulations_by_sizes();

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_SIMULATION_BUILDS_H_
