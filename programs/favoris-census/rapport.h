// The report of one seed, as favoris writes it, by the model with its
// switches: at the defaults, favoris's own run byte for byte.
#ifndef FAVORIS_PROGRAMS_FAVORIS_CENSUS_RAPPORT_H_
#define FAVORIS_PROGRAMS_FAVORIS_CENSUS_RAPPORT_H_

#include <cstdint>
#include <string>

#include "modele/modele.h"

namespace favoris_census {

// Writes the report of graine to standard output, in the platform's text
// mode as favoris does. Returns "" or the reason it could not be written.
// REQUIRES: favoris_modele::valides(r).
std::string ecrire_rapport(std::uint32_t graine,
                           const favoris_modele::Reglages& r);

}  // namespace favoris_census

#endif  // FAVORIS_PROGRAMS_FAVORIS_CENSUS_RAPPORT_H_
