// favoris-census --check, as the program reports it: one line on standard
// output when every count agrees, else the first difference, one line on
// standard error. Each returns the exit status: 0, 1 when the line could
// not be written, 3 for a difference, 130 when stopped.
#ifndef FAVORIS_CENSUS_VERIFICATION_H_
#define FAVORIS_CENSUS_VERIFICATION_H_

#include <vector>

#include "implementation.h"
#include "modele/modele.h"
#include "recensement.h"
#include "recensement_modele.h"
#include "terminal.h"

namespace favoris_census {

// The exhaustive check of impl over plage, at every size and at the one or
// two sizes of seules.
int verifier(const Implementation& impl, const Plage& plage,
             const std::vector<int>& seules, int threads, const Suivi& suivi,
             Progression* progression);

// The check of the model's decision against whole runs over g.
int verifier_modele(const favoris_modele::Reglages& r, const Graines& g,
                    const std::vector<int>& tailles, int threads,
                    const Suivi& suivi, Progression* progression);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_VERIFICATION_H_
