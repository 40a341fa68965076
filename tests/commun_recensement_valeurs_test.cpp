// The census as values: every committed census read and written again to
// its own bytes, the picture's view of a sweep the same as the reader's,
// and a census made by the census's sink the same as its CSV.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "census/fusion.h"
#include "census/graines.h"
#include "census/resultats.h"
#include "commun/recensement_csv.h"
#include "commun/recensement_valeurs.h"
#include "support.h"

namespace {

namespace fc = favoris_census;
namespace fcm = favoris_commun;

// Every form: favoris's own at one size and at all, sweeps of one switch,
// and a sample; each was made by favoris-census, as CI checks.
const char* const EXAMPLES[] = {"census-30.csv",    "census-all.csv",
                                "sweep-soft.csv",   "sweep-hard-1.csv",
                                "sweep-hard-2.csv", "sample-1000-8.csv"};

fcm::Recensement read(const std::string& text, bool every_sweep) {
  fcm::Recensement r;
  std::string error;
  EXPECT_TRUE(fcm::lire_recensement("in", text, &r, &error, every_sweep))
      << error;
  return r;
}

TEST(CommunRecensementValeurs, EveryExampleIsWrittenAgainToItsOwnBytes) {
  for (const char* name : EXAMPLES) {
    const std::string text =
        favoris_test::read_file(favoris_test::example_path(name), true);
    EXPECT_EQ(fcm::en_csv(read(text, true)), text) << name;
    // Model by model, then put together again.
    fcm::Recensement again;
    const fcm::Recensement r = read(text, true);
    again.forme = r.forme;
    for (const fcm::RecensementDUnModele& m : fcm::par_modele(r))
      fcm::ajouter(m, &again);
    EXPECT_EQ(fcm::en_csv(again), text) << name;
    EXPECT_EQ(again.total, r.total) << name;
  }
}

TEST(CommunRecensementValeurs, APicturesViewOfASweepIsTheReaders) {
  for (const char* name : EXAMPLES) {
    const std::string text =
        favoris_test::read_file(favoris_test::example_path(name), true);
    fcm::Recensement every = read(text, true);
    const fcm::Recensement drawn = read(text, false);
    EXPECT_EQ(fcm::d_une_taille_par_valeur(&every), "") << name;
    EXPECT_EQ(every.balaye, drawn.balaye) << name;
    EXPECT_EQ(every.valeurs, drawn.valeurs) << name;
  }
  // sweep-soft.csv sweeps soft from 1 to 8 at 30 favourites.
  fcm::Recensement soft =
      read(favoris_test::read_file(favoris_test::example_path("sweep-soft.csv"),
                                   true),
           true);
  ASSERT_EQ(fcm::d_une_taille_par_valeur(&soft), "");
  EXPECT_EQ(soft.balaye, "soft");
  EXPECT_EQ(soft.valeurs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A census of the model at sizes 1 and 2 for each value of soft asked, or
// at size 1 for each combination of soft and hard.
fcm::Recensement a_sweep(const std::vector<std::vector<int>>& models,
                         const std::vector<int>& sizes) {
  fcm::Recensement r;
  r.forme = fcm::Forme::interrupteurs;
  for (const std::vector<int>& v : models) {
    fcm::RecensementDUnModele m;
    m.provenance.valeurs[fcm::SOUPLES] = v[0];
    m.provenance.valeurs[fcm::DURS] = v[1];
    m.provenance.graines = {{0, 9}};
    for (const int f : sizes) {
      m.tailles.push_back(f);
      m.distributions.push_back(fcm::Distribution(f + 1, 0));
      m.distributions.back()[0] = 10;
    }
    fcm::ajouter(m, &r);
  }
  return r;
}

TEST(CommunRecensementValeurs, APictureRefusesASweepItCannotDraw) {
  struct Case {
    std::vector<std::vector<int>> models;
    std::vector<int> sizes;
    std::string why;  // "" for one it draws
  } cases[] = {
      {{{1, 2}}, {1, 2}, ""},
      {{{1, 2}, {2, 2}, {5, 2}}, {30}, ""},
      {{{1, 2}, {2, 2}}, {1, 2}, "a sweep of 2 models at 4 table sizes in all"},
      {{{1, 2}, {2, 3}}, {30}, "a sweep of several switches"},
      {{{1, 2}, {2, 2}, {2, 3}}, {30}, "a sweep of several switches"},
      {{{3, 2}, {2, 2}}, {30}, "the values of soft out of order"},
  };
  for (const Case& c : cases) {
    fcm::Recensement r = a_sweep(c.models, c.sizes);
    const std::string why = fcm::d_une_taille_par_valeur(&r);
    EXPECT_EQ(why, c.why.empty() ? ""
                                 : "expected one model, or a sweep of one "
                                   "switch at one table size a value, got " +
                                       c.why);
    if (!why.empty()) {
      EXPECT_TRUE(r.balaye.empty());
    }
  }
}

TEST(CommunRecensementValeurs, SomeSizesOfACensus) {
  const fcm::Recensement all =
      read(favoris_test::read_file(favoris_test::example_path("census-all.csv"),
                                   true),
           true);
  const fcm::Recensement some = fcm::aux_tailles(all, {30, 1, 101});
  ASSERT_EQ(some.tailles, (std::vector<int>{1, 30}));
  EXPECT_EQ(some.distributions[0], all.distributions[0]);
  EXPECT_EQ(some.distributions[1], all.distributions[29]);
  // The census at 30 alone is the committed one.
  EXPECT_EQ(fcm::en_csv(fcm::aux_tailles(all, {30})),
            favoris_test::read_file(favoris_test::example_path("census-30.csv"),
                                    true));
}

TEST(CommunRecensementValeurs, TheSinkGivesWhatTheCsvSays) {
  // A sample's census and a range's, written as text and as values.
  const fc::Plage range{100, 199};
  for (const fc::Graines& g :
       {fc::Graines(range), fc::Graines(range, fc::Echantillon(range, 7, 3))}) {
    const fcm::Provenance p =
        fc::provenance(favoris_modele::Reglages(), fcm::Mesure::imprimee, g);
    const fcm::Forme forme = fcm::forme_de(1, p);
    const std::uint64_t n = fcm::populations_de(p);
    const std::vector<int> sizes = {1, 3};
    const std::vector<fcm::Distribution> d = {{n - 2, 2}, {1, 0, n - 2, 1}};
    std::string text;
    fcm::Recensement values;
    for (const auto& out : {fc::en_texte(true,
                                         [&](const std::string& t) {
                                           text += t;
                                           return true;
                                         }),
                            fc::en_valeurs(&values)}) {
      ASSERT_TRUE(out->commencer(forme));
      ASSERT_TRUE(out->recevoir({forme, p, sizes, d}));
    }
    EXPECT_EQ(fcm::en_csv(values), text);
    EXPECT_EQ(values.total, n);
  }
}

TEST(CommunRecensementValeurs, AMergeOfValuesIsTheMergeOfTheirFiles) {
  const std::string text = favoris_test::read_file(
      favoris_test::example_path("sweep-soft.csv"), true);
  const fcm::Recensement r = read(text, true);
  fc::Fusion f;
  const std::vector<std::string> names = {"a"};
  ASSERT_EQ(fc::fusionner(
                1,
                [&](std::size_t, fcm::Recensement* into) {
                  *into = r;
                  return std::string();
                },
                names, fc::MotsDeFusion(), false, &f),
            "");
  EXPECT_EQ(fcm::en_csv(fc::en_valeurs(f)), text);
  // Nothing to add up is said so, in the asker's words.
  fc::MotsDeFusion mots;
  mots.fusion = "merge";
  mots.fichier = "result";
  EXPECT_EQ(fc::fusionner(0, nullptr, {}, mots, false, &f),
            "merge: expected the results to add up, got none");
}

}  // namespace
