// The census spread over threads, by either decider: any split gives the
// same tally, the list comes in order, a check finds the first difference,
// and a stop is obeyed and reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "census/noyaux/compte.h"
#include "census/noyaux/decideur_noyaux.h"
#include "census/recensement.h"
#include "modele/modele.h"
#include "tests/census_support.h"

namespace {

namespace fc = favoris_census;
namespace fm = favoris_modele;
using favoris_commun::Mesure;
using favoris_test::best_construction_noyaux;
using favoris_test::best_kernel_decider;
using favoris_test::best_model_decider;

// The census's tally of plage, as one run of the kernel gives it.
fc::Decompte by_hand(const fc::Plage& plage, const std::vector<int>& sizes) {
  fc::DecompteDesNoyaux c(sizes);
  best_construction_noyaux().recenser(plage.premiere, plage.nombre(), &c);
  fc::Decompte d(sizes);
  for (std::size_t i = 0; i < sizes.size(); i++)
    for (int n = 0; n <= sizes[i]; n++)
      d.cases[i][static_cast<std::size_t>(n)] = c.populations(sizes[i], n);
  return d;
}

TEST(CensusRecensement, AnyNumberOfThreadsAndAnySplitGiveTheSameTally) {
  const auto decider = best_kernel_decider();
  const fc::Plage whole{4000000000u, 4000000000u + 700000};
  const std::vector<int> all = fc::toutes_les_tailles();
  fc::Decompte one(all), many(all), split(all);
  ASSERT_TRUE(fc::recenser(*decider, whole, 1, &one, {}));
  ASSERT_TRUE(fc::recenser(*decider, whole, 7, &many, {}));
  EXPECT_EQ(one.cases, by_hand(whole, all).cases);
  EXPECT_EQ(many.cases, one.cases);
  const fc::Plage low{whole.premiere, whole.premiere + 333332};
  const fc::Plage high{low.derniere + 1, whole.derniere};
  ASSERT_TRUE(fc::recenser(*decider, low, 3, &split, {}));
  ASSERT_TRUE(fc::recenser(*decider, high, 5, &split, {}));
  EXPECT_EQ(split.cases, one.cases);
  // The range reaches the last seed without wrapping round.
  const fc::Plage top{0xFFFFFFFFu - 99999, 0xFFFFFFFFu};
  fc::Decompte by_threads({30});
  ASSERT_TRUE(fc::recenser(*decider, top, 4, &by_threads, {}));
  EXPECT_EQ(by_threads.cases, by_hand(top, {30}).cases);
}

// The reference too runs on threads (FAVORIS_CENSUS_IMPL=reference), so it
// keeps no state that two threads could share.
TEST(CensusRecensement, TheReferenceGivesOnThreadsWhatItGivesAlone) {
  const fc::ConstructionNoyaux& reference = fc::constructions_noyaux().front();
  const fc::Plage plage{3000000000u, 3000000000u + 39999};
  fc::DecompteDesNoyaux alone({30});
  reference.recenser(plage.premiere, plage.nombre(), &alone);
  fc::Decompte threads({30});
  ASSERT_TRUE(
      fc::recenser(fc::DecideurNoyaux(reference), plage, 8, &threads, {}));
  for (int c = 0; c <= 30; c++)
    EXPECT_EQ(threads.cases[0][static_cast<std::size_t>(c)],
              alone.populations(30, c))
        << c;
}

TEST(CensusRecensement, TheModelTalliesOnThreadsWhatWholeRunsGiveSeedBySeed) {
  const fm::Reglages settings[] = {
      {40, 0, 3, 2, 1}, {100, 0, 2, 1, 1}, {12, 0, 1, 3, 4}};
  for (const fm::Reglages& r : settings) {
    const std::vector<int> sizes = {1, 5, 12};
    const fc::Plage plage{4000000000u, 4000000000u + 299};
    for (const Mesure m : {Mesure::imprimee, Mesure::reelle}) {
      fc::Decompte want(sizes), one(sizes), many(sizes);
      for (std::uint64_t s = plage.premiere; s <= plage.derniere; s++) {
        for (std::size_t i = 0; i < sizes.size(); i++) {
          fm::Reglages at = r;
          at.favoris = sizes[i];
          const fm::Population pop(at, static_cast<std::uint32_t>(s));
          want.cases[i][static_cast<std::size_t>(
              m == Mesure::imprimee ? pop.reciproques(0)
                                    : pop.reciproques_reelles(0))]++;
        }
      }
      const auto decider = best_model_decider(r, m, sizes);
      ASSERT_TRUE(fc::recenser(*decider, plage, 1, &one, {}));
      ASSERT_TRUE(fc::recenser(*decider, plage, 7, &many, {}));
      EXPECT_EQ(one.cases, want.cases) << r.individus;
      EXPECT_EQ(many.cases, want.cases) << r.individus;
    }
  }
}

// Every seed of the list's count, ascending, each once, as the tally says.
void expect_listed(const fc::Decideur& decider, const fc::Graines& seeds,
                   int threads, int size, int count) {
  std::vector<std::uint32_t> listed;
  ASSERT_TRUE(fc::lister(decider, seeds, threads, size, count,
                         [&](const std::vector<std::uint32_t>& g) {
                           listed.insert(listed.end(), g.begin(), g.end());
                           return true;
                         },
                         {}));
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
  fc::Decompte d({size});
  ASSERT_TRUE(fc::recenser(decider, seeds, threads, &d, {}));
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.size(), d.cases[0][static_cast<std::size_t>(count)]);
  EXPECT_GE(listed.front(), seeds.plage.premiere);
  EXPECT_LE(listed.back(), seeds.plage.derniere);
}

