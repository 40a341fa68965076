#include "census/noyaux/compte.h"

#include <algorithm>

#include "src/random.h"

namespace favoris_census {

static_assert(favoris::NB_CAR_SOUPLES == 1 && favoris::NB_PREF_DURES == 1,
              "the census relies on one soft characteristic and hard values "
              "that are all 0");

int compte_reference(std::uint32_t graine, int taille) {
  constexpr int N = favoris::NB_INDIVIDUS;
  // Each individual draws its soft value, then its preference.
  // The generator's own step and draw, on a state of this call's: threads
  // decide seeds side by side.
  std::uint32_t etat = graine;
  auto rand = [&etat] {
    etat = favoris::msvcrt::pas(etat);
    return static_cast<int>(favoris::msvcrt::tirage(etat));
  };
  int tirage[N], sens[N];
  for (int b = 0; b < N; b++) {
    tirage[b] = rand();
    sens[b] = rand() % 2;
  }
  // The table of each kind of preference, highest first: the candidates
  // scoring above 0.0 by key, the lower identifier first among equal keys,
  // cut to taille or filled up with placeholders.
  bool tient0[2];
  int table[2][N];
  for (int kind = 0; kind < 2; kind++) {
    auto cle = [&](int b) {
      return kind == 1 ? tirage[b] : favoris::TIRAGE_MAX - tirage[b];
    };
    int* t = table[kind];
    int n = 0;
    for (int b = 0; b < N; b++) {
      if (cle(b) > 0) t[n++] = b;
    }
    std::sort(t, t + n, [&](int x, int y) {
      return cle(x) != cle(y) ? cle(x) > cle(y) : x < y;
    });
    std::fill(t + std::min(n, taille), t + taille, 0);
    tient0[kind] = std::find(t, t + taille, 0) != t + taille;
  }
  int n = 0;
  for (int p = 0; p < taille; p++) n += tient0[sens[table[sens[0]][p]]];
  return n;
}

}  // namespace favoris_census
