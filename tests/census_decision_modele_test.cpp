// The census's decision for the model with switches against whole runs of
// the model: both counts at every size, at many settings, and on the
// census's boundary seeds at the defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "census/decision_modele.h"
#include "census_pinned.h"
#include "modele/modele.h"

namespace {

namespace fm = favoris_modele;
using favoris_census::DecisionModele;

std::string name(const fm::Reglages& r) {
  return "N " + std::to_string(r.individus) + " K " +
         std::to_string(r.souples) + " H " + std::to_string(r.durs) + " P " +
         std::to_string(r.acceptees);
}

// Decides seed at sizes, then runs the model at each size.
void expect_as_whole_runs(const fm::Reglages& r, std::uint32_t seed,
                          const std::vector<int>& sizes, DecisionModele* d) {
  std::vector<int> counts(sizes.size()), real(sizes.size());
  d->decider(seed, sizes, counts.data(), real.data());
  for (std::size_t i = 0; i < sizes.size(); i++) {
    fm::Reglages at = r;
    at.favoris = sizes[i];
    const fm::Population pop(at, seed);
    ASSERT_EQ(counts[i], pop.reciproques(0))
        << name(r) << " F " << sizes[i] << " seed " << seed;
    ASSERT_EQ(real[i], pop.reciproques_reelles(0))
        << name(r) << " F " << sizes[i] << " seed " << seed;
  }
}

std::vector<int> every_size(int n) {
  std::vector<int> sizes;
  for (int f = 1; f <= n; f++) sizes.push_back(f);
  return sizes;
}

TEST(CensusDecisionModele, BothCountsAreThoseOfWholeRunsAtEverySize) {
  // Kinds that repeat (few directions and hard values) and kinds that do
  // not (sixteen directions); compatibility rare, and accepted draws above
  // the number of values.
  const fm::Reglages settings[] = {
      {100, 0, 1, 1, 1},     {100, 0, 2, 1, 1}, {100, 0, 3, 2, 1},
      {100, 0, 1, 2, 1},     {100, 0, 2, 3, 2}, {100, 0, 16, 1, 1},
      {100, 0, 1, 1000, 16}, {60, 0, 2, 3, 5},  {2, 0, 1, 1, 1},
      {3, 0, 2, 2, 1},       {31, 0, 8, 4, 3}};
  for (const fm::Reglages& r : settings) {
    DecisionModele d(r);
    for (std::uint32_t i = 1; i <= 6; i++)
      expect_as_whole_runs(r, 0x9E3779B1u * i, every_size(r.individus), &d);
  }
  const fm::Reglages large{1000, 0, 8, 2, 1};
  DecisionModele d(large);
  expect_as_whole_runs(large, 77, {1, 30, 200}, &d);
}

// Ties at the cut and at 0's rank, scores of 0.0, placeholders below real
// entries: the seeds the census's boundary tests pin, at their sizes.
TEST(CensusDecisionModele, BothCountsOnTheCensusBoundarySeeds) {
  const fm::Reglages r;
  DecisionModele d(r);
  for (std::size_t i = 0; i < std::size(favoris_test::kPinned); i += 3) {
    const favoris_test::Pinned& p = favoris_test::kPinned[i];
    std::vector<int> sizes = p.sizes;
    sizes.resize(std::min<std::size_t>(4, sizes.size()));
    expect_as_whole_runs(r, p.seed, sizes, &d);
  }
}

}  // namespace
