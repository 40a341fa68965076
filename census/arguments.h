// The values of favoris-census's options, read strictly: decimal digits
// only, ranges and sizes within their bounds.
#ifndef FAVORIS_CENSUS_ARGUMENTS_H_
#define FAVORIS_CENSUS_ARGUMENTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "census/graines.h"

namespace favoris_census {

// A decimal number, digits only, no larger than max.
bool nombre(std::string_view texte, std::uint64_t max, std::uint64_t* n);

// "FIRST..LAST", two seeds, FIRST no larger than LAST.
bool lire_plage(const std::string& texte, Plage* plage);

// Values from min to max, each alone or a range A..B, separated by commas:
// "3", "1,2,4", "1..8", "1..3,8". Given back ascending and without repeats.
bool lire_valeurs(const std::string& texte, int min, int max,
                  std::vector<int>* valeurs);

// "all", or sizes from 1 to max as lire_valeurs reads them.
bool lire_tailles(const std::string& texte, int max, std::vector<int>* tailles);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_ARGUMENTS_H_
