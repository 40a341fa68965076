// Writes the report that the simulation draws for a seed given on the
// command line: how the committed example report is made.
//   favoris_report_for_seed SEED > examples/report-SEED.txt
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "src/gros_tableau.h"
#include "src/random.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED\n", argv[0]);
    return 2;
  }
  favoris::srand(
      static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  auto t = std::make_unique<favoris::gros_tableau>();
  t->test();
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
