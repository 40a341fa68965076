#include "src/tab_favoris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/support.h"

namespace {

using favoris::NB_FAVORIS;
using favoris::Tab_Favoris;

void expect_table(const Tab_Favoris& t, const std::vector<int>& nums,
                  const std::vector<float>& scores) {
  for (int p = 0; p < NB_FAVORIS; p++) {
    EXPECT_EQ(t.num[p], nums[p]) << "position " << p;
    EXPECT_EQ(t.score[p], scores[p]) << "position " << p;
  }
}

TEST(TabFavoris, FreshTableHoldsPlaceholders) {
  Tab_Favoris t;
  expect_table(t, std::vector<int>(NB_FAVORIS, 0),
               std::vector<float>(NB_FAVORIS, 0.0f));
  EXPECT_TRUE(t.exist(0));
  EXPECT_FALSE(t.exist(7));
}

TEST(TabFavoris, FreshTableFillsFromTheTopAndRefusesZero) {
  Tab_Favoris t;
  t.add(7, 0.0f);
  EXPECT_FALSE(t.exist(7));
  t.add(7, 0.5f);
  t.add(8, 0.25f);
  t.add(9, 0.75f);
  EXPECT_EQ(t.num[29], 9);
  EXPECT_EQ(t.num[28], 7);
  EXPECT_EQ(t.num[27], 8);
  EXPECT_EQ(t.score[27], 0.25f);
  EXPECT_EQ(t.num[26], 0);
  EXPECT_EQ(t.score[26], 0.0f);
  EXPECT_TRUE(t.exist(8));
}

// Reference ranking: every entry ever accepted, by ascending score, a later
// arrival below earlier ones of equal score; the table is the top NB_FAVORIS.
struct Model {
  struct Item {
    float score;
    int arrival;
    int num;
  };
  std::vector<Item> items;
  int arrivals = 0;
  Model() {
    for (int p = 0; p < NB_FAVORIS; p++) items.push_back({0.0f, -1, 0});
  }
  void add(int num, float score) {
    items.push_back({score, arrivals++, num});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) {
                       if (a.score != b.score) return a.score < b.score;
                       return a.arrival > b.arrival;
                     });
    items.erase(items.begin());
  }
};

void expect_matches(const Tab_Favoris& t, const Model& m) {
  for (int p = 0; p < NB_FAVORIS; p++) {
    ASSERT_EQ(t.num[p], m.items[p].num) << "position " << p;
    ASSERT_EQ(t.score[p], m.items[p].score) << "position " << p;
  }
}

// A full table: identifier 100 + p at position p, scores (p + 1) / 32.
Tab_Favoris full_table(Model* m) {
  Tab_Favoris t;
  for (int p = 0; p < NB_FAVORIS; p++) {
    const float s = static_cast<float>(p + 1) / 32;
    t.add(100 + p, s);
    m->add(100 + p, s);
  }
  return t;
}

TEST(TabFavoris, OfferToAFullTable) {
  const struct {
    float score;
    int position;  // where the newcomer lands, -1 when refused
  } cases[] = {
      {0.0f, -1},       {1 / 32.0f, -1},   // at the lowest score: refused
      {1.5f / 32, 0},   {2 / 32.0f, 0},    // replaces position 0 only
      {6 / 32.0f, 4},                      // equal to position 5: just below
      {6.5f / 32, 5},   {30 / 32.0f, 28},  // equal to the top: below it
      {31 / 32.0f, 29},                    // above all: top, all move down
  };
  for (const auto& c : cases) {
    Model m;
    Tab_Favoris t = full_table(&m);
    t.add(7, c.score);
    m.add(7, c.score);
    SCOPED_TRACE(c.score);
    expect_matches(t, m);
    EXPECT_EQ(t.exist(7), c.position >= 0);
    if (c.position >= 0) {
      EXPECT_EQ(t.num[c.position], 7);
    }
    EXPECT_EQ(t.exist(100), c.position < 0);  // the lowest entry is evicted
  }
}

TEST(TabFavoris, NewcomerGoesBelowEqualScores) {
  // Identifier 12 at position 5 with 0.7, lower scores at positions 0 to 4.
  Tab_Favoris t;
  for (int k = 0; k < NB_FAVORIS - 6; k++)
    t.add(50 + k, 0.8f + static_cast<float>(k) / 200);
  t.add(12, 0.7f);
  for (int k = 1; k <= 5; k++) t.add(k, static_cast<float>(k) / 10);
  ASSERT_EQ(t.num[5], 12);
  ASSERT_EQ(t.score[4], 0.5f);
  ASSERT_EQ(t.score[0], 0.1f);
  t.add(40, 0.7f);
  EXPECT_EQ(t.num[4], 40);
  EXPECT_EQ(t.num[5], 12);
  EXPECT_EQ(t.score[0], 0.2f);
}

TEST(TabFavoris, RandomOffersFollowTheReferenceRanking) {
  std::mt19937 random(2024);
  // Few distinct scores, so that ties are frequent at every position.
  std::uniform_int_distribution<int> level(0, 40);
  for (int round = 0; round < 50; round++) {
    Tab_Favoris t;
    Model m;
    for (int id = 0; id < 100; id++) {
      const float s = static_cast<float>(level(random)) / 40;
      t.add(id, s);
      m.add(id, s);
    }
    expect_matches(t, m);
  }
}

TEST(TabFavoris, PrintsOneLineFeedThenEveryPosition) {
  Tab_Favoris t;
  t.add(42, 1.0f);
  t.add(7, 1 / 32767.0f);
  const std::string text = favoris_test::capture_stdout([&] { t.print(); });
  std::string want = "\n";
  for (int p = 0; p < NB_FAVORIS - 2; p++)
    want += "favori n\xB0 " + std::to_string(p) + ", 0 : 0.000000 \n";
  want += "favori n\xB0 28, 7 : 0.000031 \n";
  want += "favori n\xB0 29, 42 : 1.000000 \n";
  EXPECT_EQ(text, want);
}

}  // namespace
