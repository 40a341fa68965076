// The whole population, by value, and the matching between individuals. An
// individual's identifier is its position in individus.
#ifndef FAVORIS_GROS_TABLEAU_H_
#define FAVORIS_GROS_TABLEAU_H_

#include "constantes.h"
#include "individu.h"

namespace favoris {

class gros_tableau {
 public:
  int i;  // loop index of the operations below
  // Constructed, and so drawn, in identifier order.
  Individu individus[NB_INDIVIDUS];

  gros_tableau();

  // REQUIRES: every identifier passed below is in 0..NB_INDIVIDUS - 1.
  // Each accepts the other's hard characteristic.
  bool compatible(int a, int b);
  // Score that a gives b (not symmetric).
  float valeur1(int a, int b);
  // Offers every compatible individual, a included, to a's table in
  // identifier order, prints the table, then "a a " with no line feed.
  void liste_fav1(int a);
  void liste_fav_all();
  // Prints the table of the favourite at each position of a's table and
  // returns how many of those tables hold a.
  int fav_reciproque(int a);
  // The run: every table, then the examination of individual 0.
  void test();
};

}  // namespace favoris

#endif  // FAVORIS_GROS_TABLEAU_H_
