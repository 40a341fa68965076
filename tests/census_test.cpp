// The census's units: the facts about the simulation that it relies on,
// every implementation against the reference, the threads, and the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "census/compte.h"
#include "census/decompte.h"
#include "census/implementation.h"
#include "census/recensement.h"
#include "census/resultats.h"
#include "src/gros_tableau.h"
#include "src/individu.h"
#include "src/random.h"
#include "support.h"

namespace {

namespace fc = favoris_census;
using favoris_test::seed_for_first_draw;

// The score that an individual with preference sens gives one whose soft
// value comes from draw, both by the simulation's own code.
float score(int draw, int sens) {
  favoris::srand(seed_for_first_draw(draw));
  const favoris::Car_Souples cs;  // draws its value with rgen
  favoris::Pref_Souples p;
  p.sens[0] = sens;
  return p.val(cs);
}

// The census ranks candidates by their draws: TIRAGE_MAX minus the draw for
// a preference for low values. That is exactly the order of the scores,
// with equal scores only for equal draws, and 0.0 only at the far end.
TEST(CensusFacts, ScoresOrderAsTheDrawsForEveryDrawAndPreference) {
  for (int sens = 0; sens < 2; sens++) {
    std::vector<float> par_cle(favoris::TIRAGE_MAX + 1);
    for (int draw = 0; draw <= favoris::TIRAGE_MAX; draw++) {
      const int cle = sens == 1 ? draw : favoris::TIRAGE_MAX - draw;
      par_cle[static_cast<std::size_t>(cle)] = score(draw, sens);
    }
    EXPECT_EQ(par_cle[0], 0.0f) << sens;
    for (std::size_t cle = 1; cle < par_cle.size(); cle++)
      ASSERT_GT(par_cle[cle], par_cle[cle - 1]) << sens << " " << cle;
  }
}

// Every hard value is 0, so every pair is compatible, each with itself too.
TEST(CensusFacts, EveryPairIsCompatible) {
  favoris::srand(12345);
  auto t = std::make_unique<favoris::gros_tableau>();
  for (int a = 0; a < favoris::NB_INDIVIDUS; a++) {
    for (int b = 0; b < favoris::NB_INDIVIDUS; b++)
      ASSERT_TRUE(t->compatible(a, b)) << a << " " << b;
  }
}

// The generator's top state bit never reaches a draw, so seeds S and
// S + 2^31 draw the same population: 2^31 populations in all.
TEST(CensusFacts, SeedsTwoToTheThirtyOneApartDrawTheSamePopulation) {
  for (std::uint32_t s = 0; s < 0x80000000u; s += 0x00A3D70Bu) {
    favoris::msvcrt::srand(s);
    std::vector<int> first, second;
    for (int k = 0; k < 2 * favoris::NB_INDIVIDUS; k++)
      first.push_back(favoris::msvcrt::rand());
    favoris::msvcrt::srand(s + 0x80000000u);
    for (int k = 0; k < 2 * favoris::NB_INDIVIDUS; k++)
      second.push_back(favoris::msvcrt::rand());
    ASSERT_EQ(first, second) << s;
  }
}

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
fc::Decompte tally(const fc::Implementation& impl, const std::vector<int>& t,
                   const Range& r) {
  fc::Decompte d(t);
  impl.recenser(r.first, r.count, &d);
  return d;
}

void expect_same_tally(const fc::Decompte& got, const fc::Decompte& want,
                       const std::string& what) {
  ASSERT_EQ(got.tailles, want.tailles);
  for (int f : want.tailles) {
    for (int c = 0; c <= f; c++)
      ASSERT_EQ(got.populations(f, c), want.populations(f, c))
          << what << ": size " << f << ", count " << c;
  }
}

TEST(CensusImplementations, EveryOneTalliesAsTheReferenceAtEverySize) {
  const auto& all = fc::implementations();
  ASSERT_STREQ(all.front().nom, "reference");
  // Every size and some sizes are sorted; one or two sizes are not.
  const std::vector<int> sets[] = {
      fc::toutes_les_tailles(), {1, 3, 29, 30, 31, 64, 77, 100}, {30}, {2, 99}};
  for (const Range& r : kRanges) {
    for (const std::vector<int>& sizes : sets) {
      const fc::Decompte want = tally(all.front(), sizes, r);
      std::uint64_t total = 0;
      for (int c = 0; c <= sizes[0]; c++)
        total += want.populations(sizes[0], c);
      EXPECT_EQ(total, r.count);
      for (const fc::Implementation& impl : all) {
        if (impl.disponible())
          expect_same_tally(tally(impl, sizes, r), want, impl.nom);
      }
    }
  }
}

TEST(CensusImplementations, EveryOneListsAsTheReference) {
  const auto& all = fc::implementations();
  const struct {
    int size, count;
  } cases[] = {{1, 0}, {1, 1}, {30, 0}, {30, 15}, {64, 64}, {100, 50}};
  for (const Range& r : kRanges) {
    for (const auto& c : cases) {
      std::vector<std::uint64_t> want(r.count / 64 + 1);
      all.front().lister(r.first, r.count, c.size, c.count, want.data());
      for (const fc::Implementation& impl : all) {
        if (!impl.disponible()) continue;
        std::vector<std::uint64_t> got(want.size());
        impl.lister(r.first, r.count, c.size, c.count, got.data());
        EXPECT_EQ(got, want) << impl.nom << " " << c.size << " " << c.count;
      }
    }
  }
}

// Empty stands for unset, which Windows' runtime cannot express otherwise.
void force_implementation(const char* name) {
#if defined(_WIN32)
  _putenv_s("FAVORIS_CENSUS_IMPL", name);
#else
  setenv("FAVORIS_CENSUS_IMPL", name, 1);
#endif
}

TEST(CensusImplementations, OneCanBeForcedAndAnUnknownOneIsRefused) {
  std::string erreur;
  force_implementation("reference");
  EXPECT_STREQ(fc::implementation_choisie(&erreur).nom, "reference");
  EXPECT_EQ(erreur, "");
  force_implementation("no-such-kernel");
  fc::implementation_choisie(&erreur);
  EXPECT_NE(erreur.find("no-such-kernel"), std::string::npos) << erreur;
  force_implementation("");
  erreur.clear();
  EXPECT_TRUE(fc::implementation_choisie(&erreur).disponible());
  EXPECT_EQ(erreur, "");
}

const fc::Implementation& best() {
  std::string erreur;
  return fc::implementation_choisie(&erreur);
}

TEST(CensusThreads, AnyNumberOfThreadsAndAnySplitGiveTheSameTally) {
  const fc::Plage whole{4000000000u, 4000000000u + 700000};
  fc::Decompte one(fc::toutes_les_tailles()), many(fc::toutes_les_tailles()),
      split(fc::toutes_les_tailles());
  ASSERT_TRUE(fc::recenser(best(), whole, 1, &one, {}));
  ASSERT_TRUE(fc::recenser(best(), whole, 7, &many, {}));
  expect_same_tally(many, one, "7 threads");
  const fc::Plage low{whole.premiere, whole.premiere + 333332};
  const fc::Plage high{low.derniere + 1, whole.derniere};
  ASSERT_TRUE(fc::recenser(best(), low, 3, &split, {}));
  ASSERT_TRUE(fc::recenser(best(), high, 5, &split, {}));
  expect_same_tally(split, one, "two halves");
  // The range reaches the last seed without wrapping round.
  const fc::Plage top{0xFFFFFFFFu - 99999, 0xFFFFFFFFu};
  fc::Decompte by_threads({30}), by_hand({30});
  ASSERT_TRUE(fc::recenser(best(), top, 4, &by_threads, {}));
  best().recenser(top.premiere, 100000, &by_hand);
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
  ASSERT_TRUE(fc::lister(best(), plage, 6, size, count,
                         [&](const std::vector<std::uint32_t>& g) {
                           listed.insert(listed.end(), g.begin(), g.end());
                           return true;
                         },
                         {}));
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
  fc::Decompte d({size});
  ASSERT_TRUE(fc::recenser(best(), plage, 6, &d, {}));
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
  EXPECT_FALSE(fc::recenser(best(), {0, 0x7FFFFFFF}, 4, &d, suivi));
  bool called = false;
  EXPECT_FALSE(fc::lister(
      best(), {0, 0x7FFFFFFF}, 4, 30, 0,
      [&](const std::vector<std::uint32_t>&) {
        called = true;
        return true;
      },
      suivi));
  EXPECT_FALSE(called);
}

// A tally set by hand: sizes 2 and 3, 10 populations.
fc::Decompte by_hand() {
  fc::Decompte d({2, 3});
  d.cases[2][0] = 6;
  d.cases[2][1] = 1;
  d.cases[2][2] = 3;
  d.cases[3][1] = 2;
  d.cases[3][3] = 8;
  return d;
}

TEST(CensusOutput, CsvHasEveryCountOfEverySizeInOrder) {
  EXPECT_EQ(fc::en_csv(by_hand()),
            "favourites,count,populations\n"
            "2,0,6\n2,1,1\n2,2,3\n"
            "3,0,0\n3,1,2\n3,2,0\n3,3,8\n");
}

TEST(CensusOutput, MeanAndMedianAreWorkedOutExactly) {
  const fc::Decompte d = by_hand();
  // (0*6 + 1*1 + 2*3) / 10 and (1*2 + 3*8) / 10.
  EXPECT_EQ(fc::moyenne_millioniemes(d, 2), 700000u);
  EXPECT_EQ(fc::moyenne_millioniemes(d, 3), 2600000u);
  EXPECT_EQ(fc::mediane(d, 2), 0);  // 6 of 10 at 0
  EXPECT_EQ(fc::mediane(d, 3), 3);
  fc::Decompte thirds({1});
  thirds.cases[1][0] = 1;
  thirds.cases[1][1] = 2;  // mean 2/3, rounded to the nearest millionth
  EXPECT_EQ(fc::moyenne_millioniemes(thirds, 1), 666667u);
}

TEST(CensusOutput, TableShowsCountsSharesAndSummary) {
  fc::Decompte d({2});
  d.cases[2][0] = 2147483000;
  d.cases[2][1] = 647;
  d.cases[2][2] = 1;
  EXPECT_EQ(fc::en_tableau(d, {0, 0x7FFFFFFF}),
            "Tables of 2 favourites, seeds 0 to 2147483647: 2,147,483,648 "
            "populations\n"
            "\n"
            "count    populations      share\n"
            "    0  2,147,483,000  100.0000%\n"
            "    1            647   <0.0001%\n"
            "    2              1   <0.0001%\n"
            "total 2,147,483,648, mean 0.000000, median 0\n");
}

TEST(CensusOutput, SeedsHeldByTheirBoundsAreAddedBack) {
  fc::Decompte d({5, 6});
  d.nuls_jusqua[5] = 4;  // count 0 at sizes 1 to 5
  d.pleins_des[6] = 3;   // count = size at sizes 6 and up
  d.cases[5][2] = 3;
  d.cases[6][1] = 4;
  EXPECT_EQ(d.populations(5, 0), 4u);
  EXPECT_EQ(d.populations(5, 5), 0u);
  EXPECT_EQ(d.populations(6, 0), 0u);
  EXPECT_EQ(d.populations(6, 6), 3u);
  fc::Decompte twice = d;
  twice.ajouter(d);
  EXPECT_EQ(twice.populations(5, 2), 6u);
  EXPECT_EQ(twice.populations(6, 6), 6u);
}

}  // namespace
