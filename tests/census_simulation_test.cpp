// The census against the simulation itself, built with tables of other
// sizes: each program of these tests holds the builds of a group of sizes
// (simulation_builds.h) and runs every test at each size it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "census/noyaux/comptage.h"
#include "census/noyaux/compte.h"
#include "census/noyaux/constructions_noyaux.h"
#include "census/noyaux/controle.h"
#include "src/random.h"
#include "tests/census_pinned.h"
#include "tests/census_support.h"
#include "tests/simulation_builds.h"

namespace {

namespace fc = favoris_census;
using favoris_test::best_construction_noyaux;
using favoris_test::simulations;
constexpr int N = favoris::NB_INDIVIDUS;

int simulation(int size, std::uint32_t seed) {
  return simulations().at(size).count(seed);
}

std::vector<int> sizes_held() {
  std::vector<int> s;
  for (const auto& [size, sim] : simulations()) s.push_back(size);
  return s;
}

// The sizes on which the census is also held against the simulation on many
// seeds: the ends, the default and its neighbours, a word's edge.
std::vector<int> sampled_sizes_held() {
  std::vector<int> s;
  for (int size : {1, 2, 29, 30, 31, 64, 99, 100}) {
    if (simulations().count(size) != 0) s.push_back(size);
  }
  return s;
}

// Whether each fast implementation gives seed the count want at size, by
// the path that does not sort and by the one that does.
void expect_fast_count(int size, std::uint32_t seed, int want) {
  const fc::DecompteDesNoyaux every(fc::toutes_les_tailles());
  for (const fc::ConstructionNoyaux& impl : fc::constructions_noyaux()) {
    if (!fc::disponibles(impl.instructions)) continue;
    std::uint64_t bit = 0;
    impl.lister(seed, 1, size, want, &bit);
    EXPECT_EQ(bit, 1u) << impl.nom << ", seed " << seed << ", size " << size
                       << ", count " << want;
    if (impl.nom == std::string("reference")) continue;
    std::uint8_t counts[fc::TAILLE_MAX_DE_FAVORIS];
    impl.decider(seed, 1, every, counts);
    EXPECT_EQ(int{counts[size - 1]}, want)
        << impl.nom << " sorting, seed " << seed << ", size " << size;
  }
}

void expect_census_agrees(int size, std::uint32_t seed) {
  const int want = simulation(size, seed);
  ASSERT_EQ(fc::compte_reference(seed, size), want)
      << "seed " << seed << ", size " << size;
  std::uint8_t checked[fc::TAILLE_MAX_DE_FAVORIS + 1];
  fc::compter_a_part(seed, checked);
  ASSERT_EQ(int{checked[size]}, want) << "seed " << seed << ", size " << size;
  expect_fast_count(size, seed, want);
}

class AtEachSize : public testing::TestWithParam<int> {};

TEST_P(AtEachSize, TheRunsOwnPrintedCountIsTheOneComparedWith) {
  for (std::uint32_t seed : {0u, 12345u, 2147483648u, 4294967295u}) {
    EXPECT_EQ(simulations().at(GetParam()).printed(seed),
              simulation(GetParam(), seed))
        << seed;
  }
}

// Every seed pinned for a boundary of the fast paths, at each size it bears
// on; and the seed that showed a run of equal keys across ranks 62 to 64
// put back in order twice, which counted one too many at sizes 64 to 99.
TEST_P(AtEachSize, AtTheBoundarySeeds) {
  const int size = GetParam();
  int checked = 0;
  for (const favoris_test::Pinned& p : favoris_test::kPinned) {
    if (std::find(p.sizes.begin(), p.sizes.end(), size) == p.sizes.end())
      continue;
    SCOPED_TRACE(std::string(favoris_test::name_of(p.boundary)) + " " +
                 std::to_string(p.parameter));
    expect_census_agrees(size, p.seed);
    checked++;
  }
  if (size >= 62) {
    expect_census_agrees(size, 1002030808u);
    checked++;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Size, AtEachSize, testing::ValuesIn(sizes_held()),
                         [](const auto& info) {
                           return std::to_string(info.param);
                         });

// FAVORIS_CENSUS_SEEDS seeds (100,000 unless the build says otherwise)
// spread evenly over every 32-bit seed, in four quarters that can run side
// by side.
constexpr std::uint32_t SEEDS = FAVORIS_CENSUS_SEEDS;
class OverEverySeed
    : public testing::TestWithParam<std::tuple<int, std::uint32_t>> {};

TEST_P(OverEverySeed, AgreesWithTheSimulation) {
  const auto [size, quarter] = GetParam();
  const std::uint32_t step = 0xFFFFFFFFu / SEEDS;
  for (std::uint32_t k = quarter * SEEDS / 4; k < (quarter + 1) * SEEDS / 4;
       k++)
    expect_census_agrees(size, k * step + k % 4099u);
}

INSTANTIATE_TEST_SUITE_P(
    Quarter, OverEverySeed,
    testing::Combine(testing::ValuesIn(sampled_sizes_held()),
                     testing::Values(0u, 1u, 2u, 3u)),
    [](const auto& info) {
      return std::to_string(std::get<0>(info.param)) + "_" +
             std::to_string(std::get<1>(info.param));
    });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OverEverySeed);

// A population's draws, by the generator itself, and its candidates ranked
// by the key of each kind: what the rare cases are told by.
struct Population {
  int draw[N], sens[N];
  std::vector<int> key[2];  // by kind, highest first
  explicit Population(std::uint32_t seed) {
    favoris::msvcrt::srand(seed);
    for (int b = 0; b < N; b++) {
      draw[b] = favoris::msvcrt::rand();
      sens[b] = favoris::msvcrt::rand() % 2;
    }
    for (int kind = 0; kind < 2; kind++) {
      for (int b = 0; b < N; b++)
        key[kind].push_back(kind == 1 ? draw[b]
                                      : favoris::TIRAGE_MAX - draw[b]);
      std::sort(key[kind].rbegin(), key[kind].rend());
    }
  }
  int key0(int kind) const {
    return kind == 1 ? draw[0] : favoris::TIRAGE_MAX - draw[0];
  }
};

bool tie_at_the_cut_of_0s_table(const Population& p, int f) {
  const std::vector<int>& k = p.key[p.sens[0]];
  return f < N && k[f - 1] == k[f] && k[f] > 0;
}

// In a table of either kind, 0 is in only because it wins a tie against a
// candidate with its key that falls outside.
bool tie_deciding_whether_0_is_in(const Population& p, int f) {
  if (f == N) return false;  // no one is left out
  for (int kind = 0; kind < 2; kind++) {
    const std::vector<int>& k = p.key[kind];
    const int above = static_cast<int>(std::count_if(
        k.begin(), k.end(), [&](int x) { return x > p.key0(kind); }));
    if (p.key0(kind) > 0 && above < f && k[f] == p.key0(kind)) return true;
  }
  return false;
}

bool score_of_zero(const Population& p, int) {
  return std::any_of(p.draw, p.draw + N,
                     [](int d) { return d == 0 || d == favoris::TIRAGE_MAX; });
}

class AtSampledSizes : public testing::TestWithParam<int> {};

TEST_P(AtSampledSizes, InTheRareCases) {
  const int size = GetParam();
  const struct {
    const char* name;
    bool (*holds)(const Population&, int);
    bool possible;
  } cases[] = {
      {"a tie at the cut of 0's table", tie_at_the_cut_of_0s_table, size < N},
      {"a tie deciding whether 0 is in a table", tie_deciding_whether_0_is_in,
       size < N},
      {"a draw of 0 or TIRAGE_MAX", score_of_zero, true},
  };
  for (const auto& c : cases) {
    if (!c.possible) continue;
    int found = 0;
    for (std::uint32_t seed = 0x9E3779B9u;
         found < 20 && seed != 0x9E3779B9u + 4000000; seed++) {
      if (!c.holds(Population(seed), size)) continue;
      found++;
      expect_census_agrees(size, seed);
    }
    EXPECT_GT(found, 0) << c.name;
    std::printf("%s: %d seeds\n", c.name, found);
  }
}

// Counts 0, 1 and F, found among a few million seeds by the census, each
// then checked against the simulation.
TEST_P(AtSampledSizes, AtTheRareCounts) {
  const int size = GetParam();
  const fc::ConstructionNoyaux& reference = fc::constructions_noyaux().front();
  const std::uint64_t span = 3u << 20;
  for (int want : {0, 1, size}) {
    std::vector<std::uint64_t> bits(span / 64);
    const std::uint32_t first = 0x5851F42Du;
    best_construction_noyaux().lister(first, span, size, want, bits.data());
    int checked = 0;
    for (std::size_t i = 0; i < bits.size() && checked < 40; i++) {
      if (bits[i] == 0) continue;
      const auto seed = static_cast<std::uint32_t>(
          first + 64 * i + static_cast<unsigned>(__builtin_ctzll(bits[i])));
      EXPECT_EQ(simulation(size, seed), want) << "seed " << seed;
      std::uint64_t bit = 0;
      reference.lister(seed, 1, size, want, &bit);
      EXPECT_EQ(bit, 1u) << "seed " << seed;
      checked++;
    }
    std::printf("count %d: %d seeds\n", want, checked);
  }
}

INSTANTIATE_TEST_SUITE_P(Size, AtSampledSizes,
                         testing::ValuesIn(sampled_sizes_held()),
                         [](const auto& info) {
                           return std::to_string(info.param);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AtSampledSizes);

// At 30 favourites, counts 1 and 30 are so rare that the census of every
// population finds 24 and 10: these are they.
class AtThirtyFavourites : public testing::TestWithParam<int> {};

TEST_P(AtThirtyFavourites, TheRarestCounts) {
  const std::uint32_t one[] = {
      20019926,   28054160,   56250998,   125418336,  197395572,  849168508,
      913708780,  985863595,  1061596390, 1143314514, 1415777052, 1416108058,
      1418908406, 1532630103, 1575894214, 1631165833, 1679581354, 1788082741,
      1799893374, 1832412320, 1880718576, 2042224250, 2105978828, 2133917245};
  const std::uint32_t thirty[] = {
      577549938,  621007746,  757767334,  778587556,  1360449536,
      1481656444, 1555165878, 1666857834, 1903960432, 2113949026};
  for (std::uint32_t seed : one) {
    EXPECT_EQ(simulation(30, seed), 1) << seed;
    expect_census_agrees(30, seed);
  }
  for (std::uint32_t seed : thirty) {
    EXPECT_EQ(simulation(30, seed), 30) << seed;
    expect_census_agrees(30, seed);
  }
}

INSTANTIATE_TEST_SUITE_P(Size, AtThirtyFavourites,
                         testing::ValuesIn(simulations().count(30) != 0
                                               ? std::vector<int>{30}
                                               : std::vector<int>{}));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AtThirtyFavourites);

}  // namespace
