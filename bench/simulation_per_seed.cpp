// The straightforward census, to measure the real one against: one whole
// run of the simulation per seed, report and all, for the seeds FIRST to
// LAST, with its standard output sent wherever the caller sends it.
//   favoris_simulation_per_seed FIRST LAST > /dev/null
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "src/gros_tableau.h"
#include "src/random.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FIRST LAST\n", argv[0]);
    return 2;
  }
  const unsigned long first = std::strtoul(argv[1], nullptr, 10);
  const unsigned long last = std::strtoul(argv[2], nullptr, 10);
  for (unsigned long s = first; s <= last; s++) {
    favoris::srand(static_cast<std::uint32_t>(s));
    auto t = std::make_unique<favoris::gros_tableau>();
    t->test();
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
