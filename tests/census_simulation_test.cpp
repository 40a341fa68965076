// The census against the simulation itself, with tables of NB_FAVORIS
// favourites: this file is built once for each size it tests, each time with
// the simulation built for that size (FAVORIS_NB_FAVORIS).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "compte.h"
#include "gros_tableau.h"
#include "random.h"
#include "rapide.h"

namespace {

namespace fc = favoris_census;
constexpr int N = favoris::NB_INDIVIDUS;
constexpr int F = favoris::NB_FAVORIS;

// The count of the run for seed, by the simulation's own operations in the
// order its run makes them, without the printing.
int simulation(std::uint32_t seed) {
  favoris::srand(seed);
  auto t = std::make_unique<favoris::gros_tableau>();
  for (int a = 0; a < N; a++) {
    for (int b = 0; b < N; b++) {
      if (t->compatible(a, b)) t->individus[a].favoris.add(b, t->valeur1(a, b));
    }
  }
  int n = 0;
  for (int p = 0; p < F; p++)
    n += t->individus[t->individus[0].favoris.num[p]].favoris.exist(0);
  return n;
}

// The count that the whole run prints last, read from what it printed.
// Captured here rather than by the tests' support library, which links the
// simulation built with tables of 30.
int printed(std::uint32_t seed) {
  std::fflush(stdout);
  const std::string path = testing::TempDir() + "favoris_census_run_" +
                           std::to_string(getpid()) + ".txt";
  const int saved = dup(1);
  const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  dup2(fd, 1);
  close(fd);
  favoris::srand(seed);
  auto t = std::make_unique<favoris::gros_tableau>();
  t->test();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      text.append(buffer, n);
    std::fclose(f);
  }
  std::remove(path.c_str());
  const std::size_t last = text.rfind('\n', text.size() - 2);
  return std::stoi(text.substr(last + 1));
}

// Whether each fast implementation gives seed the count want.
void expect_fast_count(std::uint32_t seed, int want) {
  for (const fc::Implementation& impl : fc::implementations()) {
    if (!impl.disponible()) continue;
    std::uint64_t bit = 0;
    impl.lister(seed, 1, F, want, &bit);
    EXPECT_EQ(bit, 1u) << impl.nom << ", seed " << seed << ", count " << want;
  }
}

void expect_census_agrees(std::uint32_t seed) {
  const int want = simulation(seed);
  ASSERT_EQ(fc::compte_reference(seed, F), want) << "seed " << seed;
  expect_fast_count(seed, want);
}

TEST(CensusAgainstTheSimulation, TheRunsOwnPrintedCountIsTheOneComparedWith) {
  for (std::uint32_t seed : {0u, 12345u, 2147483648u, 4294967295u})
    EXPECT_EQ(printed(seed), simulation(seed)) << seed;
}

// FAVORIS_CENSUS_SEEDS seeds (100,000 unless the build says otherwise)
// spread evenly over every 32-bit seed, in four quarters that can run side
// by side.
constexpr std::uint32_t SEEDS = FAVORIS_CENSUS_SEEDS;
class CensusOverEverySeed : public testing::TestWithParam<std::uint32_t> {};

TEST_P(CensusOverEverySeed, AgreesWithTheSimulation) {
  const std::uint32_t step = 0xFFFFFFFFu / SEEDS;
  for (std::uint32_t k = GetParam() * SEEDS / 4;
       k < (GetParam() + 1) * SEEDS / 4; k++)
    expect_census_agrees(k * step + k % 4099u);
}

INSTANTIATE_TEST_SUITE_P(Quarter, CensusOverEverySeed,
                         testing::Values(0u, 1u, 2u, 3u));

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

bool tie_at_the_cut_of_0s_table(const Population& p) {
  const std::vector<int>& k = p.key[p.sens[0]];
  return F < N && k[F - 1] == k[F] && k[F] > 0;
}

