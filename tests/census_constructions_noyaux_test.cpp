// Every implementation of favoris's own census against the reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "census/noyaux/comptage.h"
#include "census/noyaux/constructions_noyaux.h"
#include "tests/census_support.h"

namespace {

namespace fc = favoris_census;
using favoris_test::expect_same_tally;

struct Range {
  std::uint32_t first;
  std::uint64_t count;
};

// Short ranges that start and end off a block of 8, 16 or 32 seeds, one that
// wraps past 2^32 - 1 inside the implementation, and one at the top.
const Range kRanges[] = {
    {0, 2500}, {123456789, 777}, {0xFFFFFFFFu - 900, 1500}, {0x7FFFFF00u, 31}};

// Tallies by one implementation, seed after seed so that nothing but the
// implementation is under test.
fc::DecompteDesNoyaux tally(const fc::ConstructionNoyaux& impl,
                            const std::vector<int>& t, const Range& r) {
  fc::DecompteDesNoyaux d(t);
  impl.recenser(r.first, r.count, &d);
  return d;
}

TEST(CensusConstructionsNoyaux, EveryOneTalliesAsTheReferenceAtEverySize) {
  const auto& all = fc::constructions_noyaux();
  ASSERT_STREQ(all.front().nom, "reference");
  // Every size and some sizes are sorted; one or two sizes are not.
  const std::vector<int> sets[] = {
      fc::toutes_les_tailles(), {1, 3, 29, 30, 31, 64, 77, 100}, {30}, {2, 99}};
  for (const Range& r : kRanges) {
    for (const std::vector<int>& sizes : sets) {
      const fc::DecompteDesNoyaux want = tally(all.front(), sizes, r);
      std::uint64_t total = 0;
      for (int c = 0; c <= sizes[0]; c++)
        total += want.populations(sizes[0], c);
      EXPECT_EQ(total, r.count);
      for (const fc::ConstructionNoyaux& impl : all) {
        if (fc::disponibles(impl.instructions))
          expect_same_tally(tally(impl, sizes, r), want, impl.nom);
      }
    }
  }
}

TEST(CensusConstructionsNoyaux, EveryOneListsAsTheReference) {
  const auto& all = fc::constructions_noyaux();
  const struct {
    int size, count;
  } cases[] = {{1, 0}, {1, 1}, {30, 0}, {30, 15}, {64, 64}, {100, 50}};
  for (const Range& r : kRanges) {
    for (const auto& c : cases) {
      std::vector<std::uint64_t> want(r.count / 64 + 1);
      all.front().lister(r.first, r.count, c.size, c.count, want.data());
      for (const fc::ConstructionNoyaux& impl : all) {
        if (!fc::disponibles(impl.instructions)) continue;
        std::vector<std::uint64_t> got(want.size());
        impl.lister(r.first, r.count, c.size, c.count, got.data());
        EXPECT_EQ(got, want) << impl.nom << " " << c.size << " " << c.count;
      }
    }
  }
}

}  // namespace
