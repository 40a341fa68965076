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
  // evicted position 0.
  for (i = 0; i < NB_FAVORIS - 1 && s > score[i + 1]; i++) {
    score[i] = score[i + 1];
    num[i] = num[i + 1];
  }
  score[i] = s;
  num[i] = id;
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
