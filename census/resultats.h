// The census written out: CSV rows for programs, a table for people. Only
// integers are formatted, so the bytes are the same on every platform.
#ifndef FAVORIS_CENSUS_RESULTATS_H_
#define FAVORIS_CENSUS_RESULTATS_H_

#include <cstdint>
#include <string>

#include "decompte.h"
#include "recensement.h"
#include "recensement_modele.h"

namespace favoris_census {

// "favourites,count,populations", then one row for every count from 0 to F
// of every size F asked, in ascending order of both.
std::string en_csv(const Decompte& d);

// For each size asked: every count with its populations and share, then
// the total, the mean and the median.
std::string en_tableau(const Decompte& d, const Plage& plage);

// A census of the model with switches, whose rows say with what it was
// made: "population,soft,hard,accepted,measure,seeds,favourites,count,
// populations", the seeds as FIRST..LAST; then the same as a table, under a
// line that names the model and the count.
std::string en_csv(const DecompteModele& d, const favoris_modele::Reglages& r,
                   Mesure mesure, const Plage& plage);
std::string en_tableau(const DecompteModele& d,
                       const favoris_modele::Reglages& r, Mesure mesure,
                       const Plage& plage);

// The mean count in millionths, rounded to nearest, and the median (the
// lowest count that at least half the populations reach or stay under).
std::uint64_t moyenne_millioniemes(const Decompte& d, int taille);
int mediane(const Decompte& d, int taille);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RESULTATS_H_
