#include "src/gros_tableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plot/report.h"
#include "src/random.h"
#include "tests/support.h"

namespace {

using favoris::gros_tableau;
using favoris::NB_FAVORIS;
using favoris::NB_INDIVIDUS;
using favoris_test::expected_score;

struct Expected {
  std::vector<int> num;  // position 0 first
  std::vector<float> score;
};

// What a's favourites table must hold, worked out by sorting: candidates by
// descending score, lower identifier first among equals; the best
// NB_FAVORIS that score above 0 fill the table from the top, placeholders
// below.
Expected ranking(gros_tableau& t, int a) {
  const int sens = t.individus[a].pref_souples.sens[0];
  auto score = [&](int b) {
    return expected_score(t.individus[b].car_souples.valeurs[0], sens);
  };
  std::vector<int> candidates;
  for (int b = 0; b < NB_INDIVIDUS; b++)
    if (score(b) > 0.0f) candidates.push_back(b);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](int x, int y) { return score(x) > score(y); });
  Expected e{std::vector<int>(NB_FAVORIS, 0),
             std::vector<float>(NB_FAVORIS, 0.0f)};
  for (int k = 0; k < NB_FAVORIS && k < static_cast<int>(candidates.size());
       k++) {
    e.num[NB_FAVORIS - 1 - k] = candidates[k];
    e.score[NB_FAVORIS - 1 - k] = score(candidates[k]);
  }
  return e;
}

void expect_ranked(gros_tableau& t) {
  for (int a = 0; a < NB_INDIVIDUS; a++) {
    const Expected e = ranking(t, a);
    for (int p = 0; p < NB_FAVORIS; p++) {
      ASSERT_EQ(t.individus[a].favoris.num[p], e.num[p]) << a << " at " << p;
      ASSERT_EQ(t.individus[a].favoris.score[p], e.score[p])
          << a << " at " << p;
    }
  }
}

// A population set by hand: 17 soft values, each shared by about six
// individuals, so that ties fall at the edge of many tables; directions
// alternate in runs of three.
std::unique_ptr<gros_tableau> hand_set() {
  auto t = std::make_unique<gros_tableau>();
  for (int b = 0; b < NB_INDIVIDUS; b++) {
    t->individus[b].car_souples.valeurs[0] =
        static_cast<float>((b * 7 % 17) * 2047 / 32767.0);
    t->individus[b].pref_souples.sens[0] = (b / 3) % 2;
  }
  return t;
}

bool tie_at_the_cut(gros_tableau& t, int a) {
  const int sens = t.individus[a].pref_souples.sens[0];
  std::vector<float> scores;
  scores.reserve(NB_INDIVIDUS);
  for (int b = 0; b < NB_INDIVIDUS; b++)
    scores.push_back(
        expected_score(t.individus[b].car_souples.valeurs[0], sens));
  std::sort(scores.begin(), scores.end(), std::greater<float>());
  return scores[NB_FAVORIS - 1] == scores[NB_FAVORIS];
}

TEST(GrosTableau, CompatibilityNeedsBothSidesToAccept) {
  auto t = std::make_unique<gros_tableau>();
  for (int a = 0; a < NB_INDIVIDUS; a++)
    for (int b = 0; b < NB_INDIVIDUS; b++) ASSERT_TRUE(t->compatible(a, b));
  // 3 shows the hard value 1, which only 4 accepts; 4 no longer accepts 0.
  t->individus[3].car_dures.valeur = 1;
  t->individus[4].pref_dures.acceptees[0] = 1;
  const struct {
    int a, b;
    bool compatible;
  } cases[] = {{3, 5, false}, {5, 3, false}, {3, 3, false},
               {3, 4, true},  {4, 3, true},  {4, 5, false},
               {5, 4, false}, {4, 4, false}, {5, 6, true}};
  for (const auto& c : cases)
    EXPECT_EQ(t->compatible(c.a, c.b), c.compatible) << c.a << ", " << c.b;
}

TEST(GrosTableau, ValeurAppliesTheFirstsPreferencesToTheSecond) {
  auto t = hand_set();
  for (int a = 0; a < NB_INDIVIDUS; a++)
    for (int b = 0; b < NB_INDIVIDUS; b++)
      ASSERT_EQ(t->valeur1(a, b),
                expected_score(t->individus[b].car_souples.valeurs[0],
                               t->individus[a].pref_souples.sens[0]));
  // 0 prefers low values and 3 high ones.
  EXPECT_NE(t->valeur1(0, 3), t->valeur1(3, 0));
}

