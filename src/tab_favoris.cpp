#include "tab_favoris.h"

#include <cstdio>

namespace favoris {

Tab_Favoris::Tab_Favoris() {
  for (i = 0; i < NB_FAVORIS; i++) {
    num[i] = 0;
    score[i] = 0.0f;
  }
}

void Tab_Favoris::add(int id, float s) {
  if (!(s > score[0])) return;
  // Slide every entry scoring strictly below s down one place, over the
  // evicted position 0. The slide runs on a local index, stored in i when it
  // ends: num[] might alias i, so a loop on i itself pays a store per step,
  // and this loop is the costliest of the run after printf.
  int k = 0;
  for (; k < NB_FAVORIS - 1 && s > score[k + 1]; k++) {
    score[k] = score[k + 1];
    num[k] = num[k + 1];
  }
  score[k] = s;
  num[k] = id;
  i = k;
}

bool Tab_Favoris::exist(int id) {
  for (i = 0; i < NB_FAVORIS; i++) {
    if (num[i] == id) return true;
  }
  return false;
}

void Tab_Favoris::print() {
  std::putchar('\n');
  for (i = 0; i < NB_FAVORIS; i++) {
    // \260 is the single byte 0xB0, the degree sign in ISO 8859-1.
    std::printf("favori n\260 %d, %d : %f \n", i, num[i],
                static_cast<double>(score[i]));
  }
}

}  // namespace favoris