// In a table of either kind, 0 is in only because it wins a tie against a
// candidate with its key that falls outside.
bool tie_deciding_whether_0_is_in(const Population& p) {
  if (F == N) return false;  // no one is left out
  for (int kind = 0; kind < 2; kind++) {
    const std::vector<int>& k = p.key[kind];
    const int above = static_cast<int>(std::count_if(
        k.begin(), k.end(), [&](int x) { return x > p.key0(kind); }));
    if (p.key0(kind) > 0 && above < F && k[F] == p.key0(kind)) return true;
  }
  return false;
}

bool score_of_zero(const Population& p) {
  return std::any_of(p.draw, p.draw + N,
                     [](int d) { return d == 0 || d == favoris::TIRAGE_MAX; });
}

TEST(CensusAgainstTheSimulation, InTheRareCases) {
  const struct {
    const char* name;
    bool (*holds)(const Population&);
    bool possible;
  } cases[] = {
      {"a tie at the cut of 0's table", tie_at_the_cut_of_0s_table, F < N},
      {"a tie deciding whether 0 is in a table", tie_deciding_whether_0_is_in,
       F < N},
      {"a draw of 0 or TIRAGE_MAX", score_of_zero, true},
  };
  for (const auto& c : cases) {
    if (!c.possible) continue;
    int found = 0;
    for (std::uint32_t seed = 0x9E3779B9u;
         found < 20 && seed != 0x9E3779B9u + 4000000; seed++) {
      if (!c.holds(Population(seed))) continue;
      found++;
      expect_census_agrees(seed);
    }
    EXPECT_GT(found, 0) << c.name;
    std::printf("%s: %d seeds\n", c.name, found);
  }
}

// Counts 0, 1 and F, found among a few million seeds by the census, each
// then checked against the simulation.
TEST(CensusAgainstTheSimulation, AtTheRareCounts) {
  const fc::Implementation& reference = fc::implementations().front();
  const std::uint64_t span = 3u << 20;
  for (int want : {0, 1, F}) {
    std::vector<std::uint64_t> bits(span / 64);
    const std::uint32_t first = 0x5851F42Du;
    fc::implementations().back().lister(first, span, F, want, bits.data());
    int checked = 0;
    for (std::size_t i = 0; i < bits.size() && checked < 40; i++) {
      if (bits[i] == 0) continue;
      const auto seed = static_cast<std::uint32_t>(
          first + 64 * i + static_cast<unsigned>(__builtin_ctzll(bits[i])));
      EXPECT_EQ(simulation(seed), want) << "seed " << seed;
      std::uint64_t bit = 0;
      reference.lister(seed, 1, F, want, &bit);
      EXPECT_EQ(bit, 1u) << "seed " << seed;
      checked++;
    }
    std::printf("count %d: %d seeds\n", want, checked);
  }
}

#if FAVORIS_NB_FAVORIS == 30
// At 30 favourites, counts 1 and 30 are so rare that the census of every
// population finds 24 and 10: these are they.
TEST(CensusAgainstTheSimulation, AtTheRarestCountsOfThirtyFavourites) {
  const std::uint32_t one[] = {
      20019926,   28054160,   56250998,   125418336,  197395572,  849168508,
      913708780,  985863595,  1061596390, 1143314514, 1415777052, 1416108058,
      1418908406, 1532630103, 1575894214, 1631165833, 1679581354, 1788082741,
      1799893374, 1832412320, 1880718576, 2042224250, 2105978828, 2133917245};
  const std::uint32_t thirty[] = {
      577549938,  621007746,  757767334,  778587556,  1360449536,
      1481656444, 1555165878, 1666857834, 1903960432, 2113949026};
  for (std::uint32_t seed : one) {
    EXPECT_EQ(simulation(seed), 1) << seed;
    expect_census_agrees(seed);
  }
  for (std::uint32_t seed : thirty) {
    EXPECT_EQ(simulation(seed), 30) << seed;
    expect_census_agrees(seed);
  }
}
#endif

}  // namespace
