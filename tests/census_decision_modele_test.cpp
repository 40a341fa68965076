// The census's decision for the model with switches against whole runs of
// the model: both counts at every size, at many settings, and on the
// census's boundary seeds at the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "census/decision_modele/constructions_modele.h"
#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/decision_modele_corps.h"
#include "modele/modele.h"
#include "tests/census_pinned.h"
#include "tests/census_support.h"

namespace {

namespace fc = favoris_census;
namespace fm = favoris_modele;
using favoris_census::DecisionModele;

using favoris_test::settings_name;
using favoris_test::zeros_scores;

// Decides seed at sizes, then runs the model at each size.
void expect_as_whole_runs(const fm::Reglages& r, std::uint32_t seed,
                          const std::vector<int>& sizes, DecisionModele* d) {
  std::vector<int> counts(sizes.size()), real(sizes.size());
  d->decider(seed, sizes, counts.data(), real.data());
  for (std::size_t i = 0; i < sizes.size(); i++) {
    ASSERT_TRUE(
        favoris_test::as_whole_run(r, seed, sizes[i], counts[i], real[i]));
    // One size alone takes another path: the best chosen, not sorted.
    int count = -1, real_count = -1;
    d->decider(seed, {sizes[i]}, &count, &real_count);
    ASSERT_EQ(count, counts[i])
        << settings_name(r) << " F " << sizes[i] << " alone";
    ASSERT_EQ(real_count, real[i])
        << settings_name(r) << " F " << sizes[i] << " alone";
  }
}

// a's sum over b's k soft values before it is mapped onto [0, 1].
float sum(const fm::Individus& x, int k, int a, int b) {
  float s = 0.0f;
  for (int i = 0; i < k; i++) {
    const double term = 2.0 * (static_cast<double>(x.souple(b, i)) - 0.5);
    s = static_cast<float>(x.sens(a, i) == 1 ? s + term : s - term);
  }
  return s;
}

// Each instruction set's build of the decision, where this CPU runs it.
class CensusDecisionModele : public favoris_test::EachModelBuild {};

std::size_t taille(int n) { return static_cast<std::size_t>(n); }

std::vector<int> every_size(int n) {
  std::vector<int> sizes;
  for (int f = 1; f <= n; f++) sizes.push_back(f);
  return sizes;
}

TEST_P(CensusDecisionModele, BothCountsAreThoseOfWholeRunsAtEverySize) {
  // Kinds that repeat (few directions and hard values) and kinds that do
  // not (sixteen directions); compatibility rare, and accepted draws above
  // the number of values.
  const fm::Reglages settings[] = {
      {100, 0, 1, 1, 1},     {100, 0, 2, 1, 1}, {100, 0, 3, 2, 1},
      {100, 0, 1, 2, 1},     {100, 0, 2, 3, 2}, {100, 0, 16, 1, 1},
      {100, 0, 1, 1000, 16}, {60, 0, 2, 3, 5},  {2, 0, 1, 1, 1},
      {3, 0, 2, 2, 1},       {31, 0, 8, 4, 3}};
  for (const fm::Reglages& r : settings) {
    DecisionModele d(r, construction().corps);
    for (std::uint32_t i = 1; i <= 6; i++)
      expect_as_whole_runs(r, 0x9E3779B1u * i, every_size(r.individus), &d);
  }
  const fm::Reglages large{1000, 0, 8, 2, 1};
  DecisionModele d(large, construction().corps);
  expect_as_whole_runs(large, 77, {1, 30, 200}, &d);
}

// Ties at the cut and at 0's rank, scores of 0.0, placeholders below real
// entries: the seeds the census's boundary tests pin, at their sizes.
TEST_P(CensusDecisionModele, BothCountsOnTheCensusBoundarySeeds) {
  const fm::Reglages r;
  DecisionModele d(r, construction().corps);
  for (std::size_t i = 0; i < std::size(favoris_test::kPinned); i += 3) {
    const favoris_test::Pinned& p = favoris_test::kPinned[i];
    std::vector<int> sizes = p.sizes;
    sizes.resize(std::min<std::size_t>(4, sizes.size()));
    expect_as_whole_runs(r, p.seed, sizes, &d);
  }
}

// The edges where an order is decided by a tie, found over ranges of seeds
// at settings where ties are common: K = 3, 5 and 6 divide by 6, 10 and 12,
// whose rounding merges sums that differ. Each kind of edge must be met,
// so that the test cannot pass on none.
const fm::Reglages kTieSettings[] = {{100, 30, 3, 1, 1},
                                     {100, 30, 5, 1, 1},
                                     {100, 30, 6, 2, 1},
                                     {100, 30, 2, 3, 2},
                                     {40, 12, 3, 1, 1}};

// 0's table is cut inside a run of equal scores, at F or at F / 2; or two
// of those it keeps share a score that their sums do not.
TEST_P(CensusDecisionModele, BothCountsWhereATieCutsZerosTable) {
  int at_cut = 0, merged = 0;
  for (const fm::Reglages& r : kTieSettings) {
    DecisionModele d(r, construction().corps);
    fm::Individus x;
    for (std::uint32_t seed = 0; seed < 20000; seed++) {
      x.tirer(r, seed);
      const std::vector<float> s = zeros_scores(x, r.individus);
      const auto cut_at = [&](std::size_t f) {
        return s.size() > f && s[f - 1] == s[f];
      };
      const bool cut =
          cut_at(taille(r.favoris)) || cut_at(taille(r.favoris / 2));
      std::vector<int> kept;  // 0's best, by identifier among equals
      for (int b = 0; b < r.individus; b++)
        if (x.compatible(0, b) && x.score(0, b) > 0.0f) kept.push_back(b);
      std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
        return x.score(0, a) > x.score(0, b);
      });
      bool rounded = false;
      for (std::size_t p = 1; p < std::min(kept.size(), taille(r.favoris)); p++)
        rounded |=
            x.score(0, kept[p]) == x.score(0, kept[p - 1]) &&
            sum(x, r.souples, 0, kept[p]) != sum(x, r.souples, 0, kept[p - 1]);
      if (!cut && !rounded) continue;
      at_cut += cut;
      merged += rounded;
      expect_as_whole_runs(r, seed, {1, r.favoris / 2, r.favoris}, &d);
    }
  }
  EXPECT_GE(at_cut, 20);
  EXPECT_GE(merged, 20);
  std::cout << at_cut << " cuts in a tie, " << merged
            << " ties made by rounding\n";
}

