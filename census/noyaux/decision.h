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
// which candidates share 0's preference. The kernels (noyau.h) work that out
// for W consecutive seeds at once, one to a vector lane (W = 8, 16 or 32 lanes
// of 16 bits, as the instruction set has room):
//  - the state after t draws is A_t s + C_t modulo 2^32 for seed s (the
//    generator's step composed t times), so each draw of a block is one
//    multiplication and one addition, whatever came before;
//  - for every size at once, the candidates are sorted by key and "same" by
//    Batcher's odd-even merge network, the same compare-exchanges for every
//    lane, and the "same" bits read off in that order. Among equal keys that
//    sort puts "same" first, where the ranking puts the lower identifier
//    first: a lane with equal keys has the bits of each run of them put back
//    in identifier order (one seed in seven). Then the sizes are walked from
//    1 up, all lanes at once: at size f rank f - 1 enters, n gains its bit
//    if f <= m (the ranks from m on hold keys of 0, which never enter), and
//    count(f) is the formula above with k = min(f, m), at every size. The
//    tally needs no count outside (min(rs, ro), max(rs, ro)]: the sizes at
//    and below are 0, those above are the size, each seed kept there by its
//    two bounds alone;
//  - for one or two sizes, no sort: the key at rank k - 1 is found bit by
//    bit, by counting the keys at least as high, and n counted above it; if
//    only some of the keys equal to it are in, the lower identifiers are.
//    The key tried at bit 2^b has the bits found above b, 1 at b and 0
//    below. For b >= 7 it is a multiple of 2^7, so a key is at least it iff
//    key >> 7 (0 to 255) is at least its >> 7: those eight passes compare
//    the keys' top bytes, two candidates to a 16-bit lane, as signed bytes
//    less 128 (whose order is that of 0 to 255), each byte's sum of at most
//    N / 2 fitting a byte. Below bit 7 the key tried is T7 + e, T7 the bits
//    found so far and e in 1 to 127, so a key is at least it iff key - T7
//    is at least e, and key - T7 brought into 0 to 127 (below 0 to 0, above
//    127 to 127) keeps that: those seven passes compare bytes too, two
//    candidates to a lane. The counts are sums of 0 and 1, exact in any
//    order, so they are made in five sums side by side.
#ifndef FAVORIS_CENSUS_NOYAUX_DECISION_H_
#define FAVORIS_CENSUS_NOYAUX_DECISION_H_

#include <cstdint>

namespace favoris_census {

inline int bit_de(const std::uint64_t mots[2], int p) {
  return static_cast<int>((mots[p / 64] >> (p % 64)) & 1);
}

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_DECISION_H_
