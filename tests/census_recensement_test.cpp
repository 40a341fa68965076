// The census spread over threads: any split gives the same tally, the
// list comes in order, and a stop is obeyed and reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "census/compte.h"
#include "census/decompte.h"
#include "census/implementation.h"
#include "census/recensement.h"
#include "census_support.h"

namespace {

namespace fc = favoris_census;
using favoris_test::best_implementation;
using favoris_test::expect_same_tally;

TEST(CensusThreads, AnyNumberOfThreadsAndAnySplitGiveTheSameTally) {
  const fc::Plage whole{4000000000u, 4000000000u + 700000};
  fc::Decompte one(fc::toutes_les_tailles()), many(fc::toutes_les_tailles()),
      split(fc::toutes_les_tailles());
  ASSERT_TRUE(fc::recenser(best_implementation(), whole, 1, &one, {}));
  ASSERT_TRUE(fc::recenser(best_implementation(), whole, 7, &many, {}));
  expect_same_tally(many, one, "7 threads");
  const fc::Plage low{whole.premiere, whole.premiere + 333332};
  const fc::Plage high{low.derniere + 1, whole.derniere};
  ASSERT_TRUE(fc::recenser(best_implementation(), low, 3, &split, {}));
  ASSERT_TRUE(fc::recenser(best_implementation(), high, 5, &split, {}));
  expect_same_tally(split, one, "two halves");
  // The range reaches the last seed without wrapping round.
  const fc::Plage top{0xFFFFFFFFu - 99999, 0xFFFFFFFFu};
  fc::Decompte by_threads({30}), by_hand({30});
  ASSERT_TRUE(fc::recenser(best_implementation(), top, 4, &by_threads, {}));
  best_implementation().recenser(top.premiere, 100000, &by_hand);
  expect_same_tally(by_threads, by_hand, "top of the range");
}

// The reference too runs on threads (FAVORIS_CENSUS_IMPL=reference), so it
// keeps no state that two threads could share.
TEST(CensusThreads, TheReferenceGivesOnThreadsWhatItGivesAlone) {
  const fc::Implementation& reference = fc::implementations().front();
  const fc::Plage plage{3000000000u, 3000000000u + 39999};
  fc::Decompte alone({30}), threads({30});
  reference.recenser(plage.premiere, plage.nombre(), &alone);
  ASSERT_TRUE(fc::recenser(reference, plage, 8, &threads, {}));
  expect_same_tally(threads, alone, "reference on 8 threads");
}

TEST(CensusThreads, ListsEverySeedOfTheCountInAscendingOrder) {
  // Longer than one round of the list, so that rounds join up.
  const fc::Plage plage{1000, 1000 + (5u << 20)};
  const int size = 30, count = 20;
  std::vector<std::uint32_t> listed;
  ASSERT_TRUE(fc::lister(best_implementation(), plage, 6, size, count,
                         [&](const std::vector<std::uint32_t>& g) {
                           listed.insert(listed.end(), g.begin(), g.end());
                           return true;
                         },
                         {}));
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
  fc::Decompte d({size});
  ASSERT_TRUE(fc::recenser(best_implementation(), plage, 6, &d, {}));
  EXPECT_EQ(listed.size(), d.populations(size, count));
  EXPECT_GE(listed.front(), plage.premiere);
  EXPECT_LE(listed.back(), plage.derniere);
  for (std::size_t i = 0; i < listed.size(); i += 997)
    EXPECT_EQ(fc::compte_reference(listed[i], size), count) << listed[i];
}

TEST(CensusThreads, StopsWhenAskedAndSaysSo) {
  std::atomic<bool> stop{true};
  fc::Suivi suivi;
  suivi.arret = &stop;
  fc::Decompte d({30});
  EXPECT_FALSE(
      fc::recenser(best_implementation(), {0, 0x7FFFFFFF}, 4, &d, suivi));
  bool called = false;
  EXPECT_FALSE(fc::lister(
      best_implementation(), {0, 0x7FFFFFFF}, 4, 30, 0,
      [&](const std::vector<std::uint32_t>&) {
        called = true;
        return true;
      },
      suivi));
  EXPECT_FALSE(called);
}

}  // namespace
