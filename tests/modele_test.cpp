// The model with switches: its draws, tables and counts against its
// definition, worked out here another way (a sort of every compatible
// candidate), and its report against favoris's own at the defaults.
#include "modele/modele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "src/random.h"
#include "tests/census_pinned.h"
#include "tests/support.h"

namespace {

namespace fm = favoris_modele;
using fm::Entree;
using fm::Reglages;

// Small and large populations; one soft characteristic and many; one hard
// value, few, more accepted draws than values, and many values.
const Reglages kSettings[] = {
    {100, 30, 1, 1, 1},     {2, 1, 1, 1, 1},    {2, 2, 1, 2, 1},
    {7, 7, 2, 3, 2},        {31, 30, 3, 2, 1},  {100, 30, 2, 1, 1},
    {100, 100, 1, 1, 1},    {100, 30, 8, 4, 2}, {100, 30, 16, 1, 16},
    {100, 30, 1, 1000, 16}, {60, 20, 2, 3, 5},  {1000, 30, 8, 1, 1},
    {1000, 1000, 1, 2, 1}};

std::string name(const Reglages& r) {
  return "N " + std::to_string(r.individus) + " F " +
         std::to_string(r.favoris) + " K " + std::to_string(r.souples) + " H " +
         std::to_string(r.durs) + " P " + std::to_string(r.acceptees);
}

int seeds_for(const Reglages& r) { return r.individus >= 1000 ? 2 : 12; }
std::uint32_t seed(int i) {
  return 0x9E3779B1u * static_cast<std::uint32_t>(i + 1);
}

TEST(Modele, DrawsInTheOrderOfItsDefinition) {
  for (const Reglages& r : kSettings) {
    for (int i = 0; i < seeds_for(r); i++) {
      const fm::Population pop(r, seed(i));
      favoris::msvcrt::srand(seed(i));
      const auto hard = [&] {
        return r.durs == 1 ? 0 : favoris::msvcrt::rand() % r.durs;
      };
      for (int a = 0; a < r.individus; a++) {
        ASSERT_EQ(pop.individus().dur(a), hard())
            << name(r) << " individual " << a;
        for (int k = 0; k < r.souples; k++)
          ASSERT_EQ(pop.individus().souple(a, k),
                    static_cast<float>(favoris::msvcrt::rand()) / 32767.0f);
        std::set<int> accepted;
        for (int p = 0; p < r.acceptees; p++) accepted.insert(hard());
        for (int v = 0; v < r.durs; v++)
          ASSERT_EQ(pop.individus().accepte(a, v), accepted.count(v) == 1)
              << name(r);
        for (int k = 0; k < r.souples; k++)
          ASSERT_EQ(pop.individus().sens(a, k), favoris::msvcrt::rand() % 2);
      }
    }
  }
}

// The score by its definition: the sum kept in float after each addition,
// then mapped onto [0, 1] in double and rounded once.
float score(const fm::Population& pop, int a, int b) {
  const int k = pop.reglages().souples;
  float sum = 0.0f;
  for (int i = 0; i < k; i++) {
    const double x = pop.individus().souple(b, i);
    sum = static_cast<float>(
        sum + (pop.individus().sens(a, i) == 1 ? 2 * x - 1 : 1 - 2 * x));
  }
  return static_cast<float>(sum / (2.0 * k) + 0.5);
}

// a's table as a sort gives it: every compatible candidate that scores
// above 0.0, best first and the lower identifier first among equals, the
// first F kept, placeholders under them; then turned round, lowest first.
std::vector<Entree> sorted_table(const fm::Population& pop, int a) {
  const Reglages& r = pop.reglages();
  std::vector<Entree> all;
  for (int b = 0; b < r.individus; b++) {
    if (!pop.individus().accepte(a, pop.individus().dur(b)) ||
        !pop.individus().accepte(b, pop.individus().dur(a)))
      continue;
    const float s = score(pop, a, b);
    if (s > 0.0f) all.push_back({b, s});
  }
  std::stable_sort(
      all.begin(), all.end(),
      [](const Entree& x, const Entree& y) { return x.score > y.score; });
  all.resize(static_cast<std::size_t>(r.favoris), Entree{0, 0.0f});
  std::reverse(all.begin(), all.end());
  return all;
}

bool holds(const std::vector<Entree>& t, int id, bool real_only) {
  return std::any_of(t.begin(), t.end(), [&](const Entree& e) {
    return e.num == id && (!real_only || e.score > 0.0f);
  });
}

void expect_as_sorted(const Reglages& r, std::uint32_t s) {
  const fm::Population pop(r, s);
  std::vector<std::vector<Entree>> tables;
  for (int a = 0; a < r.individus; a++) {
    tables.push_back(sorted_table(pop, a));
    for (int p = 0; p < r.favoris; p++) {
      ASSERT_EQ(pop.table(a)[p].num, tables[a][p].num)
          << name(r) << " seed " << s << " table " << a << " at " << p;
      ASSERT_EQ(pop.table(a)[p].score, tables[a][p].score);
    }
  }
  int count = 0, real = 0;
  for (const Entree& e : tables[0]) {
    count += holds(tables[e.num], 0, false);
    real += e.score > 0.0f && holds(tables[e.num], 0, true);
  }
  EXPECT_EQ(pop.reciproques(0), count) << name(r) << " seed " << s;
  EXPECT_EQ(pop.reciproques_reelles(0), real) << name(r) << " seed " << s;
}

TEST(Modele, TablesAndCountsAreThoseOfASortOfEveryCompatibleCandidate) {
  for (const Reglages& r : kSettings) {
    for (int i = 0; i < seeds_for(r); i++) expect_as_sorted(r, seed(i));
  }
}

// The census's boundary seeds, at the sizes they bear on: ties at the cut
// and at 0's rank, scores of 0.0, placeholders below real entries.
TEST(Modele, TablesAreThoseOfASortOnTheCensusBoundarySeeds) {
  for (const favoris_test::Pinned& p : favoris_test::kPinned) {
    for (std::size_t i = 0; i < p.sizes.size() && i < 3; i++)
      expect_as_sorted({100, p.sizes[i], 1, 1, 1}, p.seed);
  }
}

// At the defaults the two counts part only where scores of 0.0 leave a
// table with placeholders, which takes tables nearly as large as the
// population: at 100, one individual of the wrong extreme draw is enough.
TEST(Modele, TheTwoCountsPartOnlyWherePlaceholdersRemain) {
  for (const int f : {30, 99, 100}) {
    int parted = 0;
    for (std::uint32_t s = 0; s < 1000; s++) {
      const fm::Population pop({100, f, 1, 1, 1}, s);
      if (pop.reciproques(0) == pop.reciproques_reelles(0)) continue;
      parted++;
      bool placeholder = false;
      const Entree* t = pop.table(0);
      for (int p = 0; p < f; p++) {
        const Entree* u = pop.table(t[p].num);
        placeholder = placeholder || t[p].score == 0.0f || u[0].score == 0.0f;
      }
      EXPECT_TRUE(placeholder) << "seed " << s << " at " << f;
    }
    // At 30 parting takes 71 individuals with the same extreme draw.
    if (f == 30) {
      EXPECT_EQ(parted, 0);
    } else if (f == 100) {
      EXPECT_GT(parted, 0);
    }
  }
}

TEST(Modele, AtItsDefaultsIsFavorisReportForReport) {
  std::vector<std::uint32_t> seeds = {0, 12345, 1002030808u, 0xFFFFFFFFu};
  for (std::size_t i = 0; i < std::size(favoris_test::kPinned); i += 7)
    seeds.push_back(favoris_test::kPinned[i].seed);
  for (int i = 0; i < 40; i++) seeds.push_back(seed(i));
  for (const std::uint32_t s : seeds) {
    const fm::Population pop(Reglages{}, s);
    const std::string want = favoris_test::report_for_seed(s);
    ASSERT_TRUE(pop.rapport() == want) << "seed " << s;
    EXPECT_EQ(std::to_string(pop.reciproques(0)) + "\n",
              want.substr(want.rfind('\n', want.size() - 2) + 1));
  }
}

}  // namespace
