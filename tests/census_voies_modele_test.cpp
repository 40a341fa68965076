// The model's lanes, many seeds at once, against whole runs of the model
// and against the decision of one seed at a time: at populations whose
// candidates fill an odd number of lanes' pairs, at lots of seeds that end
// inside a block, at the ties that cut individual 0's table, where no
// candidate scores above 0.0, and where fewer than F do.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "census/decision_modele/constructions_modele.h"
#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/voies_modele.h"
#include "modele/modele.h"
#include "src/random.h"
#include "tests/census_support.h"

namespace {

namespace fc = favoris_census;
namespace fm = favoris_modele;
using favoris_census::VoiesModele;

using favoris_test::settings_name;
using favoris_test::zeros_scores;

// At H hard values, each individual accepts P draws of them.
fm::Reglages model(int n, int k, int h = 1, int p = 1) {
  return fm::Reglages{n, 1, k, h, p};
}

// Decides every seed in one call, then runs the model at each size.
void expect_as_whole_runs(const fm::Reglages& r,
                          const std::vector<std::uint32_t>& seeds,
                          const std::vector<int>& sizes, VoiesModele* v) {
  const std::size_t t = sizes.size();
  std::vector<int> counts(seeds.size() * t), real(seeds.size() * t);
  v->decider(seeds.data(), seeds.size(), sizes, counts.data(), real.data());
  for (std::size_t k = 0; k < seeds.size(); k++) {
    for (std::size_t i = 0; i < t; i++)
      ASSERT_TRUE(favoris_test::as_whole_run(
          r, seeds[k], sizes[i], counts[k * t + i], real[k * t + i]));
  }
}

std::vector<std::uint32_t> spread(std::size_t n, std::uint32_t from) {
  std::vector<std::uint32_t> s(n);
  for (std::size_t k = 0; k < n; k++)
    s[k] = from + 0x9E3779B1u * static_cast<std::uint32_t>(k);
  return s;
}

// Each instruction set's lanes, where this CPU runs them.
class CensusVoiesModele : public favoris_test::EachModelBuild {};

TEST_P(CensusVoiesModele, BothCountsAreThoseOfWholeRuns) {
  // Populations of one candidate, of an odd number, of many; lots of seeds
  // that end in a block, past one, and of one seed.
  // Past H = 1 too, where few candidates are compatible with 0 (H = 1,000:
  // its table is placeholders but for a few, often 0 itself) or many; and
  // past one accepted value, up to as many as H (every set) and past it.
  const struct {
    int n, k, h, p;
    std::size_t seeds;
    std::vector<int> sizes;
  } cases[] = {{1, 1, 1, 1, 17, {1}},
               {2, 2, 1, 1, 9, {1, 2}},
               {3, 3, 1, 1, 1, {1, 2, 3}},
               {7, 4, 1, 1, 23, {1, 3, 6, 7}},
               {99, 1, 1, 1, 19, {1, 30, 99}},
               {100, 2, 1, 1, 37, {1, 30, 100}},
               {100, 3, 1, 1, 8, {29, 30, 31}},
               {100, 4, 1, 1, 16, {1, 50, 99, 100}},
               {1000, 2, 1, 1, 5, {1, 30, 999, 1000}},
               {1, 1, 2, 1, 17, {1}},
               {2, 2, 2, 1, 33, {1, 2}},
               {7, 4, 3, 1, 23, {1, 3, 6, 7}},
               {99, 1, 2, 1, 19, {1, 30, 99}},
               {100, 2, 2, 1, 37, {1, 30, 100}},
               {100, 3, 7, 1, 16, {1, 2, 30, 100}},
               {100, 1, 1000, 1, 64, {1, 2, 30, 100}},
               {1000, 1, 2, 1, 5, {1, 30, 999, 1000}},
               {1000, 2, 30, 1, 9, {1, 30, 1000}},
               {1, 1, 2, 2, 17, {1}},
               {2, 2, 3, 3, 33, {1, 2}},
               {7, 4, 2, 16, 23, {1, 3, 6, 7}},
               {99, 1, 4, 4, 19, {1, 30, 99}},
               {100, 3, 3, 2, 37, {1, 30, 100}},
               {100, 2, 5, 2, 16, {1, 2, 30, 100}},
               {100, 1, 4, 3, 16, {1, 30, 100}},
               {1000, 3, 2, 2, 5, {1, 30, 999, 1000}},
               {1000, 1, 4, 16, 5, {1, 30, 1000}}};
  for (const auto& c : cases) {
    const fm::Reglages r = model(c.n, c.k, c.h, c.p);
    VoiesModele v(r, construction().voies);
    expect_as_whole_runs(
        r, spread(c.seeds, 7u * static_cast<std::uint32_t>(c.n)), c.sizes, &v);
  }
}

// Two scores a few units in the last place apart: the lanes' rounding
// of any term, one unit off, would tell them apart otherwise or not at all.
bool close(float a, float b) {
  std::uint32_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return (x > y ? x - y : y - x) <= 4;
}

struct Setting {
  int n, k, f, h, p = 1;
};

// The first 300 seeds of r whose table at F is cut inside a run of equal
// scores, or between two scores a few units in the last place apart, or
// that have fewer candidates above 0.0 than F, found by the model.
struct Cuts {
  std::vector<std::uint32_t> seeds;
  int cut = 0, short_of_f = 0;
};
Cuts cuts(const fm::Reglages& r, int f) {
  Cuts c;
  fm::Individus x;
  for (std::uint32_t seed = 0; seed < 1000000 && c.seeds.size() < 300; seed++) {
    x.tirer(r, seed);
    const std::vector<float> z = zeros_scores(x, r.individus);
    const auto n = static_cast<std::size_t>(f);
    const bool at_cut = z.size() > n && close(z[n - 1], z[n]);
    const bool short_ = z.size() < n;
    if (!at_cut && !short_) continue;
    c.cut += at_cut;
    c.short_of_f += short_;
    c.seeds.push_back(seed);
  }
  return c;
}

// Those seeds, all in one lot so that they share blocks, and those with
// no candidate above 0.0 (N = 1, where 0 scores itself 0.0 one seed in
// 16,384). At K = 1 a score is one draw's, so equal scores are common;
// past it a score is a sum of terms, where a term rounded one unit off
// moves the cut. Past H = 1 only the candidates compatible with 0 count,
// with one accepted value or more.
TEST_P(CensusVoiesModele, BothCountsWhereATieCutsTheTableOrCandidatesRunOut) {
  static const Setting settings[] = {
      {100, 1, 30, 1},    {40, 1, 12, 1},    {1, 1, 1, 1},    {100, 2, 30, 1},
      {100, 3, 30, 1},    {100, 4, 30, 1},   {100, 2, 12, 2}, {100, 1, 5, 10},
      {100, 2, 12, 2, 2}, {100, 3, 30, 3, 2}};
  static std::vector<Cuts> found;  // the same for every build
  if (found.empty())
    for (const Setting& s : settings)
      found.push_back(cuts(model(s.n, s.k, s.h, s.p), s.f));
  int cut = 0, short_of_f = 0;
  for (std::size_t i = 0; i < found.size(); i++) {
    const Setting& s = settings[i];
    const fm::Reglages r = model(s.n, s.k, s.h, s.p);
    VoiesModele v(r, construction().voies);
    expect_as_whole_runs(r, found[i].seeds, {s.f}, &v);
    expect_as_whole_runs(r, found[i].seeds, {1, s.f, r.individus}, &v);
    // At H = 10 a tenth of the candidates are compatible with 0, at H = 3
    // with two accepted about a third: its table falls short of them.
    EXPECT_GE(s.h > 2 ? found[i].short_of_f : found[i].cut, s.n > 1 ? 100 : 0)
        << settings_name(r);
    cut += found[i].cut;
    short_of_f += found[i].short_of_f;
  }
  EXPECT_GE(short_of_f, 10);
  std::cout << cut << " cuts in a tie, " << short_of_f
            << " tables short of candidates\n";
}

// On many seeds, the lanes give what the decision of one seed at a time
// gives, at the sizes of the census's checks.
TEST_P(CensusVoiesModele, TheLanesAreTheDecisionOfEachSeed) {
  for (const fm::Reglages& r :
       {model(100, 1), model(100, 2), model(100, 3), model(100, 4),
        model(100, 1, 2), model(100, 2, 2), model(100, 3, 5),
        model(100, 3, 3, 2), model(100, 2, 3, 3), model(100, 4, 2, 2),
        model(100, 1, 4, 16)}) {
    VoiesModele v(r, construction().voies);
    fc::DecisionModele d(r, construction().corps);
    const std::vector<int> sizes = {1, 30, 100};
    const std::vector<std::uint32_t> seeds = spread(20000, 12345u);
    std::vector<int> counts(seeds.size() * 3), real(seeds.size() * 3);
    v.decider(seeds.data(), seeds.size(), sizes, counts.data(), real.data());
    for (std::size_t s = 0; s < seeds.size(); s++) {
      int c[3], e[3];
      d.decider(seeds[s], sizes, c, e);
      for (std::size_t i = 0; i < 3; i++) {
        ASSERT_EQ(counts[s * 3 + i], c[i])
            << settings_name(r) << " " << seeds[s];
        ASSERT_EQ(real[s * 3 + i], e[i]) << settings_name(r) << " " << seeds[s];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachBuild, CensusVoiesModele,
                         ::testing::Range(std::size_t{0},
                                          fc::constructions_modele().size()),
                         favoris_test::model_build_name);

// The lanes work a population's first term in float: 2 (x - 0.5) in double
// rounded to float is x - 0.5 rounded to float, doubled, at every draw.
TEST(CensusVoiesModele, TheFirstTermInFloatIsTheDoublesRoundedAtEveryDraw) {
  for (int d = 0; d <= favoris::TIRAGE_MAX; d++) {
    const float x = fm::souple(d);
    ASSERT_EQ(static_cast<float>(2.0 * (static_cast<double>(x) - 0.5)),
              2.0f * (x - 0.5f))
        << d;
  }
}

// The lanes take a hard value, and an accepted one, as a draw modulo H
// through float: its whole part is exact for every draw and every H.
TEST(CensusVoiesModele, ADrawModuloHThroughFloatIsExactAtEveryDrawAndH) {
  for (int h = 2; h <= fm::DURS_MAX; h++)
    for (int d = 0; d <= favoris::TIRAGE_MAX; d++)
      ASSERT_EQ(
          d - static_cast<int>(static_cast<float>(d) / static_cast<float>(h)) *
                  h,
          d % h)
          << d << " " << h;
}

// The lanes cover one hard value, or many with one accepted, up to four
// soft characteristics and four sizes at once; past one accepted value,
// where the types that 0's table may reach, times the 2^K kinds, are at
// most 64 and a type's word fits in 32 bits (H <= 5). The rest keeps the
// decision of one seed at a time.
TEST(CensusVoiesModele, TheyCoverOneAcceptedValueFewCharacteristicsAndSizes) {
  const struct {
    fm::Reglages r;
    bool covered;
    std::size_t sizes;
  } cases[] = {{model(100, 1), true, 1},
               {model(1000, 4), true, 4},
               {model(100, 5), false, 1},
               {model(100, 2), false, 5},
               {model(100, 1, 2), true, 1},
               {model(1000, 4, fm::DURS_MAX), true, 4},
               {model(100, 1, 1, 3), true, 1},
               {model(100, 5, 2), false, 1},
               // 2 values of 0's set times the sets of at most 2 values
               // that hold v0: {v0}, {v0, v0 + 1}, {v0, v0 + 2}.
               {model(100, 3, 3, 2), true, 4},
               {model(100, 4, 3, 2), false, 1},
               {model(1000, 4, 2, fm::ACCEPTEES_MAX), true, 1},  // 2 x 2
               {model(100, 1, 4, fm::ACCEPTEES_MAX), true, 1},   // 4 x 8
               {model(100, 2, 4, fm::ACCEPTEES_MAX), false, 1},
               {model(100, 1, 5, 3), false, 1},  // 3 x 11 types
               {model(100, 2, 5, 2), true, 1},   // 2 x 5
               {model(100, 1, 6, 2), false, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(VoiesModele::couvrent(c.r, c.sizes), c.covered)
        << settings_name(c.r) << " sizes " << c.sizes;
}

}  // namespace
