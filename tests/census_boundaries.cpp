/*
 * Works out, for one seed, which edge cases of ranking and ties its population reaches, and the
 * table sizes that show them. boundaries_of redraws the 100 individuals, reduces them to integer
 * keys, ranks these for 0's kind and compares neighbouring ranks, without filling any table. Its
 * conditions overlap, so one seed can yield several hits.
 */
#include "tests/census_boundaries.h"

#include <algorithm>
#include <numeric>

#include "src/random.h"

namespace favoris_test {

namespace {

constexpr int N = 100;  // the population
constexpr int MAX = favoris::TIRAGE_MAX;

// Sizes from 1 to N only, without repeats.
std::vector<int> sizes(std::initializer_list<int> wanted) {
  std::vector<int> s;
  for (int f : wanted) {
    // Callers may ask for sizes out of range or repeated: rs = 0 asks for 0 and 1, and only 1 is
    // kept.
    if (f >= 1 && f <= N && std::find(s.begin(), s.end(), f) == s.end())
      s.push_back(f);
  }
  return s;
}

}  // namespace

std::vector<Hit> boundaries_of(std::uint32_t seed) {
  int draw[N], sens[N];
  std::uint32_t state = seed;
  // Two draws per individual, the value then the preference, in the order of Individu's
  // constructors with one soft characteristic. The state steps before each draw, as in
  // msvcrt::rand.
  for (int b = 0; b < N; b++) {
    state = favoris::msvcrt::pas(state);
    draw[b] = static_cast<int>(favoris::msvcrt::tirage(state));
    state = favoris::msvcrt::pas(state);
    sens[b] = static_cast<int>(favoris::msvcrt::tirage(state)) % 2;
  }
  // Keys in 0's kind; the other kind's are MAX minus these.
  int key[N];
  // A larger key is a better score for 0: a draw of 100 gives key 100 if 0 prefers high values,
  // 32667 if low.
  for (int b = 0; b < N; b++) key[b] = sens[0] == 1 ? draw[b] : MAX - draw[b];
  int order[N];
  std::iota(order, order + N, 0);
  // Equal keys go by identifier because Tab_Favoris places a newcomer below its equals; this also
  // leaves std::sort, which is not stable, a single possible result.
  std::sort(order, order + N, [&](int x, int y) {
    return key[x] != key[y] ? key[x] > key[y] : x < y;
  });
  int k[N];  // keys by rank of 0's ranking
  for (int p = 0; p < N; p++) k[p] = key[order[p]];
  int rs = 0, ro = 0, m = 0, ties0 = 0, zeros = 0, zeros_other = 0;
  // rs and ro become 0's ranks in its own kind and in the other: having the lowest identifier, 0
  // precedes its equals, so only strictly better keys count. m counts the keys able to enter a
  // table, since a score of 0 never beats a placeholder.
  for (int b = 0; b < N; b++) {
    rs += key[b] > key[0];
    ro += key[b] < key[0];
    m += key[b] > 0;
    ties0 += b != 0 && key[b] == key[0];
    zeros += key[b] == 0;
    zeros_other += key[b] == MAX;
  }
  const int others = N - zeros_other;  // keys above 0 in the other kind
  const int high = std::max(rs, ro);
  // The order among equal keys can change a count only when the run holds
  // both kinds, and only at a size that the sorted bits decide, one in
  // (min(rs, ro), high] that reaches past rank p.
  auto mixed = [&](int p) {
    bool kinds[2] = {false, false};
    for (int b = 0; b < N; b++) {
      if (key[b] == k[p]) kinds[sens[b] == sens[0]] = true;
    }
    return kinds[0] && kinds[1];
  };
  // With rs = 40 and ro = 55, sizes 41 to 55 find 0 only in tables of its own kind, so a mixed run
  // matters there; rank 55 is already too far.
  auto bears = [&](int p) { return high > p && mixed(p); };
  std::vector<Hit> hits;
  auto hit = [&](Boundary b, int parameter, std::vector<int> s) {
    hits.push_back(Hit{b, parameter, std::move(s)});
  };
  // Ranks start at 0, so edge e lies between ranks e - 1 and e; reading k[e - 2] and k[e + 1]
  // requires e in 2..98.
  for (int e : kEdges) {
    if (k[e - 1] == k[e] && bears(e))
      hit(Boundary::run_crosses_edge, e, sizes({e, e + 1, high}));
    if (k[e - 2] == k[e - 1] && k[e - 1] != k[e] && bears(e - 1))
      hit(Boundary::run_ends_before_edge, e, sizes({e - 1, e, high}));
    if (k[e] == k[e + 1] && k[e - 1] != k[e] && bears(e + 1))
      hit(Boundary::run_starts_at_edge, e, sizes({e + 1, e + 2, high}));
    if (k[e - 2] == k[e - 1] && k[e - 1] == k[e] && bears(e))
      hit(Boundary::run_of_three_two_before, e, sizes({e - 1, e, e + 1, high}));
    if (k[e - 1] == k[e] && k[e] == k[e + 1] && bears(e + 1))
      hit(Boundary::run_of_three_two_after, e, sizes({e, e + 1, e + 2, high}));
  }
  if (k[0] == k[1] && bears(1)) hit(Boundary::tie_for_first, 0, sizes({1, 2}));
  if (k[N - 2] == k[N - 1])
    hit(Boundary::tie_at_last_rank, 0, sizes({99, 100}));
  for (int p = 2; p + 1 < N; p++) {
    if (k[p - 2] == k[p - 1] && k[p - 1] != k[p] && k[p] == k[p + 1] &&
        bears(p + 1) && mixed(p - 1))
      hit(Boundary::runs_side_by_side, p, sizes({p, p + 1, p + 2, high}));
  }
  // Size f keeps ranks 0 to f - 1, so this tie is split between the last kept and the first left
  // out.
  for (int f = 1; f < N; f++) {
    if (k[f - 1] == k[f] && k[f] > 0 && mixed(f) && std::min(rs, ro) < f &&
        f <= high)
      hit(Boundary::tie_at_the_cut, f, sizes({f}));
  }
  if (ties0 > 0 && key[0] > 0)
    hit(Boundary::zero_wins_a_tie_in_its_kind, rs + 1, sizes({rs, rs + 1}));
  if (ties0 > 0 && key[0] < MAX)
    hit(Boundary::zero_wins_a_tie_in_the_other, ro + 1, sizes({ro, ro + 1}));
  if (std::min(rs, ro) == 0)
    hit(Boundary::lower_rank_of_zero_is_first, 0, sizes({1, 2}));
  if (std::max(rs, ro) == N - 1)
    hit(Boundary::higher_rank_of_zero_is_last, 0, sizes({99, 100}));
  // Size m is the largest that positive keys can fill; at m + 1 a placeholder remains, and its
  // identifier is 0's own.
  if (zeros >= 1) hit(Boundary::a_key_of_zero, 0, sizes({m, m + 1, 100}));
  if (zeros >= 2) hit(Boundary::two_keys_of_zero, 0, sizes({m, m + 1, 100}));
  if (key[0] == 0)
    hit(Boundary::zero_has_a_key_of_zero, 0, sizes({m, m + 1, 100}));
  if (zeros_other >= 1)
    hit(Boundary::a_key_of_zero_in_the_other_kind, 0,
        sizes({others, others + 1, 100}));
  if (k[0] == MAX) hit(Boundary::largest_key_first, 0, sizes({1, 2}));
  if (m < high)
    hit(Boundary::placeholders_below_the_higher_rank, 0,
        sizes({m, m + 1, high}));
  if (rs == ro) hit(Boundary::ranks_of_zero_equal, 0, sizes({rs, rs + 1}));
  return hits;
}

const char* name_of(Boundary b) {
  static const char* const names[] = {
      "run_crosses_edge",
      "run_ends_before_edge",
      "run_starts_at_edge",
      "run_of_three_two_before",
      "run_of_three_two_after",
      "tie_for_first",
      "tie_at_last_rank",
      "runs_side_by_side",
      "tie_at_the_cut",
      "zero_wins_a_tie_in_its_kind",
      "zero_wins_a_tie_in_the_other",
      "lower_rank_of_zero_is_first",
      "higher_rank_of_zero_is_last",
      "a_key_of_zero",
      "two_keys_of_zero",
      "zero_has_a_key_of_zero",
      "a_key_of_zero_in_the_other_kind",
      "largest_key_first",
      "placeholders_below_the_higher_rank",
      "ranks_of_zero_equal",
  };
  // The enumerator's value is the index, so the names must stay in the enumerators' order.
  return names[static_cast<int>(b)];
}

std::vector<std::pair<Boundary, int>> every_boundary() {
  std::vector<std::pair<Boundary, int>> all;
  for (Boundary b :
       {Boundary::run_crosses_edge, Boundary::run_ends_before_edge,
        Boundary::run_starts_at_edge, Boundary::run_of_three_two_before,
        Boundary::run_of_three_two_after}) {
    for (int e : kEdges) all.emplace_back(b, e);
  }
  for (Boundary b :
       {Boundary::tie_at_the_cut, Boundary::zero_wins_a_tie_in_its_kind,
        Boundary::zero_wins_a_tie_in_the_other}) {
    // 99 is enough for the ties of 0: an equal key leaves at most 98 better ones, so rs + 1 and ro
    // + 1 stay below N.
    for (int f = 1; f < N; f++) all.emplace_back(b, f);
  }
  for (Boundary b :
       {Boundary::tie_for_first, Boundary::tie_at_last_rank,
        Boundary::runs_side_by_side, Boundary::lower_rank_of_zero_is_first,
        Boundary::higher_rank_of_zero_is_last, Boundary::a_key_of_zero,
        Boundary::two_keys_of_zero, Boundary::zero_has_a_key_of_zero,
        Boundary::a_key_of_zero_in_the_other_kind, Boundary::largest_key_first,
        Boundary::placeholders_below_the_higher_rank,
        Boundary::ranks_of_zero_equal})
    all.emplace_back(b, 0);
  return all;
}

}  // namespace favoris_test
