// The straightforward census of the model with switches, to measure the
// real one against: one whole run of the model per seed, every table
// filled and the count worked out, for the seeds FIRST to LAST.
//   favoris_model_per_seed N K H P FIRST LAST
// Prints the sum of the counts, so that the runs cannot be left out.
#include <cstdio>
#include <cstdlib>

#include "modele/modele.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s N K H P FIRST LAST\n", argv[0]);
    return 2;
  }
  favoris_modele::Reglages r;
  r.individus = std::atoi(argv[1]);
  r.souples = std::atoi(argv[2]);
  r.durs = std::atoi(argv[3]);
  r.acceptees = std::atoi(argv[4]);
  r.favoris = r.individus < 30 ? r.individus : 30;
  if (!favoris_modele::valides(r)) {
    std::fprintf(stderr, "%s: switches out of range\n", argv[0]);
    return 2;
  }
  const unsigned long first = std::strtoul(argv[5], nullptr, 10);
  const unsigned long last = std::strtoul(argv[6], nullptr, 10);
  unsigned long long somme = 0;
  for (unsigned long s = first; s <= last; s++)
    somme += static_cast<unsigned long long>(
        favoris_modele::Population(r, static_cast<std::uint32_t>(s))
            .reciproques(0));
  std::printf("%llu\n", somme);
  return 0;
}
