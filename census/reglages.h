// The switches of the model, as favoris-census's options give them, read
// strictly and checked against the ranges of commun/interrupteurs.h: one
// value each for a report, one or more for a census.
#ifndef FAVORIS_CENSUS_REGLAGES_H_
#define FAVORIS_CENSUS_REGLAGES_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_census {

// The options' texts, by switch; favourites is absent when --favourites
// was not given, which means 30, or the whole population when it is
// smaller.
struct TextesReglages {
  std::array<std::string, favoris_commun::NOMBRE_INTERRUPTEURS> valeurs;
  std::optional<std::string> favourites;
  TextesReglages();  // each switch's default
};

// Reads the switches into *r. Returns "" when each is in its range and the
// table no larger than the population, else the message of bad usage,
// which names the option and its range.
std::string lire_reglages(const TextesReglages& textes,
                          favoris_modele::Reglages* r);

// One census of a command that sweeps the switches: the model, and the
// table sizes asked of it.
struct Combinaison {
  favoris_modele::Reglages reglages;  // its favoris plays no part
  std::vector<int> tailles;           // ascending
};

// Every combination of the switches' values, each switch one value, a list
// or a range as lire_valeurs reads them, in the order of the switches (the
// population outermost). Sizes are --favourites's for each, 30 or the
// population when smaller if absent, 1 to the population for "all".
// Returns "" when every value is in its range and no size above its
// population, else the message of bad usage, which names the option and
// its range.
std::string lire_combinaisons(const TextesReglages& textes,
                              std::vector<Combinaison>* combinaisons);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_REGLAGES_H_
