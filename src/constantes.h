// Sizes of the simulation, all in one place: changing one here changes the
// whole program.
#ifndef FAVORIS_CONSTANTES_H_
#define FAVORIS_CONSTANTES_H_

namespace favoris {

constexpr int NB_INDIVIDUS = 100;  // population
// The tests also build the simulation with other table sizes; the program
// is always built with 30.
#ifndef FAVORIS_NB_FAVORIS
#define FAVORIS_NB_FAVORIS 30
#endif
constexpr int NB_FAVORIS =
    FAVORIS_NB_FAVORIS;            // capacity of a favourites table
constexpr int NB_CAR_SOUPLES = 1;  // soft characteristics, and soft preferences
constexpr int NB_PREF_DURES = 1;   // hard values an individual accepts

static_assert(NB_FAVORIS >= 1 && NB_FAVORIS <= NB_INDIVIDUS,
              "a table holds 1 to NB_INDIVIDUS favourites");

}  // namespace favoris

#endif  // FAVORIS_CONSTANTES_H_
