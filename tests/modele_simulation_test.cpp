// The model with switches against the simulation built with the same sizes,
// for every build in this test program: report for report, and both counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "modele/modele.h"
#include "tests/census_pinned.h"
#include "tests/simulation_builds.h"

namespace {

using favoris_test::Simulation;
using favoris_test::Sizes;

std::vector<Sizes> every_build() {
  std::vector<Sizes> s;
  for (const auto& [sizes, sim] : favoris_test::simulations_by_sizes())
    s.push_back(sizes);
  return s;
}

// Seeds spread over the 32-bit range, and at the usual sizes the census's
// boundary seeds that bear on this table size: ties at the cut and at 0's
// rank, scores of 0.0.
std::vector<std::uint32_t> seeds_for(const Sizes& s, int spread) {
  std::vector<std::uint32_t> seeds;
  seeds.reserve(static_cast<std::size_t>(spread) +
                std::size(favoris_test::kPinned));
  for (int i = 0; i < spread; i++)
    seeds.push_back(0x9E3779B1u * static_cast<std::uint32_t>(i + 1));
  if (s.individuals != 100 || s.soft != 1) return seeds;
  for (const favoris_test::Pinned& p : favoris_test::kPinned) {
    if (std::find(p.sizes.begin(), p.sizes.end(), s.favourites) !=
        p.sizes.end())
      seeds.push_back(p.seed);
  }
  return seeds;
}

class EachBuild : public testing::TestWithParam<Sizes> {};

TEST_P(EachBuild, TheModelIsTheSimulationReportForReportAndCountForCount) {
  const Sizes& s = GetParam();
  const Simulation& sim = favoris_test::simulations_by_sizes().at(s);
  const favoris_modele::Reglages r{s.individuals, s.favourites, s.soft, 1,
                                   s.accepted};
  const bool large = s.individuals > 100;
  for (const std::uint32_t seed : seeds_for(s, large ? 2 : 8)) {
    const favoris_modele::Population pop(r, seed);
    ASSERT_TRUE(pop.rapport() == sim.report(seed)) << "seed " << seed;
  }
  for (const std::uint32_t seed : seeds_for(s, large ? 10 : 100)) {
    const favoris_modele::Population pop(r, seed);
    EXPECT_EQ(pop.reciproques(0), sim.count(seed)) << "seed " << seed;
    EXPECT_EQ(pop.reciproques_reelles(0), sim.real_count(seed))
        << "seed " << seed;
  }
}

std::string build_name(const testing::TestParamInfo<Sizes>& info) {
  const Sizes& s = info.param;
  return "N" + std::to_string(s.individuals) + "F" +
         std::to_string(s.favourites) + "K" + std::to_string(s.soft) + "P" +
         std::to_string(s.accepted);
}

INSTANTIATE_TEST_SUITE_P(Modele, EachBuild, testing::ValuesIn(every_build()),
                         build_name);

}  // namespace