TEST(GrosTableau, EachTableHoldsTheBestThirtyInOrder) {
  auto t = hand_set();
  int ties = 0;
  for (int a = 0; a < NB_INDIVIDUS; a++) ties += tie_at_the_cut(*t, a);
  ASSERT_GT(ties, 0) << "the fixture must tie at the cut";
  const std::string text =
      favoris_test::capture_stdout([&] { t->liste_fav_all(); });
  expect_ranked(*t);
  EXPECT_EQ(text.rfind("\n99 a "), text.size() - 6);
}

TEST(GrosTableau, AnIndividualCanListItself) {
  auto t = hand_set();
  // Above every hand-set value, which are at most 16 * 2047 / 32767; 3
  // prefers high values.
  t->individus[3].car_souples.valeurs[0] = 1.0f;
  favoris_test::capture_stdout([&] { t->liste_fav_all(); });
  EXPECT_EQ(t->individus[3].favoris.num[NB_FAVORIS - 1], 3);
}

// Reciprocated favourites of a, counted from the sorted rankings.
int expected_reciprocated(gros_tableau& t, int a) {
  int n = 0;
  for (int f : ranking(t, a).num) {
    const std::vector<int> theirs = ranking(t, f).num;
    n += std::find(theirs.begin(), theirs.end(), a) != theirs.end();
  }
  return n;
}

TEST(GrosTableau, FavReciproqueCountsFavouritesThatListBack) {
  auto t = hand_set();
  t->individus[3].car_souples.valeurs[0] = 1.0f;  // among its own favourites
  favoris_test::capture_stdout([&] { t->liste_fav_all(); });
  int some = 0;
  for (int a = 0; a < NB_INDIVIDUS; a++) {
    int n = -1;
    const std::string text =
        favoris_test::capture_stdout([&] { n = t->fav_reciproque(a); });
    const int want = expected_reciprocated(*t, a);
    ASSERT_EQ(n, want) << a;
    some += want > 0 && want < NB_FAVORIS;
    // One table per position: a line feed and NB_FAVORIS lines each.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'),
              NB_FAVORIS * (NB_FAVORIS + 1));
  }
  EXPECT_GT(some, 0);
  // 3's own table is printed and counted at the position where it lists
  // itself.
  const std::string text =
      favoris_test::capture_stdout([&] { t->fav_reciproque(3); });
  const std::string own =
      favoris_test::capture_stdout([&] { t->individus[3].favoris.print(); });
  EXPECT_EQ(text.substr(text.size() - own.size()), own);
}

TEST(GrosTableau, PlaceholdersPointAtIndividualZero) {
  auto t = std::make_unique<gros_tableau>();
  int zero = -1, five = -1;
  favoris_test::capture_stdout([&] {
    zero = t->fav_reciproque(0);
    five = t->fav_reciproque(5);
  });
  EXPECT_EQ(zero, NB_FAVORIS);
  EXPECT_EQ(five, 0);
}

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

TEST(Run, ReportForAKnownSeed) {
  favoris::srand(12345);
  auto t = std::make_unique<gros_tableau>();
  // The population is drawn in identifier order: 0 takes the seed's first
  // two draws, 7584 and 19164.
  EXPECT_EQ(t->individus[0].car_souples.valeurs[0],
            static_cast<float>(7584 / 32767.0));
  EXPECT_EQ(t->individus[0].pref_souples.sens[0], 0);
  const std::string text = favoris_test::capture_stdout([&] { t->test(); });

  favoris_plot::Rapport report;
  std::string error;
  ASSERT_TRUE(favoris_plot::lire_rapport("seed 12345", text, &report, &error))
      << error;
  EXPECT_EQ(report.individus, NB_INDIVIDUS);
  EXPECT_EQ(report.favoris, NB_FAVORIS);
  EXPECT_FALSE(report.crlf);
  EXPECT_FALSE(report.degre_utf8);
  EXPECT_EQ(text.front(), '\n');
  EXPECT_NE(text.find("\n99 a \nfavori n\xB0 0, "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5 - std::to_string(report.compte).size()),
            " \n\n\n" + std::to_string(report.compte) + "\n");
  expect_ranked(*t);
  for (int a = 0; a < NB_INDIVIDUS; a++)
    for (int p = 0; p < NB_FAVORIS; p++) {
      ASSERT_EQ(report.tables[a][p].num, t->individus[a].favoris.num[p]);
      ASSERT_NEAR(report.tables[a][p].score / 1e6,
                  t->individus[a].favoris.score[p], 5e-7);
    }
  EXPECT_EQ(report.compte, expected_reciprocated(*t, 0));

  // Pinned once the checks above held: this seed gives this very report on
  // every platform and with every compiler. It is the committed example.
  EXPECT_EQ(fnv1a(text), 0x731fa4553a39b82cull);
  EXPECT_TRUE(text == favoris_test::read_file(
                          favoris_test::example_path("report-12345.txt"), true))
      << "examples/report-12345.txt is not the report of seed 12345";
}

}  // namespace
