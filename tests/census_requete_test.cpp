// The census's request checked: each field's range and the message that
// names it, the fields in their order, the sizes of each population, and
// the text that front ends hand over as the command line writes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "census/requete.h"

namespace {

namespace fc = favoris_census;
using fc::Champ;

// Tail shared by the refusals of --favourites. It ends on an open quotation mark, so each message
// that uses it appends the refused value and the closing mark, as in LES_TAILLES + "20\"".
const char* const LES_TAILLES =
    ", each alone or a range A..B, separated by commas, or all, got \"";

// One refusal: changer spoils a default request, and message is the whole text expected back,
// compared by equality, so a change of wording or of a bound fails the case. cas labels the
// failure.
struct Refus {
  const char* cas;
  std::function<void(fc::Requete*)> changer;
  std::string message;
};

// Each row starts from a fresh default request, so the bounds in the messages come from the
// defaults where the row leaves them: population 100, size 30, seeds 0 to 2147483647. Where a row
// spoils two fields, the message expected shows which one is checked first.
TEST(CensusRequete, EachBadFieldIsRefusedWithItsOptionAndRange) {
  const std::vector<Refus> refus = {
      {"a switch below its range",
       [](fc::Requete* r) { r->interrupteurs[1] = {0}; },
       "--soft: expected 1 to 16, got \"0\""},
      {"one value of a list past the range",
       [](fc::Requete* r) {
         // 5 is within 2 to 1000 and 2000 is not, yet the message quotes the whole list, not just
         // the value at fault.
         r->interrupteurs[0] = {5, 2000};
       },
       "--population: expected 2 to 1000, got \"5,2000\""},
      {"a run written as a range",
       [](fc::Requete* r) {
         // Quoting folds a long run of consecutive values: 1 to 8 become "1..8", and 20, which
         // stands alone and breaks the bound of 16, follows after a comma. A run of two stays as
         // it is, as "7,8" does further down.
         r->interrupteurs[1] = {1, 2, 3, 4, 5, 6, 7, 8, 20};
       },
       "--soft: expected 1 to 16, got \"1..8,20\""},
      {"no value at all", [](fc::Requete* r) { r->interrupteurs[2] = {}; },
       "--hard: expected 1 to 1000, got \"\""},
      {"a text that is no list",
       [](fc::Requete* r) {
         fc::lire_texte(r, fc::interrupteur(favoris_commun::ACCEPTEES), "1..x");
       },
       "--accepted: expected 1 to 16, got \"1..x\""},
      {"the switches before the seeds",
       [](fc::Requete* r) {
         // The seeds are reversed as well, which is an error of its own. The message names the
         // switch alone, so the switches must be checked before the seeds.
         r->premiere = 9;
         r->derniere = 1;
         r->interrupteurs[3] = {17};
       },
       "--accepted: expected 1 to 16, got \"17\""},
      {"a size above the smaller population of a sweep",
       [](fc::Requete* r) {
         // Size 20 fits the population of 50 but not that of 10. In a sweep the given sizes must
         // fit every population, so the bound is the smallest one, and the message says which it
         // is.
         r->interrupteurs[0] = {50, 10};
         r->favourites = std::vector<std::int64_t>{20};
       },
       std::string("--favourites: expected sizes from 1 to 10 (the population "
                   "10)") +
           LES_TAILLES + "20\""},
      {"a size of 0 at one population",
       [](fc::Requete* r) {
         // With a single population the bound is its own 100, and the message leaves out the
         // brackets that name the population in a sweep.
         r->favourites = std::vector<std::int64_t>{0, 3};
       },
       std::string("--favourites: expected sizes from 1 to 100") + LES_TAILLES +
           "0,3\""},
      {"a measure of neither kind",
       [](fc::Requete* r) { fc::lire_texte(r, Champ::measure, "both"); },
       "--measure: expected printed or real, got \"both\""},
      {"seeds reversed",
       [](fc::Requete* r) {
         r->premiere = 9;
         r->derniere = 1;
       },
       "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, got "
       "\"9..1\""},
      {"seeds past the generator's",
       [](fc::Requete* r) { r->derniere = 4294967296; },
       "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, got "
       "\"0..4294967296\""},
      {"a sample of none", [](fc::Requete* r) { r->echantillon = 0; },
       "--sample: expected 1 to 2147483648 (the seeds of the range), got "
       "\"0\""},
      {"a sample above its range",
       [](fc::Requete* r) {
         // The first seed stays at its default of 0, so the range 0..3 holds 4 seeds and a sample
         // of 5 asks for one too many.
         r->derniere = 3;
         r->echantillon = 5;
       },
       "--sample: expected 1 to 4 (the seeds of the range), got \"5\""},
      {"a sample of a range that repeats populations",
       [](fc::Requete* r) {
         // The sample of 5 would fit easily; what is refused is the range. All 4294967296 seeds
         // are twice the 2147483648 that each give a population of their own.
         r->derniere = 4294967295;
         r->echantillon = 5;
       },
       "--sample: expected a range of at most 2147483648 seeds, each a "
       "population of its own, got 4294967296 (0..4294967295)"},
      {"a sampling seed without a sample",
       [](fc::Requete* r) { r->graine_echantillon = 3; },
       "--sample-seed requires --sample"},
      {"a sampling seed that is no number",
       [](fc::Requete* r) {
         // A sample is given first, so that the refusal is about the text "-1" and not about a
         // sampling seed that lacks its sample.
         r->echantillon = 5;
         fc::lire_texte(r, Champ::sample_seed, "-1");
       },
       "--sample-seed: expected 0 to 18446744073709551615, got \"-1\""},
      {"a share of none",
       [](fc::Requete* r) {
         // Seeds 0..99 make 100, which is the most shares there can be. N = 4 is therefore fine,
         // and it is I = 0 that fails, since shares are numbered from 1.
         r->derniere = 99;
         r->part = fc::Part{0, 4};
       },
       "--share: expected I/N, 1 <= I <= N <= 100 (the seeds of the range), "
       "got \"0/4\""},
      {"more shares than a sample's draws",
       [](fc::Requete* r) {
         // With a sample, the shares divide its draws and not the seeds of the range: 3 draws
         // allow at most 3 shares, so 1/4 is refused for its N.
         r->echantillon = 3;
         r->part = fc::Part{1, 4};
       },
       "--share: expected I/N, 1 <= I <= N <= 3 (the sample's draws), got "
       "\"1/4\""},
      {"a share past its number",
       [](fc::Requete* r) {
         r->part = fc::Part{5, 4};
       },
       "--share: expected I/N, 1 <= I <= N <= 2147483648 (the seeds of the "
       "range), got \"5/4\""},
      {"a share given as no I/N",
       [](fc::Requete* r) { fc::lire_texte(r, Champ::share, ""); },
       "--share: expected I/N, 1 <= I <= N <= 2147483648 (the seeds of the "
       "range), got \"\""},
      {"a list of a sweep",
       [](fc::Requete* r) {
         // The count 1 is valid for the default size of 30. Two values of one switch and one of
         // each other make 2 combinations, and a list needs a single one.
         r->liste = 1;
         r->interrupteurs[1] = {1, 2};
       },
       "--list: expected one value of each switch, got 2 combinations"},
      {"a check of a sweep",
       [](fc::Requete* r) {
         r->verification = true;
         r->interrupteurs[0] = {10, 11, 12};
       },
       "--check: expected one value of each switch, got 3 combinations"},
      {"a list at two sizes",
       [](fc::Requete* r) {
         r->liste = 1;
         r->favourites = std::vector<std::int64_t>{1, 2};
       },
       "--list: expected one table size, got 2"},
      {"a count above the size", [](fc::Requete* r) { r->liste = 31; },
       "--list: expected a count from 0 to 30, got \"31\""},
      {"a count below 0", [](fc::Requete* r) { r->liste = -1; },
       "--list: expected a count from 0 to 30, got \"-1\""},
      {"a check at three sizes",
       [](fc::Requete* r) {
         // A population of 3 with all its sizes gives 1, 2 and 3: one size more than a check
         // takes.
         r->verification = true;
         r->toutes_les_tailles = true;
         r->interrupteurs[0] = {3};
       },
       "--check: expected one or two table sizes, got 3"},
      {"no thread", [](fc::Requete* r) { r->fils = 0; },
       "--threads: expected 1 to 1024, got \"0\""},
      {"too many threads",
       [](fc::Requete* r) { fc::lire_texte(r, Champ::threads, "1025"); },
       "--threads: expected 1 to 1024, got \"1025\""},
  };
  for (const Refus& c : refus) {
    fc::Requete r;
    c.changer(&r);
    fc::Demande d;
    EXPECT_EQ(fc::valider(r, &d), c.message) << c.cas;
  }
}

// The same checks under the other front ends: the refusal stays the same, but the field takes that
// front end's name. The sampling seed is "sample seed" on the page and "sample_seed" in Python,
// where the command line has "--sample-seed".
TEST(CensusRequete, EachFrontEndHasTheFieldsNamedInItsWords) {
  struct Cas {
    const char* cas;
    fc::Facade facade;
    std::function<void(fc::Requete*)> changer;
    std::string message;
  };
  const std::vector<Cas> cas = {
      {"a switch, quoted as Python wrote it", fc::Facade::python,
       [](fc::Requete* r) {
         r->interrupteurs[1] = {1, 17};
         // The request holds numbers, which would be quoted as "1,17". A citation recorded for the
         // field replaces that, so the caller sees the value as it was written in Python.
         r->citations[fc::interrupteur(favoris_commun::SOUPLES)] = "[1, 17]";
       },
       "soft: expected 1 to 16, got [1, 17]"},
      {"a text on the page, quoted as the command line quotes it",
       fc::Facade::page,
       [](fc::Requete* r) { fc::lire_texte(r, Champ::measure, "both"); },
       "count: expected printed or real, got \"both\""},
      {"a field that needs another", fc::Facade::page,
       [](fc::Requete* r) { r->graine_echantillon = 3; },
       "sample seed requires sample"},
      {"a field that needs another, in Python", fc::Facade::python,
       [](fc::Requete* r) { r->graine_echantillon = 3; },
       "sample_seed requires sample"},
      {"a list of a sweep, by its count", fc::Facade::python,
       [](fc::Requete* r) {
         r->liste = 1;
         r->interrupteurs[1] = {1, 2};
       },
       "count: expected one value of each switch, got 2 combinations"},
      {"a text read again is quoted again", fc::Facade::python,
       [](fc::Requete* r) {
         // A citation left from an earlier value. Reading a new text must replace it, or the
         // refusal of "0" would quote "[2]".
         r->citations[Champ::threads] = "[2]";
         fc::lire_texte(r, Champ::threads, "0");
       },
       "threads: expected 1 to 1024, got \"0\""},
  };
  for (const Cas& c : cas) {
    fc::Requete r;
    r.facade = c.facade;
    c.changer(&r);
    fc::Demande d;
    EXPECT_EQ(fc::valider(r, &d), c.message) << c.cas;
  }
  // A report has its own validation, and the page's wording must reach it too: "one value for
  // seed", where the command line says "one value for --report".
  fc::Requete r;
  r.facade = fc::Facade::page;
  r.rapport = 1;
  r.interrupteurs[0] = {7, 8};
  favoris_modele::Reglages m;
  std::uint32_t graine = 0;
  EXPECT_EQ(fc::valider_rapport(r, &m, &graine),
            "population: expected 2 to 1000 (one value for seed), got \"7,8\"");
}

TEST(CensusRequete, TheDefaultsAreFavorissOwnCensusOfEveryPopulation) {
  fc::Demande d;
  ASSERT_EQ(fc::valider(fc::Requete{}, &d), "");
  EXPECT_TRUE(d.de_favoris);
  EXPECT_EQ(d.forme(), favoris_commun::Forme::defauts);
  // 2 to the power 31, the same 2147483648 seeds that the refusals above give as the default
  // range.
  EXPECT_EQ(d.graines.nombre(), std::uint64_t{1} << 31);
  EXPECT_EQ(d.balayage.nombre(), 1u);
  EXPECT_EQ(d.premiere().tailles, std::vector<int>{30});
  EXPECT_GE(d.fils, 1);
  EXPECT_FALSE(d.liste || d.verification);
}

TEST(CensusRequete, SizesAreEachPopulationsOwnOrThoseGivenInOrder) {
  struct Cas {
    const char* cas;
    std::function<void(fc::Requete*)> changer;
    std::vector<std::vector<int>> tailles;  // by population of the sweep
  };
  const std::vector<Cas> cas = {
      {"30, or a smaller population whole",
       [](fc::Requete* r) {
         // Populations come out ascending and without repeats, so 40, 10, 10 sweep as 10 then 40.
         // The default size of 30 does not fit in 10, which takes its whole self instead.
         r->interrupteurs[0] = {40, 10, 10};
       },
       {{10}, {30}}},
      {"all, every size of each",
       [](fc::Requete* r) {
         r->interrupteurs[0] = {3, 2};
         r->toutes_les_tailles = true;
       },
       {{1, 2}, {1, 2, 3}}},
      {"those given, ascending without repeats",
       [](fc::Requete* r) {
         r->interrupteurs[0] = {50};
         r->favourites = std::vector<std::int64_t>{30, 1, 30, 7};
       },
       {{1, 7, 30}}},
      {"as the command line reads them",
       [](fc::Requete* r) {
         fc::lire_texte(r, fc::interrupteur(favoris_commun::POPULATION),
                        "4..5");
         // Both populations, 4 and 5, get the same sizes: 4 is allowed because it does not exceed
         // the smaller one.
         fc::lire_texte(r, Champ::favourites, "4,1..2");
       },
       {{1, 2, 4}, {1, 2, 4}}},
  };
  for (const Cas& c : cas) {
    fc::Requete r;
    c.changer(&r);
    fc::Demande d;
    ASSERT_EQ(fc::valider(r, &d), "") << c.cas;
    // Stops here on a mismatch, because the loop below indexes the expected sizes by combination.
    ASSERT_EQ(d.balayage.nombre(), c.tailles.size()) << c.cas;
    for (std::uint64_t k = 0; k < d.balayage.nombre(); k++) {
      const fc::Combinaison m = d.balayage.combinaison(k);
      EXPECT_EQ(m.tailles, c.tailles[k]) << c.cas << " " << k;
      // The settings carry the largest of the combination's sizes, which is the last one since
      // they ascend.
      EXPECT_EQ(m.reglages.favoris, m.tailles.back()) << c.cas;
    }
  }
}

TEST(CensusRequete, ASampleAShareAndTheRealCountAreTheModelsForms) {
  fc::Requete r;
  r.derniere = 999;
  r.echantillon = 100;
  r.graine_echantillon = 7;
  r.part = fc::Part{2, 3};
  fc::Demande d;
  ASSERT_EQ(fc::valider(r, &d), "");
  EXPECT_FALSE(d.de_favoris);
  EXPECT_EQ(d.forme(), favoris_commun::Forme::echantillon);
  EXPECT_EQ(d.graines.nombre(), 33u);  // the second of 34, 33, 33 draws
  EXPECT_EQ(d.graines.echantillon->graine_echantillon(), 7u);

  // A fresh request validated into the demand that still holds the sample above: the form expected
  // shows that the earlier sample does not linger. Asking for the real count is enough to leave
  // the default form.
  fc::Requete reelle;
  reelle.mesure = favoris_commun::Mesure::reelle;
  ASSERT_EQ(fc::valider(reelle, &d), "");
  EXPECT_EQ(d.forme(), favoris_commun::Forme::interrupteurs);
}

TEST(CensusRequete, ATextIsReadAsTheCommandLineWritesIt) {
  fc::Requete r;
  // Reading already sorts and drops repeats: 3, 1..2, 3 becomes 1, 2, 3 before any validation.
  fc::lire_texte(&r, fc::interrupteur(favoris_commun::SOUPLES), "3,1..2,3");
  fc::lire_texte(&r, Champ::measure, "real");
  fc::lire_texte(&r, Champ::seeds, "10..4294967295");
  // Reading does not apply the range of a sample: the largest 64-bit number is stored as it is,
  // and refusing it is left to valider.
  fc::lire_texte(&r, Champ::sample, "18446744073709551615");
  fc::lire_texte(&r, Champ::share, "3/64");
  fc::lire_texte(&r, Champ::favourites, "all");
  EXPECT_EQ(r.interrupteurs[1], (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(r.mesure, favoris_commun::Mesure::reelle);
  EXPECT_EQ(r.premiere, 10u);
  EXPECT_EQ(r.derniere, 4294967295u);
  EXPECT_EQ(r.echantillon, UINT64_MAX);
  EXPECT_EQ(r.part->numero, 3u);
  EXPECT_EQ(r.part->nombre, 64u);
  EXPECT_TRUE(r.toutes_les_tailles);
  EXPECT_FALSE(r.favourites);
  for (const Champ c :
       {fc::interrupteur(favoris_commun::SOUPLES), Champ::measure, Champ::seeds,
        Champ::sample, Champ::share, Champ::favourites})
    EXPECT_FALSE(r.illisible(c));
  // A range is never expanded past the switch's range.
  fc::lire_texte(&r, fc::interrupteur(favoris_commun::DURS), "1..4294967295");
  // The field is marked unreadable and keeps its former value of 1, so a short text cannot make
  // the request hold billions of values.
  EXPECT_TRUE(r.illisible(fc::interrupteur(favoris_commun::DURS)));
  EXPECT_EQ(r.interrupteurs[2], std::vector<std::int64_t>{1});
}

TEST(CensusRequete, AReportTakesOneValueOfEachSwitchAndOneSize) {
  const std::vector<Refus> refus = {
      {"a seed past the generator's",
       [](fc::Requete* r) { r->rapport = 4294967296; },
       "--report: expected a seed from 0 to 4294967295, got \"4294967296\""},
      {"a list of a switch",
       [](fc::Requete* r) {
         r->interrupteurs[0] = {7, 8};
       },
       "--population: expected 2 to 1000 (one value for --report), got "
       "\"7,8\""},
      {"a switch out of its range",
       [](fc::Requete* r) { r->interrupteurs[1] = {0}; },
       "--soft: expected 1 to 16, got \"0\""},
      {"three sizes",
       [](fc::Requete* r) { fc::lire_texte(r, Champ::favourites, "1..3"); },
       "--favourites: expected one size from 1 to 100 for --report, got "
       "\"1..3\""},
      {"every size", [](fc::Requete* r) { r->toutes_les_tailles = true; },
       "--favourites: expected 1 to 100 (the population), got \"all\""},
      {"a size above the population",
       [](fc::Requete* r) {
         r->interrupteurs[0] = {20};
         r->favourites = std::vector<std::int64_t>{21};
       },
       "--favourites: expected 1 to 20 (the population), got \"21\""},
  };
  for (const Refus& c : refus) {
    fc::Requete r;
    // Set before the row's change, so that the row about the seed can overwrite it.
    r.rapport = 5;
    c.changer(&r);
    favoris_modele::Reglages m;
    std::uint32_t graine = 0;
    EXPECT_EQ(fc::valider_rapport(r, &m, &graine), c.message) << c.cas;
  }
  fc::Requete r;
  r.rapport = 4294967295;
  r.interrupteurs[0] = {12};
  favoris_modele::Reglages m;
  std::uint32_t graine = 0;
  ASSERT_EQ(fc::valider_rapport(r, &m, &graine), "");
  EXPECT_EQ(graine, 4294967295u);
  EXPECT_EQ(m.individus, 12);
  EXPECT_EQ(m.favoris, 12);  // the whole population, under 30
  // The same request with a size of its own: 5 replaces the 12 that the population gave.
  r.favourites = std::vector<std::int64_t>{5};
  ASSERT_EQ(fc::valider_rapport(r, &m, &graine), "");
  EXPECT_EQ(m.favoris, 5);
}

}  // namespace
