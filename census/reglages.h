// The switches of the model, as favoris-census's options give them: one
// value each, read strictly and checked against its range.
#ifndef FAVORIS_CENSUS_REGLAGES_H_
#define FAVORIS_CENSUS_REGLAGES_H_

#include <optional>
#include <string>

#include "modele/modele.h"

namespace favoris_census {

// The options' texts; favourites is absent when --favourites was not
// given, which means 30, or the whole population when it is smaller.
struct TextesReglages {
  std::string population = "100", soft = "1", hard = "1", accepted = "1";
  std::optional<std::string> favourites;
};

// Reads the switches into *r. Returns "" when each is in its range and the
// table no larger than the population, else the message of bad usage,
// which names the option and its range.
std::string lire_reglages(const TextesReglages& textes,
                          favoris_modele::Reglages* r);

// Whether r is the model of favoris itself.
bool par_defaut(const favoris_modele::Reglages& r);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_REGLAGES_H_
