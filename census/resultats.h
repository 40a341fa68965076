// The census written out: CSV rows for programs, a table for people. Only
// integers are formatted, and a sample's intervals are rounded to integers
// first, from doubles that every platform computes alike (IEEE operations
// and sqrt, each rounded once, in one order), so the bytes are the same on
// every platform.
#ifndef FAVORIS_CENSUS_RESULTATS_H_
#define FAVORIS_CENSUS_RESULTATS_H_

#include <string>
#include <vector>

#include "census/decideur.h"
#include "census/graines.h"
#include "commun/recensement_csv.h"
#include "modele/modele.h"

namespace favoris_census {

// What the rows of a census of r over g say it was made with.
favoris_commun::Provenance provenance(const favoris_modele::Reglages& r,
                                      favoris_commun::Mesure mesure,
                                      const Graines& g);

// The rows of d in form forme, without the header (recensement_csv.h).
std::string en_csv(favoris_commun::Forme forme, const Decompte& d,
                   const favoris_commun::Provenance& p);

// For each size asked: every count with its populations and share (and a
// sample's 95% interval), then the total, the mean (and a sample's
// interval) and the median; under a line that names the model and the
// count, but for favoris's own census.
std::string en_tableau(
    favoris_commun::Forme forme, const std::vector<int>& tailles,
    const std::vector<favoris_commun::Distribution>& distributions,
    const favoris_commun::Provenance& p);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RESULTATS_H_
