/*
 * Works out one seed's count the plain way: draws everyone, builds one sorted table per kind of
 * preference, then counts the entries of individual 0's table whose own table holds 0. Individuals
 * with the same preference share a table, so two tables stand for all N.
 */
#include "compte.h"

#include <algorithm>
#include <vector>

#include "random.h"

namespace favoris_census {

static_assert(favoris::NB_CAR_SOUPLES == 1 && favoris::NB_PREF_DURES == 1,
              "the census relies on one soft characteristic and hard values "
              "that are all 0");

int compte_reference(std::uint32_t graine, int taille) {
  constexpr int N = favoris::NB_INDIVIDUS;
  // Each individual draws its soft value, then its preference.
  int tirage[N], sens[N];
  favoris::msvcrt::srand(graine);
  for (int b = 0; b < N; b++) {
    tirage[b] = favoris::msvcrt::rand();
    sens[b] = favoris::msvcrt::rand() % 2;
  }
  // The table of each kind of preference, highest first.
  std::vector<int> tables[2];
  for (int kind = 0; kind < 2; kind++) {
    auto cle = [&](int b) {
      return kind == 1 ? tirage[b] : favoris::TIRAGE_MAX - tirage[b];
    };
    std::vector<int>& t = tables[kind];
    for (int b = 0; b < N; b++) {
      if (cle(b) > 0) t.push_back(b);
    }
    // Stable, so equal keys keep the lower identifier first.
    std::stable_sort(t.begin(), t.end(),
                     [&](int x, int y) { return cle(x) > cle(y); });
    t.resize(static_cast<std::size_t>(taille), 0);  // cut, or placeholders
  }
  int n = 0;
  for (int f : tables[sens[0]]) {
    // A placeholder is identifier 0, so it looks in 0's own table.
    const std::vector<int>& sienne = tables[sens[f]];
    n += std::find(sienne.begin(), sienne.end(), 0) != sienne.end();
  }
  return n;
}

}  // namespace favoris_census
