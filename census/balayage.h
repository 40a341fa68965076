// The walk over a sweep: every combination of the switches' values that a
// census counts, one at a time, each with its table sizes.
#ifndef FAVORIS_CENSUS_BALAYAGE_H_
#define FAVORIS_CENSUS_BALAYAGE_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "modele/modele.h"

namespace favoris_census {

// One census of a command that sweeps the switches: the model, and the
// table sizes asked of it.
struct Combinaison {
  favoris_modele::Reglages reglages;  // its favoris is the largest size
  std::vector<int> tailles;           // ascending
};

// Every combination of the switches' values, in the order of the switches
// (the population outermost, the last fastest), walked one at a time and
// never listed whole. Sizes are those given for each, 30 or the
// population when smaller if none, 1 to the population for all.
struct Balayage {
  std::vector<std::vector<int>> valeurs;            // by switch, ascending
  std::optional<std::vector<int>> tailles_donnees;  // ascending
  bool toutes = false;

  std::uint64_t nombre() const;
  // REQUIRES: k < nombre().
  Combinaison combinaison(std::uint64_t k) const;
  // The sizes asked of a population of individus, ascending.
  std::vector<int> tailles(int individus) const;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_BALAYAGE_H_
