// favoris-census --check, as the program reports it: one line on standard
// output when every count agrees, else the first difference, one line on
// standard error.
#ifndef FAVORIS_PROGRAMS_FAVORIS_CENSUS_VERDICT_H_
#define FAVORIS_PROGRAMS_FAVORIS_CENSUS_VERDICT_H_

#include <vector>

#include "census/decideur.h"
#include "census/fils.h"
#include "census/graines.h"
#include "census/progression.h"

namespace favoris_census {

// The check of decideur over g at the sizes tailles. Returns the exit
// status: 0, 1 when the line could not be written, 3 for a difference,
// echec_d_arret()'s when stopped.
int verdict(const Decideur& decideur, const Graines& g,
            const std::vector<int>& tailles, int threads, const Suivi& suivi,
            Progression* progression);

}  // namespace favoris_census

#endif  // FAVORIS_PROGRAMS_FAVORIS_CENSUS_VERDICT_H_