// A candidate f of 0 ranks 0 level with another of its candidates, so that
// at the sizes whose cut falls between them the order of offering decides
// whether f's table holds 0: every size is checked.
TEST_P(CensusDecisionModele, BothCountsWhereATieDecidesZerosPlace) {
  int at_zero = 0;
  for (const fm::Reglages& r : kTieSettings) {
    DecisionModele d(r, construction().corps);
    fm::Individus x;
    for (std::uint32_t seed = 0; seed < 2000; seed++) {
      x.tirer(r, seed);
      bool zero = false;
      for (int f = 0; f < r.individus && !zero; f++) {
        const float of_zero = x.score(f, 0);
        if (!x.compatible(0, f) || !(x.score(0, f) > 0.0f) || !(of_zero > 0.0f))
          continue;
        for (int c = 1; c < r.individus; c++)
          zero |= x.compatible(f, c) && x.score(f, c) == of_zero;
      }
      if (!zero) continue;
      at_zero++;
      expect_as_whole_runs(r, seed, every_size(r.individus), &d);
    }
  }
  EXPECT_GE(at_zero, 20);
  std::cout << at_zero << " ties at 0's place\n";
}

// The kinds other than 0's compared from sums in float within a margin,
// against the plain path that scores them as the model does: every K, a
// population of 1,000, where a candidate often draws 0's very values at
// K = 1 and 2, and sets of accepted values.
TEST_P(CensusDecisionModele, ComparisonsWithinAMarginAreThePlainPaths) {
  const fm::Reglages settings[] = {
      {1000, 0, 1, 1, 1},  {1000, 0, 2, 1, 1}, {1000, 0, 8, 1, 1},
      {1000, 0, 16, 1, 1}, {100, 0, 3, 1, 1},  {100, 0, 12, 1, 1},
      {300, 0, 3, 3, 2},   {100, 0, 5, 2, 1},  {2, 0, 1, 1, 1}};
  for (const fm::Reglages& r : settings) {
    DecisionModele fast(r, construction().corps);
    DecisionModele plain(r, construction().corps, true);
    const std::vector<int> sizes = every_size(std::min(r.individus, 120));
    std::vector<int> counts(sizes.size()), real(sizes.size()),
        counts_plain(sizes.size()), real_plain(sizes.size());
    for (std::uint32_t seed = 0; seed < 400; seed++) {
      const std::uint32_t g = seed * 0x9E3779B1u;
      fast.decider(g, sizes, counts.data(), real.data());
      plain.decider(g, sizes, counts_plain.data(), real_plain.data());
      ASSERT_EQ(counts, counts_plain) << settings_name(r) << " seed " << g;
      ASSERT_EQ(real, real_plain) << settings_name(r) << " seed " << g;
    }
  }
}

