#include "commun/parts.h"

namespace favoris_commun {

Bornes bornes_de_part(std::uint64_t n, std::uint64_t i, std::uint64_t n_parts) {
  // floor(k n / N) as k floor(n / N) + floor(k (n mod N) / N), where
  // k (n mod N) < N^2 <= 2^64 does not overflow.
  const auto debut = [&](std::uint64_t k) {
    return k * (n / n_parts) + k * (n % n_parts) / n_parts;
  };
  return {debut(i - 1), (i == n_parts ? n : debut(i)) - 1};
}

Ensemble positions_des_parts(std::uint64_t n, std::uint64_t n_parts,
                             const Ensemble& numeros) {
  Ensemble e;
  for (const Bornes& b : numeros)
    prolonger(&e, {bornes_de_part(n, b.premiere, n_parts).premiere,
                   bornes_de_part(n, b.derniere, n_parts).derniere});
  return e;
}

}  // namespace favoris_commun
