// An individual: what others see of it (hard and soft characteristics), what
// it looks for (hard and soft preferences), and its favourites table. Soft
// values are drawn at construction, hard ones are 0, and none changes after.
#ifndef FAVORIS_INDIVIDU_H_
#define FAVORIS_INDIVIDU_H_

#include "constantes.h"
#include "tab_favoris.h"

namespace favoris {

class Car_Dures {
 public:
  int valeur;
  Car_Dures();
};

class Car_Souples {
 public:
  int i;
  float valeurs[NB_CAR_SOUPLES];  // each in [0, 1]
  Car_Souples();
};

class Pref_Dures {
 public:
  int i;
  int acceptees[NB_PREF_DURES];
  Pref_Dures();
  bool exist(int v);
};

class Pref_Souples {
 public:
  int i;
  int sens[NB_CAR_SOUPLES];  // 1 prefers high values, 0 low values
  Pref_Souples();
  // Score in [0, 1] that these preferences give cs.
  float val(Car_Souples cs);
};

class Individu {
 public:
  // Constructed in this order, which is the order of the draws.
  Car_Dures car_dures;
  Car_Souples car_souples;
  Pref_Dures pref_dures;
  Pref_Souples pref_souples;
  Tab_Favoris favoris;
};

}  // namespace favoris

#endif  // FAVORIS_INDIVIDU_H_
