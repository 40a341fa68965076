// Sizes of the simulation, all in one place: changing one here changes the
// whole program.
#ifndef FAVORIS_CONSTANTES_H_
#define FAVORIS_CONSTANTES_H_

namespace favoris {

constexpr int NB_INDIVIDUS = 100;  // population
constexpr int NB_FAVORIS = 30;     // capacity of a favourites table
constexpr int NB_CAR_SOUPLES = 1;  // soft characteristics, and soft preferences
constexpr int NB_PREF_DURES = 1;   // hard values an individual accepts

}  // namespace favoris

#endif  // FAVORIS_CONSTANTES_H_
