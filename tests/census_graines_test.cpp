// Samples of seeds and what they say: the seeds are distinct and within
// their range; the intervals are Wilson's and the mean's, checked by hand;
// and samples of the defaults, over many sampling seeds, hold the exact
// census of every population (the committed example) about as often as
// their level says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "census/graines.h"
#include "census/recensement.h"
#include "commun/intervalles.h"
#include "modele/modele.h"
#include "tests/census_support.h"
#include "tests/support.h"

namespace {

namespace fc = favoris_census;

std::vector<std::uint32_t> seeds_of(const fc::Echantillon& e) {
  std::vector<std::uint32_t> s;
  for (std::uint64_t i = 0; i < e.taille(); i++) s.push_back(e.graine(i));
  return s;
}

TEST(CensusGraines, DrawsDistinctSeedsWithinTheRange) {
  // Ranges of one seed, of sizes just past a power of four (the walk back
  // into the range is longest there), at the top of the seeds, and all.
  const struct {
    fc::Plage plage;
    std::uint64_t size;
  } cases[] = {{{7, 7}, 1},
               {{0, 1}, 2},
               {{10, 14}, 5},
               {{0, 16}, 17},
               {{1000, 1000 + 4096}, 4097},
               {{0xFFFFFFFFu - 999, 0xFFFFFFFFu}, 1000},
               {{0, 0x7FFFFFFF}, 200000},
               {{0, 0xFFFFFFFFu}, 200000}};
  for (const auto& c : cases) {
    const fc::Echantillon e(c.plage, c.size, 42);
    std::vector<std::uint32_t> s = seeds_of(e);
    for (std::uint32_t g : s) {
      ASSERT_GE(g, c.plage.premiere);
      ASSERT_LE(g, c.plage.derniere);
    }
    std::sort(s.begin(), s.end());
    EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end())
        << "a seed repeats in " << c.plage.premiere << ".." << c.plage.derniere;
    // A sample of the whole range is the whole range, in another order.
    if (c.size == c.plage.nombre()) {
      EXPECT_EQ(s.front(), c.plage.premiere);
      EXPECT_EQ(s.back(), c.plage.derniere);
    }
  }
}

TEST(CensusGraines, IsTheSameForTheSameSamplingSeedOnly) {
  const fc::Plage all{0, 0x7FFFFFFF};
  EXPECT_EQ(seeds_of(fc::Echantillon(all, 1000, 1)),
            seeds_of(fc::Echantillon(all, 1000, 1)));
  const std::vector<std::uint32_t> a = seeds_of(fc::Echantillon(all, 1000, 1));
  const std::vector<std::uint32_t> b = seeds_of(fc::Echantillon(all, 1000, 2));
  const std::set<std::uint32_t> in_a(a.begin(), a.end());
  const auto shared = std::count_if(
      b.begin(), b.end(), [&](std::uint32_t g) { return in_a.count(g) > 0; });
  EXPECT_LE(shared, 2);  // two samples of 1,000 from 2^31 share ~0.0005
  // Not consecutive, nor in step: the seeds spread over the whole range.
  std::vector<std::uint32_t> s = a;
  std::sort(s.begin(), s.end());
  EXPECT_LT(s.front(), 0x7FFFFFFFu / 100);
  EXPECT_GT(s.back(), 0x7FFFFFFFu / 100 * 99);
}

TEST(CensusGraines, IntervalsAreWilsonsAndTheMeans) {
  // Wilson's interval by hand: centre (p + z^2/2n) / (1 + z^2/n), half
  // width z / (1 + z^2/n) sqrt(p(1-p)/n + z^2/4n^2), z = 1.959964.
  const struct {
    std::uint64_t k, n;
    double low, high;
  } cases[] = {{0, 10, 0.0, 0.2775328},
               {5, 10, 0.236593091, 0.763406909},
               {10, 10, 0.7224672, 1.0},
               {1, 1000000, 1.76524577e-7, 5.6649118e-6}};
  for (const auto& c : cases) {
    const favoris_commun::Intervalle i = favoris_commun::wilson(c.k, c.n);
    EXPECT_NEAR(i.bas, c.low, 1e-9 + c.low * 1e-6) << c.k << " of " << c.n;
    EXPECT_NEAR(i.haut, c.high, 1e-9 + c.high * 1e-6) << c.k << " of " << c.n;
  }
  // Counts 1 and 3 once each: mean 2, s = sqrt(2), half width
  // 1.959964 x sqrt(2) / sqrt(2).
  const favoris_commun::Moyenne m = favoris_commun::moyenne({0, 1, 0, 1});
  EXPECT_DOUBLE_EQ(m.valeur, 2.0);
  EXPECT_NEAR(m.intervalle.bas, 2.0 - 1.959964, 1e-6);
  EXPECT_NEAR(m.intervalle.haut, 3.0, 1e-12);  // cut at the size, 3
  // Counts 0 and 2: cut at 0 below.
  EXPECT_DOUBLE_EQ(favoris_commun::moyenne({1, 0, 1}).intervalle.bas, 0.0);
}

// The exact shares at 30 favourites, from the committed census of every
// population.
std::vector<double> exact_shares() {
  const favoris_commun::Recensement r =
      favoris_test::read_census(favoris_test::read_file(
          favoris_test::example_path("census-30.csv"), true));
  std::vector<double> shares;
  for (std::uint64_t n : r.distributions.at(0))
    shares.push_back(static_cast<double>(n) / static_cast<double>(r.total));
  return shares;
}

TEST(CensusGraines, IntervalsHoldTheExactCensusAsOftenAsTheirLevelSays) {
  const std::vector<double> exact = exact_shares();
  ASSERT_EQ(exact.size(), 31u);
  double exact_mean = 0;
  for (std::size_t c = 0; c < exact.size(); c++)
    exact_mean += exact[c] * static_cast<double>(c);
  const favoris_modele::Reglages defaults;
  constexpr int kSamples = 200;
  constexpr std::uint64_t kSize = 1 << 15;
  int held = 0, tried = 0, mean_held = 0;
  for (std::uint64_t s = 1; s <= kSamples; s++) {
    const fc::Plage all{0, 0x7FFFFFFF};
    const fc::Graines seeds(all, fc::Echantillon(all, kSize, s));
    fc::Decompte d({30});
    ASSERT_TRUE(fc::recenser(*favoris_test::best_model_decider(
                                 defaults, favoris_commun::Mesure::imprimee),
                             seeds, 8, &d, {}));
    for (std::size_t c = 0; c < exact.size(); c++) {
      // Shares so small that a sample holds none of them say little.
      if (exact[c] * static_cast<double>(kSize) < 5) continue;
      const favoris_commun::Intervalle i =
          favoris_commun::wilson(d.cases[0][c], kSize);
      tried++;
      held += i.bas <= exact[c] && exact[c] <= i.haut;
    }
    const favoris_commun::Intervalle m =
        favoris_commun::moyenne(d.cases[0]).intervalle;
    mean_held += m.bas <= exact_mean && exact_mean <= m.haut;
  }
  const double coverage = static_cast<double>(held) / tried;
  std::cout << held << " of " << tried << " shares and " << mean_held << " of "
            << kSamples << " means held\n";
  // 95% with a few thousand tries: within a point or two.
  EXPECT_GT(coverage, 0.93);
  EXPECT_LT(coverage, 0.97);
  EXPECT_GE(mean_held, kSamples * 0.90);
}

}  // namespace