TEST(CensusRecensement, ListsEverySeedOfTheCountInAscendingOrder) {
  // Longer than one batch of the list, so that batches join up.
  const fc::Plage plage{1000, 1000 + (5u << 20)};
  expect_listed(*best_kernel_decider(), plage, 6, 30, 20);
  std::vector<std::uint32_t> some;
  fc::lister(*best_kernel_decider(), fc::Plage{1000, 200999}, 3, 30, 20,
             [&](const std::vector<std::uint32_t>& g) {
               some.insert(some.end(), g.begin(), g.end());
               return true;
             },
             {});
  for (std::size_t i = 0; i < some.size(); i += 97)
    EXPECT_EQ(fc::compte_reference(some[i], 30), 20) << some[i];
  const fm::Reglages r{100, 0, 2, 1, 1};
  expect_listed(*best_model_decider(r, Mesure::imprimee), fc::Plage{0, 29999},
                5, 30, 9);
  const fc::Plage all;
  expect_listed(*best_model_decider(r, Mesure::reelle),
                fc::Graines(all, fc::Echantillon(all, 20000, 3)), 4, 30, 9);
}

// A sample's list held to a bound takes a pass for each bound's worth of
// seeds, and gives the same list as one pass, whatever the bound: at one
// seed, at and around half and the whole of what the count holds, over
// two batches of draws. The list is every draw's seed whose count a whole
// run gives as the one asked, sorted. A small population keeps the passes
// quick.
TEST(CensusRecensement, ASamplesListHeldToAnyBoundIsTheSortedSeedsOfItsCount) {
  fm::Reglages r;
  r.individus = 20;
  r.favoris = 5;
  const int count = 0;
  const fc::Plage all;
  const fc::Graines small(all, fc::Echantillon(all, 1000, 5));
  std::vector<std::uint32_t> want;
  for (std::uint64_t i = 0; i < small.nombre(); i++)
    if (fm::Population(r, small.graine(i)).reciproques(0) == count)
      want.push_back(small.graine(i));
  std::sort(want.begin(), want.end());
  const auto listed = [&](const fc::Graines& g, int threads, std::size_t max) {
    std::vector<std::uint32_t> v;
    std::size_t batches = 0;
    EXPECT_TRUE(fc::lister(
        *best_model_decider(r, Mesure::imprimee), g, threads, r.favoris, count,
        [&](const std::vector<std::uint32_t>& lot) {
          EXPECT_LE(lot.size(), 2 * max);
          v.insert(v.end(), lot.begin(), lot.end());
          batches++;
          return true;
        },
        {}, max));
    return std::make_pair(v, batches);
  };
  const std::size_t k = want.size();
  ASSERT_GT(k, 100u);
  for (const std::size_t max :
       {std::size_t{1}, k / 2 - 1, k / 2, k / 2 + 1, k - 1, k, k + 1, 2 * k}) {
    const auto [v, batches] = listed(small, 3, max);
    EXPECT_TRUE(v == want) << max;
    // A pass writes max seeds while more than twice max are left, then
    // the last writes what is left.
    const std::size_t passes =
        k > 2 * max ? (k - 2 * max + max - 1) / max + 1 : 1;
    EXPECT_EQ(batches, passes) << max;
  }
  // Over two batches of draws, against the list of one pass.
  const fc::Graines large(all, fc::Echantillon(all, (1u << 20) + 5, 8));
  const std::vector<std::uint32_t> whole = listed(large, 4, 1u << 30).first;
  ASSERT_GT(whole.size(), 100000u);
  for (const std::size_t max : {whole.size() / 5, whole.size() / 2 - 1})
    EXPECT_TRUE(listed(large, 4, max).first == whole) << max;
  // Progress never runs back over the passes. (It is called while a batch
  // runs, which one that ends at once may not be.)
  std::vector<std::uint64_t> shown;
  fc::Suivi suivi;
  suivi.progres = [&](std::uint64_t done) { shown.push_back(done); };
  std::size_t batches = 0;
  ASSERT_TRUE(fc::lister(
      *best_model_decider(r, Mesure::imprimee), large, 4, r.favoris, count,
      [&](const std::vector<std::uint32_t>&) { return ++batches > 0; }, suivi,
      whole.size() / 5));
  EXPECT_GE(batches, 3u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  for (const std::uint64_t done : shown) EXPECT_LE(done, large.nombre());
}

// A decider that is wrong on one seed: the check names that seed, the
// first of several differences, on any number of threads.
class UnFaux : public fc::Decideur {
 public:
  explicit UnFaux(std::unique_ptr<fc::Decideur> vrai)
      : vrai_(std::move(vrai)) {}
  std::string nom() const override { return vrai_->nom(); }
  std::string reference() const override { return vrai_->reference(); }
  std::string accord(const std::vector<int>& t) const override {
    return vrai_->accord(t);
  }
  std::uint64_t morceau(bool) const override { return 1000; }
  std::unique_ptr<fc::Fil> fil(const std::vector<int>& t) const override {
    struct Fil : fc::Fil {
      std::unique_ptr<fc::Fil> vrai;
      void recenser(const fc::Graines&, std::uint64_t, std::uint64_t) override {
      }
      void lister(const fc::Graines&, std::uint64_t, std::uint64_t, int,
                  std::vector<std::uint32_t>*) override {}
      bool verifier(const fc::Graines& g, std::uint64_t debut, std::uint64_t n,
                    fc::Ecart* e) override {
        if (vrai->verifier(g, debut, n, e)) return true;
        for (std::uint64_t k = debut; k < debut + n; k++) {
          if (k % 7000 != 6999) continue;  // wrong at 6999, 13999, ...
          *e = fc::Ecart{};
          e->indice = k;
          e->graine = g.graine(k);
          return true;
        }
        return false;
      }
      void verser(fc::Decompte*) const override {}
    };
    auto f = std::make_unique<Fil>();
    f->vrai = vrai_->fil(t);
    return f;
  }
  bool decomptes_different(fc::Ecart*) const override { return false; }

 private:
  std::unique_ptr<fc::Decideur> vrai_;
};

TEST(CensusRecensement, ACheckNamesTheFirstSeedThatDiffers) {
  const fc::Plage plage{500, 500 + 29999};
  for (const int threads : {1, 4}) {
    fc::Ecart e;
    EXPECT_EQ(fc::verifier(UnFaux(best_kernel_decider()), plage, threads, {30},
                           {}, &e),
              fc::Verification::ecart);
    EXPECT_EQ(e.graine, 500u + 6999) << threads;
  }
  fc::Ecart e;
  EXPECT_EQ(fc::verifier(*best_kernel_decider(), plage, 3, {1, 30}, {}, &e),
            fc::Verification::exacte);
  const fm::Reglages r{30, 0, 2, 2, 1};
  EXPECT_EQ(fc::verifier(*best_model_decider(r, Mesure::imprimee, {1, 30}),
                         fc::Plage{0, 999}, 3, {1, 30}, {}, &e),
            fc::Verification::exacte);
}

// A kernel whose every seed is right but whose tally counts one
// population too many at count 0 of 30 favourites, once a piece: only the
// check of the tallies, after every seed agreed, can find it.
void recenser_de_trop(std::uint32_t premiere, std::uint64_t nombre,
                      fc::DecompteDesNoyaux* d) {
  fc::constructions_noyaux().front().recenser(premiere, nombre, d);
  d->cases[30][0]++;
}

TEST(CensusRecensement, ACheckHoldsTheKernelsTalliesToTheCheckedCounts) {
  const fc::ConstructionNoyaux& reference = fc::constructions_noyaux().front();
  const fc::ConstructionNoyaux de_trop{"de-trop", reference.instructions,
                                       recenser_de_trop, reference.lister,
                                       reference.decider};
  const fc::Plage plage{77, 77 + 19999};
  // One decider for two checks: the second adds up its own threads alone.
  const fc::DecideurNoyaux decideur(de_trop);
  for (int fois = 0; fois < 2; fois++) {
    fc::Ecart e;
    EXPECT_EQ(fc::verifier(decideur, plage, 3, {30}, {}, &e),
              fc::Verification::ecart);
    EXPECT_TRUE(e.au_decompte);
    EXPECT_EQ(e.taille, 30);
    EXPECT_EQ(e.compte, 0);
    EXPECT_EQ(e.chemin, " (sorting, every size)");
    // Twenty pieces of a check's 1,024 seeds, one too many in each.
    EXPECT_EQ(e.rapide, e.verifie + 20) << fois;
  }
}

TEST(CensusRecensement, StopsWhenAskedAndSaysSo) {
  std::atomic<bool> stop{true};
  fc::Suivi suivi;
  suivi.arret = &stop;
  std::vector<std::unique_ptr<fc::Decideur>> deciders;
  deciders.push_back(best_kernel_decider());
  deciders.push_back(best_model_decider({}, Mesure::imprimee));
  for (const auto& decider : deciders) {
    fc::Decompte d({30});
    EXPECT_FALSE(fc::recenser(*decider, fc::Plage(), 4, &d, suivi));
    bool called = false;
    EXPECT_FALSE(fc::lister(
        *decider, fc::Plage(), 4, 30, 0,
        [&](const std::vector<std::uint32_t>&) {
          called = true;
          return true;
        },
        suivi));
    EXPECT_FALSE(called);
    fc::Ecart e;
    EXPECT_EQ(fc::verifier(*decider, fc::Plage(), 4, {30}, suivi, &e),
              fc::Verification::arretee);
  }
}

}  // namespace