// The margins' bounds, against sums made as the model makes them and as
// the comparisons do, from draws at the ends of the range and around each
// power of two that the terms' roundings turn on: the distance between
// the two sums, the mapping keeping apart sums farther apart than its
// margin, and every sum above the floor scoring above 0.0.
TEST(CensusDecisionModeleMargins, HoldTheirBounds) {
  constexpr double milieu = fc::TiragesModele::MILIEU;
  std::vector<int> draws = {0, 1, 2, 3, 32764, 32765, 32766, 32767};
  for (int centre : {8192, 16384, 24575, 16383})
    for (int d = -3; d <= 3; d++) draws.push_back(centre + d);
  std::uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  for (int k = 1; k <= 16; k++) {
    const fc::decision_modele::Marges m = fc::decision_modele::marges(k);
    double worst = 0.0;
    const auto mapped = [k](float s) {
      return static_cast<float>(static_cast<double>(s) / (2 * k) + 0.5);
    };
    for (int trial = 0; trial < 20000; trial++) {
      float model = 0.0f, fast = 0.0f;
      for (int i = 0; i < k; i++) {
        const int draw = trial % 2 ? draws[next() % draws.size()]
                                   : static_cast<int>(next() % 32768);
        const double t = 2.0 * (static_cast<double>(fm::souple(draw)) - 0.5);
        // All of one sign, every other trial: the sums' largest values.
        const bool up = trial % 4 < 2 ? true : (next() & 1u) != 0;
        model = static_cast<float>(static_cast<double>(model) + (up ? t : -t));
        const float term = static_cast<float>(draw) - fc::TiragesModele::MILIEU;
        fast += up ? term : -term;
      }
      // Both exact in double.
      worst = std::max(worst, std::fabs(static_cast<double>(fast) -
                                        milieu * static_cast<double>(model)));
      if (static_cast<double>(fast) > m.plancher) {
        ASSERT_GT(mapped(model), 0.0f) << "K " << k << " sum " << model;
      }
      // The smallest sum more than the merge margin above the model's,
      // mapped, is above it once mapped.
      const float above = fc::decision_modele::par_dessus(
          static_cast<double>(model) + m.fusion / milieu * (1.0 + 0x1p-20));
      if (above <= static_cast<float>(k)) {
        ASSERT_GT(mapped(above), mapped(model))
            << "K " << k << " sum " << model;
      }
    }
    EXPECT_LT(worst, m.ecart) << "K " << k;
  }
}

// Each term of the model within 2^-24 of the exact quotient's, for every
// draw, as the margins take it; and the blocks of a population hold each
// individual's draw less MILIEU, the draw that its term in double was
// made from, and 0s past the population.
TEST(CensusDecisionModeleMargins, CentresAreTheDrawsOfTheTerms) {
  constexpr double milieu = fc::TiragesModele::MILIEU;
  for (int draw = 0; draw <= favoris::TIRAGE_MAX; draw++) {
    const double t = 2.0 * (static_cast<double>(fm::souple(draw)) - 0.5);
    const double exact = (static_cast<double>(draw) - milieu) / milieu;
    ASSERT_LE(std::fabs(t - exact), 0x1p-24) << "draw " << draw;
  }
  const fm::Reglages r{1000, 0, 16, 1, 1};
  fc::TiragesModele draws(r);
  draws.tirer(2024);
  for (int i = 0; i < r.souples; i++) {
    ASSERT_EQ(draws.pas(), 1024u);  // past the population to its last block
    for (std::size_t b = 0; b < draws.pas(); b++) {
      const float c = draws.centre(i, b);
      if (b >= 1000) {
        ASSERT_EQ(c, 0.0f) << "term " << i << " of " << b;
        continue;
      }
      const auto draw = static_cast<int>(c + fc::TiragesModele::MILIEU);
      ASSERT_EQ(static_cast<float>(draw) - fc::TiragesModele::MILIEU, c);
      ASSERT_EQ(2.0 * (static_cast<double>(fm::souple(draw)) - 0.5),
                draws.termes(i)[b])
          << "term " << i << " of " << b;
    }
  }
}

