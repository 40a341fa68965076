/*
 * Fills each individual's favourites table from those compatible with it, then counts how many of
 * individual 0's favourites hold 0 in return; the count reads other individuals' tables, so all
 * must be filled first.
 */
#include "gros_tableau.h"

#include <cstdio>

namespace favoris {

gros_tableau::gros_tableau() : i(0) {}

bool gros_tableau::compatible(int a, int b) {
  return individus[a].pref_dures.exist(individus[b].car_dures.valeur) &&
         individus[b].pref_dures.exist(individus[a].car_dures.valeur);
}

float gros_tableau::valeur1(int a, int b) {
  return individus[a].pref_souples.val(individus[b].car_souples);
}

void gros_tableau::liste_fav1(int a) {
  for (i = 0; i < NB_INDIVIDUS; i++) {
    if (compatible(a, i)) individus[a].favoris.add(i, valeur1(a, i));
  }
  individus[a].favoris.print();
  std::printf("%d a ", a);
}

void gros_tableau::liste_fav_all() {
  // liste_fav1 loops on i, so this loop cannot.
  for (int a = 0; a < NB_INDIVIDUS; a++) liste_fav1(a);
}

int gros_tableau::fav_reciproque(int a) {
  int n = 0;
  for (i = 0; i < NB_FAVORIS; i++) {
    // A placeholder left in a's table has identifier 0, so individual 0's table is printed and
    // tested once for each.
    Tab_Favoris& tab = individus[individus[a].favoris.num[i]].favoris;
    tab.print();
    if (tab.exist(a)) n++;
  }
  return n;
}

void gros_tableau::test() {
  liste_fav_all();
  const int n = fav_reciproque(0);
  std::printf("\n\n%d\n", n);
}

}  // namespace favoris
