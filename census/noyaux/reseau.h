// What every kernel computes before it runs, at compile time: the jumps of
// the generator from a seed to each of its draws, and the compare-exchanges
// of the sorting network. Data alone, shared by the kernels of every
// instruction set.
#ifndef FAVORIS_CENSUS_NOYAUX_RESEAU_H_
#define FAVORIS_CENSUS_NOYAUX_RESEAU_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "src/constantes.h"
#include "src/random.h"

namespace favoris_census::reseau {

constexpr int N = favoris::NB_INDIVIDUS;
static_assert(N <= 128, "ranks are kept in 128 bits");

// ---- The draws, and the network that sorts them.

constexpr int TIRAGES = 2 * N;  // a soft value, then a preference

// The jumps of the defaults' kernel to each draw of a population, fixed at
// compile time (the model's rows of jumps are tirages_modele.h's Sauts).
struct SautsDuNoyau {
  std::uint32_t a[TIRAGES], c[TIRAGES];  // t + 1 draws: a[t] * seed + c[t]
};

constexpr SautsDuNoyau calculer_sauts() {
  SautsDuNoyau s{};
  favoris::msvcrt::Marche m;
  for (int t = 0; t < TIRAGES; t++) {
    m.avancer();
    s.c[t] = m.c();
    s.a[t] = m.a();
  }
  return s;
}
constexpr SautsDuNoyau SAUTS = calculer_sauts();

// ---- Batcher's odd-even merge sort of 128, without the compare-exchanges
// that reach past N: the padding would hold the smallest integers, which no
// compare-exchange moves above a real one.

constexpr int P2 = 128;

template <typename F>
constexpr void pour_chaque_comparaison(F&& f) {
  for (int p = 1; p < P2; p *= 2) {
    for (int k = p; k >= 1; k /= 2) {
      for (int j = k % p; j + k < P2; j += 2 * k) {
        for (int i = 0; i < k && i + j + k < P2; i++) {
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < N)
            f(i + j, i + j + k);
        }
      }
    }
  }
}

constexpr int nombre_comparaisons() {
  int n = 0;
  pour_chaque_comparaison([&n](int, int) { n++; });
  return n;
}

using Reseau = std::array<std::pair<std::uint8_t, std::uint8_t>,
                          static_cast<std::size_t>(nombre_comparaisons())>;

constexpr Reseau construire_reseau() {
  Reseau r{};
  std::size_t n = 0;
  pour_chaque_comparaison([&](int haut, int bas) {
    r[n].first = static_cast<std::uint8_t>(haut);
    r[n].second = static_cast<std::uint8_t>(bas);
    n++;
  });
  return r;
}
constexpr Reseau RESEAU = construire_reseau();

}  // namespace favoris_census::reseau

#endif  // FAVORIS_CENSUS_NOYAUX_RESEAU_H_
