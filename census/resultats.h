// The census written out: CSV rows for programs, a table for people. Only
// integers are formatted, and a sample's intervals are rounded to integers
// first, from doubles that every platform computes alike (IEEE operations
// and sqrt, each rounded once, in one order), so the bytes are the same on
// every platform.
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
// populations", the seeds as FIRST..LAST. A sample's rows say its size and
// sampling seed after the seeds, "sample,sample_seed", and end with each
// count's share and its 95% interval, "share,share_low,share_high", and
// the size's mean and its interval, "mean,mean_low,mean_high". Then the
// same as a table, under a line that names the model and the count.
std::string en_csv(const DecompteModele& d, const favoris_modele::Reglages& r,
                   Mesure mesure, const Graines& graines);
std::string en_tableau(const DecompteModele& d,
                       const favoris_modele::Reglages& r, Mesure mesure,
                       const Graines& graines);

// The mean count in millionths, rounded to nearest, and the median (the
// lowest count that at least half the populations reach or stay under).
std::uint64_t moyenne_millioniemes(const Decompte& d, int taille);
int mediane(const Decompte& d, int taille);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RESULTATS_H_
