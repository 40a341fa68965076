// The bounded, ranked list in which an individual keeps its NB_FAVORIS best
// candidates. It always holds NB_FAVORIS entries, by ascending score: a fresh
// table holds placeholders (identifier 0, score 0.0), and position 0, the
// lowest, is the next to be evicted.
#ifndef FAVORIS_TAB_FAVORIS_H_
#define FAVORIS_TAB_FAVORIS_H_

#include "constantes.h"

namespace favoris {

class Tab_Favoris {
 public:
  int i;  // loop index of every operation below
  int num[NB_FAVORIS];
  float score[NB_FAVORIS];

  Tab_Favoris();

  // Keeps candidate id if s beats the lowest score; among equal scores the
  // newcomer goes below the entries already there. No duplicate check.
  void add(int id, float s);
  bool exist(int id);
  // A line feed, then one line per position from 0 to NB_FAVORIS - 1.
  void print();
};

}  // namespace favoris

#endif  // FAVORIS_TAB_FAVORIS_H_
