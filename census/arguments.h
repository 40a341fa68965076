// The values of favoris-census's options, read strictly: decimal digits
// only, ranges and sizes within their bounds.
#ifndef FAVORIS_CENSUS_ARGUMENTS_H_
#define FAVORIS_CENSUS_ARGUMENTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recensement.h"

namespace favoris_census {

// A decimal number, digits only, no larger than max.
bool nombre(std::string_view texte, std::uint64_t max, std::uint64_t* n);

// "FIRST..LAST", two seeds, FIRST no larger than LAST.
bool lire_plage(const std::string& texte, Plage* plage);

// "all", or sizes from 1 to max separated by commas, given back ascending
// and without repeats.
bool lire_tailles(const std::string& texte, int max, std::vector<int>* tailles);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_ARGUMENTS_H_
