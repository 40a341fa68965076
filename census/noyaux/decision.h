// What decides a seed on the fast path, and why it is exact.
//
// compte.h shows that the tables of a seed come in two kinds, one for each
// preference: the candidates ranked by a key, the draw for a preference for
// high values and TIRAGE_MAX minus the draw for low ones, the higher key
// first and the lower identifier first among equal keys; a key of 0 (a score
// of 0.0) never enters. Take individual 0's preference as "its kind" and
// count, over the candidates, by their key in its kind:
//   rs: keys above 0's. Individual 0 wins every tie, so it ranks at rs in
//       the table of its kind, which at size F holds it iff F > rs (if 0's
//       own key is 0, rs is every candidate with a positive key, and F > rs
//       is exactly when that table ends in placeholders, identifier 0).
//   ro: keys below 0's. These are the keys above 0's in the other kind, so
//       the table of the other kind holds 0 iff F > ro, in the same way.
//   m:  keys above 0. Individual 0's table holds the k = min(F, m) best of
//       them, then F - k placeholders.
// A placeholder in 0's table sends to 0 itself, whose table then ends in
// placeholders and so holds 0: it counts. An entry f counts iff the table of
// f's kind holds 0. With n the entries among those k that share 0's
// preference:
//   count(F) = (F - k) + [F > rs] n + [F > ro] (k - n),
// which is 0 for every F <= min(rs, ro) and F for every F > max(rs, ro).
//
// A seed is therefore decided by rs, ro, m and, in the order of 0's ranking,
// which candidates share 0's preference. The kernels below work that out for
// W consecutive seeds at once, one to a vector lane (W = 8, 16 or 32 lanes of
// 16 bits, as the instruction set has room):
//  - the state after t draws is A_t s + C_t modulo 2^32 for seed s (the
//    generator's step composed t times), so the next block of seeds is one
//    addition a draw;
//  - for every size at once, the candidates are sorted by key and "same" by
//    Batcher's odd-even merge network, the same compare-exchanges for every
//    lane, and the "same" bits read off in that order. Among equal keys that
//    sort puts "same" first, where the ranking puts the lower identifier
//    first: a lane with equal keys has the bits of each run of them put back
//    in identifier order (one seed in seven);
//  - for one or two sizes, no sort: the key at rank k - 1 is found bit by
//    bit, by counting the keys at least as high, and n counted above it; if
//    only some of the keys equal to it are in, the lower identifiers are.
#ifndef FAVORIS_CENSUS_NOYAUX_DECISION_H_
#define FAVORIS_CENSUS_NOYAUX_DECISION_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "comptage.h"

namespace favoris_census {

struct Graine {
  int rs, ro, m;
  std::uint64_t memes[2];  // bit p: the candidate at rank p shares 0's kind
};

inline int prefixe(const Graine& g, int k) {  // set bits among the first k
  auto bas = [](std::uint64_t mot, int n) {
    return n >= 64 ? mot : mot & ((std::uint64_t{1} << n) - 1);
  };
  int n = __builtin_popcountll(bas(g.memes[0], k));
  if (k > 64) n += __builtin_popcountll(bas(g.memes[1], k - 64));
  return n;
}

inline int compte(const Graine& g, int f) {
  const int k = std::min(f, g.m);
  const int n = prefixe(g, k);
  return (f - k) + (f > g.rs ? n : 0) + (f > g.ro ? k - n : 0);
}

inline int bit_de(const std::uint64_t mots[2], int p) {
  return static_cast<int>((mots[p / 64] >> (p % 64)) & 1);
}

inline int bit(const Graine& g, int p) { return bit_de(g.memes, p); }

// Where compter() puts a seed's counts: sizes at and below bas (count 0),
// sizes above haut (count = size), and each size asked in between.
struct AuDecompte {  // the tally
  Comptage* d;
  void nuls(int bas) { d->nuls_jusqua[bas]++; }
  void pleins(int haut) { d->pleins_des[haut + 1]++; }
  void un(std::size_t, int f, int c) { d->cases[f][c]++; }
};
struct ParTaille {  // the counts themselves, one for each size asked
  const Comptage& d;
  std::uint8_t* comptes;
  void nuls(int bas) {
    for (int i = 0; i < d.suivante[bas]; i++) comptes[i] = 0;
  }
  void pleins(int haut) {
    for (auto i = static_cast<std::size_t>(d.suivante[haut]);
         i < d.tailles.size(); i++)
      comptes[i] = static_cast<std::uint8_t>(d.tailles[i]);
  }
  void un(std::size_t i, int, int c) {
    comptes[i] = static_cast<std::uint8_t>(c);
  }
};

template <typename Puits>
inline void compter(const Graine& g, const Comptage& d, Puits* puits) {
  const int bas = std::min(g.rs, g.ro);
  const int haut = std::max(g.rs, g.ro);
  puits->nuls(bas);
  puits->pleins(haut);
  const std::size_t fin = d.tailles.size();
  auto i = static_cast<std::size_t>(d.suivante[bas]);
  if (i == fin || d.tailles[i] > haut) return;
  int f = d.tailles[i];
  int c = compte(g, f);
  puits->un(i, f, c);
  // From one size to the next inside (bas, haut], the count moves by the
  // candidate that enters 0's table (rank f), or by a placeholder.
  for (i++; i < fin && d.tailles[i] <= haut; i++) {
    if (d.tailles[i] == f + 1) {
      c += f >= g.m ? 1 : g.rs < g.ro ? bit(g, f) : 1 - bit(g, f);
      f++;
    } else {
      f = d.tailles[i];
      c = compte(g, f);
    }
    puits->un(i, f, c);
  }
}

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_DECISION_H_
