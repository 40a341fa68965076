// Sizes of the simulation, all in one place: changing one here changes the
// whole program.
#ifndef FAVORIS_CONSTANTES_H_
#define FAVORIS_CONSTANTES_H_

// The tests also build the simulation with other sizes; the program is
// always built with these.
#ifndef FAVORIS_NB_INDIVIDUS
#define FAVORIS_NB_INDIVIDUS 100
#endif
#ifndef FAVORIS_NB_FAVORIS
#define FAVORIS_NB_FAVORIS 30
#endif
#ifndef FAVORIS_NB_CAR_SOUPLES
#define FAVORIS_NB_CAR_SOUPLES 1
#endif
#ifndef FAVORIS_NB_PREF_DURES
#define FAVORIS_NB_PREF_DURES 1
#endif

namespace favoris {

constexpr int NB_INDIVIDUS = FAVORIS_NB_INDIVIDUS;  // population
constexpr int NB_FAVORIS = FAVORIS_NB_FAVORIS;      // a table's capacity
// Soft characteristics, and soft preferences.
constexpr int NB_CAR_SOUPLES = FAVORIS_NB_CAR_SOUPLES;
constexpr int NB_PREF_DURES = FAVORIS_NB_PREF_DURES;  // accepted hard values

static_assert(NB_FAVORIS >= 1 && NB_FAVORIS <= NB_INDIVIDUS,
              "a table holds 1 to NB_INDIVIDUS favourites");

}  // namespace favoris

#endif  // FAVORIS_CONSTANTES_H_
