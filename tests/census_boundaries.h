// The boundaries of the census's fast paths, and whether a seed meets each:
// what tests/census_boundary_search.cpp looks for over a range of seeds and
// the boundary tests check again for each seed it found. Written plainly
// from the draws, by a sort, so that it shares nothing with the kernels.
//
// The path that sorts (every size, or any three sizes or more) keeps the
// "same kind" bit of each rank of individual 0's ranking in 16-bit words in
// the vectors (edges at ranks 16, 32, 48, 64, 80 and 96), and walks the
// sizes up through those words. It sorts equal keys by that bit and then
// puts each run of equal keys back in identifier order, a run found from the
// bits that say "this rank has the key of the one before", which sit in
// 16-bit words and then in 64-bit words (edge 64). So its boundaries are:
//   - at each word edge e: a run of equal keys that crosses it (ranks e - 1
//     and e), one that ends just before it, one that starts at it, and runs
//     of three or more that reach two ranks into either side;
//   - the first and the last rank: a tie for first, a tie at rank 99;
//   - two runs side by side, the second starting where the first ends;
//   - where individual 0 ranks in each kind (rs in its own, ro in the
//     other): a tie that it wins at rank F - 1 of either kind, for every F;
//     the lower of the two at 0, the higher at 99, the two equal;
//   - keys of 0, a score of 0.0 (a draw of 0 or TIRAGE_MAX), which never
//     enter: a candidate's, two candidates' (a run of key 0), individual
//     0's own, and one in the other kind; placeholders in 0's table at a
//     size that the sorted bits decide (m below the higher of rs and ro,
//     about one population in twenty million); the largest key for first.
// The path that does not sort (one or two sizes) finds the key at rank
// k - 1 bit by bit and, when only some of the keys equal to it are in,
// takes them in identifier order; its boundaries are ties at the cut of
// 0's table, rank k - 1 against rank k, for every size k, besides the ties
// that 0 wins and the keys of 0 above.
// Both paths decide 8, 16 or 32 consecutive seeds at once, one to a lane:
// the tests decide each boundary seed in a range that puts it in another
// lane, and the census's own tests take ranges that start and end off a
// block and reach the top of the 32-bit range.
#ifndef FAVORIS_TESTS_CENSUS_BOUNDARIES_H_
#define FAVORIS_TESTS_CENSUS_BOUNDARIES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace favoris_test {

enum class Boundary {
  run_crosses_edge,                    // parameter: the edge e
  run_ends_before_edge,                // e
  run_starts_at_edge,                  // e
  run_of_three_two_before,             // e: ranks e - 2, e - 1 and e
  run_of_three_two_after,              // e: ranks e - 1, e and e + 1
  tie_for_first,                       // -
  tie_at_last_rank,                    // -
  runs_side_by_side,                   // the rank where the second starts
  tie_at_the_cut,                      // the size k: rank k - 1 against rank k
  zero_wins_a_tie_in_its_kind,         // the size F: 0 at rank F - 1
  zero_wins_a_tie_in_the_other,        // F
  lower_rank_of_zero_is_first,         // -
  higher_rank_of_zero_is_last,         // -
  a_key_of_zero,                       // -
  two_keys_of_zero,                    // -
  zero_has_a_key_of_zero,              // -
  a_key_of_zero_in_the_other_kind,     // -
  largest_key_first,                   // -
  placeholders_below_the_higher_rank,  // -: sizes past m and up to it
  ranks_of_zero_equal,                 // -: rs = ro
};

struct Hit {
  Boundary boundary;
  int parameter;
  std::vector<int> sizes;  // the table sizes whose count it bears on
};

constexpr int kEdges[] = {16, 32, 48, 64, 80, 96};

// Every boundary that seed meets.
std::vector<Hit> boundaries_of(std::uint32_t seed);

// "run_crosses_edge", as the pinned table writes it.
const char* name_of(Boundary b);

// Every boundary that some seed can meet, with its parameter (0 where it
// has none); runs side by side are one boundary wherever they are.
std::vector<std::pair<Boundary, int>> every_boundary();

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_BOUNDARIES_H_
