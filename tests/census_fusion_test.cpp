// The merge's rules, on censuses held in memory: what adds up into one
// census (ranges that meet, every share), what is refused (a seed counted
// twice, a missing seed or share, another model), and the form of the sum.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "census/fusion.h"
#include "commun/recensement_csv.h"

namespace {

namespace fc = favoris_census;
namespace fcm = favoris_commun;

// A census at 1 favourite of seeds premiere..derniere, or of share numero
// of parts of them, its populations split as 1 at count 1, the rest at 0.
fcm::Provenance de(std::uint64_t premiere, std::uint64_t derniere,
                   std::uint64_t numero = 0, std::uint64_t parts = 0) {
  // Both ends of the range are included. With parts at 0 the census is the whole range and numeros
  // stays empty; de(0, 9, 2, 3) is share 2 of 3, held as the run 2..2.
  fcm::Provenance p;
  p.graines = {{premiere, derniere}};
  if (parts > 0) {
    p.parts = parts;
    p.numeros = {{numero, numero}};
  }
  return p;
}

// Writes the census with the program's own header and row writers, so the merge reads the form it
// would find in a file.
std::string csv(const fcm::Provenance& p) {
  const std::uint64_t n = fcm::populations_de(p);
  const fcm::Forme forme = fcm::forme_de(1, p);
  // The distribution is indexed by count: n - 1 populations at count 0 and one at count 1, n in
  // all. For seeds 0..99 that is 99 and 1. The range must hold at least one seed, or the unsigned
  // n - 1 would wrap around.
  return fcm::en_tete(forme) + "\n" + fcm::rangees(forme, p, {1}, {{n - 1, 1}});
}

// An empty erreur means the merge succeeded, and the tests look into f only then.
struct Merged {
  std::string erreur;
  fc::Fusion f;
};

Merged merge(const std::vector<fcm::Provenance>& censuses,
             bool partielle = false) {
  std::vector<std::string> noms, textes;
  for (std::size_t i = 0; i < censuses.size(); i++) {
    // Censuses are named a, b, c by their place in the list, and these are the names the expected
    // messages quote.
    noms.push_back(std::string(1, static_cast<char>('a' + i)));
    textes.push_back(csv(censuses[i]));
  }
  Merged m;
  m.erreur = fc::fusionner(
      noms,
      [&](std::size_t i, std::string* texte) {
        *texte = textes[i];
        // The reader returns an error message, and an empty one says the text was read.
        return std::string();
      },
      partielle, &m.f);
  return m;
}

TEST(CensusFusion, RangesThatMeetAndEveryShareAddUpToOneCensus) {
  const struct {
    const char* cas;
    std::vector<fcm::Provenance> censuses;
    fcm::Ensemble graines;
    std::uint64_t populations;
    fcm::Forme forme;
  } cas[] = {
      {"two ranges that meet, in either order",
       {de(100, 199), de(0, 99)},
       {{0, 199}},
       200,
       fcm::Forme::interrupteurs},
      {"every share of a range",
       {de(0, 9, 2, 3), de(0, 9, 1, 3), de(0, 9, 3, 3)},
       {{0, 9}},
       10,
       fcm::Forme::interrupteurs},
      {"every share of every population, favoris's own again",
       {de(0, fcm::POPULATIONS - 1, 1, 2), de(0, fcm::POPULATIONS - 1, 2, 2)},
       {{0, fcm::POPULATIONS - 1}},
       fcm::POPULATIONS,
       fcm::Forme::defauts},
  };
  for (const auto& c : cas) {
    const Merged m = merge(c.censuses);
    // This and the size check below are fatal because the lines after them index into the result.
    ASSERT_EQ(m.erreur, "") << c.cas;
    // The form follows what the sum covers: two halves of all of favoris's populations go back to
    // the defaults' form, while a smaller range keeps the one with the switches.
    EXPECT_EQ(m.f.forme, c.forme) << c.cas;
    ASSERT_EQ(m.f.modeles.size(), 1u);
    const auto& u = m.f.modeles[0];
    EXPECT_EQ(u.provenance.graines, c.graines) << c.cas;
    // Once every share is there, the sum is the plain range and no longer mentions shares.
    EXPECT_EQ(u.provenance.parts, 0u) << c.cas;
    EXPECT_EQ(fcm::total(u.distributions[0]), c.populations) << c.cas;
    // Each census put 1 at count 1.
    EXPECT_EQ(u.distributions[0][1], c.censuses.size()) << c.cas;
    EXPECT_TRUE(m.f.manque.empty()) << c.cas;
  }
}

TEST(CensusFusion, RefusesWhatDoesNotAddUpNamingIt) {
  // Its seeds meet those of 0..99 without a gap or an overlap, so the changed setting is the one
  // reason left to refuse the merge.
  fcm::Provenance autre = de(100, 199);
  autre.valeurs[fcm::SOUPLES] = 2;
  const struct {
    const char* cas;
    std::vector<fcm::Provenance> censuses;
    std::string erreur;
  } cas[] = {
      {"a seed counted twice",
       {de(0, 99), de(99, 150)},
       "--merge: a and b both count seeds 99..99"},
      {"a share twice",
       {de(0, 9, 1, 2), de(0, 9, 1, 2)},
       "--merge: a and b both count seeds 0..4"},
      {"seeds missing between two ranges",
       {de(0, 9), de(20, 29)},
       "--merge: no file counts seeds 10..19; --partial writes the census of "
       "the files' seeds alone"},
      {"a share missing",
       {de(0, 8, 1, 3), de(0, 8, 3, 3)},
       "--merge: no file counts seeds 3..5 (share 2 of 3); --partial writes "
       "the census of the files' seeds alone"},
  };
  // Whole messages are compared, so the seeds in them are pinned too. Seeds 0..8 in 3 shares are
  // 0..2, 3..5 and 6..8, so without share 2 the gap is 3..5; share 1 of 2 of 0..9 is 0..4.
  for (const auto& c : cas)
    EXPECT_EQ(merge(c.censuses).erreur, c.erreur) << c.cas;
  const std::string modeles = merge({de(0, 99), autre}).erreur;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // rest of the message is left free and is printed on failure.
  EXPECT_EQ(
      modeles.rfind("--merge: b and a are censuses of different models", 0), 0u)
      << modeles;
}

TEST(CensusFusion, APartialMergeSaysWhatIsMissingAndCountsWhatIsThere) {
  const Merged ranges = merge({de(0, 9), de(20, 29)}, true);
  ASSERT_EQ(ranges.erreur, "");
  EXPECT_EQ(ranges.f.manque, "seeds 10..19");
  // The gap stays visible: the two ranges remain separate runs and are not joined into 0..29.
  EXPECT_EQ(ranges.f.modeles[0].provenance.graines,
            (fcm::Ensemble{{0, 9}, {20, 29}}));
  const Merged shares = merge({de(0, 8, 1, 3), de(0, 8, 3, 3)}, true);
  ASSERT_EQ(shares.erreur, "");
  EXPECT_EQ(shares.f.manque, "seeds 3..5 (share 2 of 3)");
  // With a share missing, the sum still has to say that it is cut in 3. Its total is 6, three
  // seeds from each of the two shares present.
  EXPECT_EQ(shares.f.modeles[0].provenance.parts, 3u);
  EXPECT_EQ(fcm::total(shares.f.modeles[0].distributions[0]), 6u);
}

// A partial merge of one-seed pieces repeats their runs on every row: it
// writes no row longer than the readers take.
TEST(CensusFusion, APartialMergeWritesNoRowLongerThanTheReadersTake) {
  // At 23 bytes a run, 2000 pieces take 46000 bytes and fit in a row, while 3500 take 80500 and do
  // not.
  for (const int pieces : {2000, 3500}) {
    std::vector<std::string> noms, textes;
    for (int i = 0; i < pieces; i++) {
      // Steps of 2 keep the seeds from meeting, so no two pieces join into one run. The largest is
      // 1000006998, still ten digits, which keeps every run at the same length.
      const std::uint64_t s = 1000000000u + 2u * static_cast<unsigned>(i);
      noms.push_back("p" + std::to_string(i));
      textes.push_back(csv(de(s, s)));
    }
    fc::Fusion f;
    const std::string erreur = fc::fusionner(
        noms,
        [&](std::size_t i, std::string* texte) {
          *texte = textes[i];
          return std::string();
        },
        true, &f);
    // Each run "1000000000..1000000000+" is 23 bytes.
    if (pieces * 23 < 65536) {
      EXPECT_EQ(erreur, "") << pieces;
    } else {
      // The last run has no plus sign after it, hence the one byte less: 3500 pieces give 80499.
      EXPECT_EQ(erreur,
                "--merge --partial: expected runs of seeds and shares that "
                "fit a row of at most 65536 bytes, which the readers take, "
                "got " +
                    std::to_string(pieces * 23 - 1) +
                    " bytes of them; merge the missing pieces first")
          << pieces;
    }
  }
}

}  // namespace