// Those kept near the cut from the sums of 0's kind: the f-th greatest
// compatible sum a at the lower edge of its 16-bit key's range, in the
// middle of one, below 0 and at 0, with sums just within and just beyond
// the margin below it and others not compatible above it. Every
// compatible sum of a - marge or more is kept; none far below a, nor any
// not compatible; and all of them where fewer than f are compatible.
TEST(CensusDecisionModeleMargins, TheBestAreAmongThoseKeptNearTheCut) {
  const auto from_bits = [](std::uint32_t u) {
    float x;
    std::memcpy(&x, &u, sizeof x);
    return x;
  };
  const double marge = 1e-4;
  const std::size_t f = 5;
  // The least float whose top 16 bits are those of -1.0f; 1.0f and 3.0f
  // start theirs.
  const float cuts[] = {1.0f,  3.0f, 2.5f + 0x1p-10f, from_bits(0xBF80FFFFu),
                        -3.3f, 0.0f};
  std::uint32_t state = 99;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (const float a : cuts) {
    std::vector<float> sums;
    std::vector<std::int32_t> yes;
    const auto add = [&](double x, bool compatible) {
      sums.push_back(static_cast<float>(x));
      yes.push_back(compatible);
    };
    for (int i = 1; i < 5; i++) add(a + 0.25 * i, true);  // the f - 1 above
    for (int i = 1; i < 4; i++) add(a + 10.0 * i, false);
    add(a, true);
    for (const double d : {0.5, 0.99, 1.01, 2.0, 40.0})
      add(a - d * marge, true);
    while (sums.size() < 70) add(a - 0.05 - 4.0 * next(), next() < 0.8f);
    const std::size_t n = sums.size();
    std::vector<std::int16_t> keys(96);
    std::vector<std::uint32_t> kept(n);
    const std::size_t j =
        fc::decision_modele::retenus(sums.data(), yes.data(), n, f, marge,
                                     keys.data(), keys.size(), kept.data());
    kept.resize(j);
    std::vector<bool> in(n, false);
    for (std::size_t q = 0; q < j; q++) {
      in[kept[q]] = true;
      if (q > 0) {
        ASSERT_LT(kept[q - 1], kept[q]);
      }
    }
    for (std::size_t b = 0; b < n; b++) {
      if (!yes[b]) {
        EXPECT_FALSE(in[b]) << "cut " << a << ": " << b << " not compatible";
      } else if (static_cast<double>(sums[b]) >= a - marge) {
        EXPECT_TRUE(in[b]) << "cut " << a << ": " << sums[b] << " left out";
      } else if (static_cast<double>(sums[b]) < a - marge - 0.05) {
        EXPECT_FALSE(in[b]) << "cut " << a << ": " << sums[b] << " kept";
      }
    }
  }
  // Fewer compatible than f: each of them.
  const std::vector<float> sums = {0.5f, -2.0f, 7.0f, 1.0f, -0.25f, 3.0f};
  const std::vector<std::int32_t> yes = {1, 0, 1, 0, 1, 0};
  std::vector<std::int16_t> keys(32);
  std::vector<std::uint32_t> kept(sums.size());
  const std::size_t j = fc::decision_modele::retenus(
      sums.data(), yes.data(), sums.size(), 4, marge, keys.data(), keys.size(),
      kept.data());
  kept.resize(j);
  EXPECT_EQ(kept, (std::vector<std::uint32_t>{0, 2, 4}));
  // Each of them compatible, fewer than a word: room for five is enough.
  const std::vector<std::int32_t> all(5, 1);
  std::vector<std::uint32_t> five(5);
  EXPECT_EQ(fc::decision_modele::retenus(sums.data(), all.data(), 5, 6, marge,
                                         keys.data(), keys.size(), five.data()),
            5u);
  EXPECT_EQ(five, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(EachBuild, CensusDecisionModele,
                         ::testing::Range(std::size_t{0},
                                          fc::constructions_modele().size()),
                         favoris_test::model_build_name);

}  // namespace
