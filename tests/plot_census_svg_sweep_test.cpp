// The sweep's picture: its geometry, read before anything is drawn, for a
// small census whose means are worked out here by hand, and the sample
// drawn over the exact census, its marks checked against the shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "plot/census_svg.h"
#include "plot/census_svg_sweep.h"
#include "tests/support.h"

namespace {

namespace fcm = favoris_commun;
namespace fp = favoris_plot;

// soft 1..2 by hard 2..3 at sizes 1 and 2, every seed of 0..9: the means
// are 0.5 and 1 at (1, 2), 0 and 1 at (1, 3), 1 and 2 at (2, 2), 0.8 and
// 1.2 at (2, 3).
const char* const BALAYAGE =
    "population,soft,hard,accepted,measure,seeds,shares,favourites,count,"
    "populations\n"
    "100,1,2,1,printed,0..9,,1,0,5\n100,1,2,1,printed,0..9,,1,1,5\n"
    "100,1,2,1,printed,0..9,,2,0,5\n100,1,2,1,printed,0..9,,2,1,0\n"
    "100,1,2,1,printed,0..9,,2,2,5\n"
    "100,1,3,1,printed,0..9,,1,0,10\n100,1,3,1,printed,0..9,,1,1,0\n"
    "100,1,3,1,printed,0..9,,2,0,0\n100,1,3,1,printed,0..9,,2,1,10\n"
    "100,1,3,1,printed,0..9,,2,2,0\n"
    "100,2,2,1,printed,0..9,,1,0,0\n100,2,2,1,printed,0..9,,1,1,10\n"
    "100,2,2,1,printed,0..9,,2,0,0\n100,2,2,1,printed,0..9,,2,1,0\n"
    "100,2,2,1,printed,0..9,,2,2,10\n"
    "100,2,3,1,printed,0..9,,1,0,2\n100,2,3,1,printed,0..9,,1,1,8\n"
    "100,2,3,1,printed,0..9,,2,0,2\n100,2,3,1,printed,0..9,,2,1,4\n"
    "100,2,3,1,printed,0..9,,2,2,4\n";

fcm::Recensement tous(const std::string& csv) {
  fcm::Recensement r;
  std::string e;
  EXPECT_TRUE(fcm::lire_recensement("c", csv, &r, &e, true)) << e;
  return r;
}

TEST(PlotCensusSvgSweep, TwoSwitchesGiveAPanelForEachValueOfTheSecond) {
  fp::GeometrieBalayage g;
  std::string e;
  ASSERT_TRUE(fp::disposer_balayage(tous(BALAYAGE), &g, &e)) << e;
  EXPECT_EQ(g.balaye, fcm::SOUPLES);
  EXPECT_EQ(g.second, fcm::DURS);
  EXPECT_EQ(g.valeurs, (std::vector<int>{1, 2}));
  EXPECT_EQ(g.tailles, (std::vector<int>{1, 2}));
  // The highest mean, 2, is the top of the scale: 1, 2 or 5 a decade.
  EXPECT_EQ(g.y_max, 2000000u);
  ASSERT_EQ(g.panneaux.size(), 2u);
  EXPECT_EQ(g.panneaux[0].valeur, 2);
  EXPECT_EQ(g.panneaux[1].valeur, 3);
  EXPECT_EQ(g.panneaux[1].y0, g.panneaux[0].y0);
  EXPECT_GT(g.panneaux[1].x0, g.panneaux[0].x0 + g.largeur_panneau);
  // (size, soft, mean in millionths), in the order of the points.
  struct Attendu {
    int taille, souple;
    std::uint64_t moyenne;
  };
  const std::vector<std::vector<Attendu>> attendus = {
      {{1, 1, 500000}, {1, 2, 1000000}, {2, 1, 1000000}, {2, 2, 2000000}},
      {{1, 1, 0}, {1, 2, 800000}, {2, 1, 1000000}, {2, 2, 1200000}}};
  for (std::size_t p = 0; p < 2; p++) {
    const fp::Panneau& panneau = g.panneaux[p];
    ASSERT_EQ(panneau.points.size(), 4u);
    for (std::size_t i = 0; i < 4; i++) {
      const fp::PointDeBalayage& q = panneau.points[i];
      const Attendu& a = attendus[p][i];
      EXPECT_EQ(q.taille, a.taille);
      EXPECT_EQ(q.moyenne, a.moyenne);
      // Every seed, exactly: no interval.
      EXPECT_EQ(q.bas, q.moyenne);
      EXPECT_EQ(q.haut, q.moyenne);
      // soft 1 at the panel's left, soft 2 at its right, 20 pixels in.
      EXPECT_EQ(q.x,
                panneau.x0 + (a.souple == 1 ? 20 : g.largeur_panneau - 20));
      // The mean's height, a share of the panel's of the scale's top.
      const double h = g.hauteur_panneau * static_cast<double>(a.moyenne) / 2e6;
      EXPECT_EQ(q.y, panneau.y0 + g.hauteur_panneau - static_cast<int>(h));
    }
  }
}

TEST(PlotCensusSvgSweep, DrawsALineForEachSizeInEachPanel) {
  const std::string svg = fp::dessiner_balayage(tous(BALAYAGE));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  std::size_t lignes = 0;
  for (std::size_t at = 0;
       (at = svg.find("stroke-width=\"2\" d=\"M", at)) != std::string::npos;
       at++)
    lignes++;
  EXPECT_EQ(lignes, 4u);  // 2 sizes in 2 panels
  EXPECT_NE(svg.find(">2 hard values</text>"), std::string::npos);
  EXPECT_NE(svg.find(">3 hard values</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1 favourite</text>"), std::string::npos);
  EXPECT_NE(svg.find(">2 favourites</text>"), std::string::npos);
  EXPECT_NE(svg.find("mean 0.8,"), std::string::npos);
}

TEST(PlotCensusSvgSweep, RefusesWhatItCannotDraw) {
  fp::GeometrieBalayage g;
  std::string e;
  // One model, no sweep.
  EXPECT_FALSE(fp::disposer_balayage(
      tous("population,soft,hard,accepted,measure,seeds,shares,favourites,"
           "count,populations\n100,2,1,1,printed,0..9,,1,0,10\n"
           "100,2,1,1,printed,0..9,,1,1,0\n"),
      &g, &e));
  EXPECT_EQ(e, "expected a sweep of one or two switches, got 0 switches swept");
}

// The committed sample of a million at the defaults over the committed
// census of every population: a mark for each count with a population,
// at the height of its exact share on the one scale, down to 10^-10.
TEST(PlotCensusSvgSweep, TheSampleOverTheExactCensus) {
  const fcm::Recensement x = favoris_test::read_census(favoris_test::read_file(
      favoris_test::example_path("census-all.csv"), true));
  fcm::Recensement e;
  std::string erreur;
  // A hand-made sample of 1,000 at size 2.
  ASSERT_TRUE(fcm::lire_recensement(
      "s",
      "population,soft,hard,accepted,measure,seeds,sample,sample_seed,shares,"
      "favourites,count,populations,share,share_low,share_high,mean,mean_low,"
      "mean_high\n"
      "100,1,1,1,printed,0..2147483647,1000,1,,2,0,900,0.90000000,0.87984804,"
      "0.91709056,0.101000,0.082110,0.119890\n"
      "100,1,1,1,printed,0..2147483647,1000,1,,2,1,99,0.09900000,0.08199544,"
      "0.11907362,0.101000,0.082110,0.119890\n"
      "100,1,1,1,printed,0..2147483647,1000,1,,2,2,1,0.00100000,0.00017655,"
      "0.00564256,0.101000,0.082110,0.119890\n",
      &e, &erreur))
      << erreur;
  std::string svg;
  ASSERT_EQ(fp::dessiner_avec_exact(e, x, &svg), "");
  // The scale reaches 10^-10, the exact census's foot.
  EXPECT_NE(svg.find("10\xE2\x81\xBB\xC2\xB9\xE2\x81\xB0</text>"),
            std::string::npos);
  const std::size_t at = svg.find("<path id=\"exact\"");
  ASSERT_NE(at, std::string::npos);
  const std::string d = svg.substr(svg.find(" d=\"", at) + 4);
  std::vector<int> ys;
  int mx, my, l, used;
  for (const char* p = d.c_str();
       std::sscanf(p, "M%d %dh%d%n", &mx, &my, &l, &used) == 3; p += used)
    ys.push_back(my);
  // Size 2's exact shares, from the committed census.
  std::vector<double> parts;
  for (std::size_t i = 0; i < x.tailles.size(); i++)
    if (x.tailles[i] == 2)
      for (const std::uint64_t n : x.distributions[i])
        if (n > 0)
          parts.push_back(static_cast<double>(n) /
                          static_cast<double>(x.total));
  ASSERT_EQ(ys.size(), parts.size());
  // The scale: its foot 10 decades of 36 pixels below a share of 1 at 190.
  for (std::size_t i = 0; i < ys.size(); i++)
    EXPECT_NEAR(ys[i], 190 - 36 * std::log10(parts[i]), 1.0) << i;
  // The sample's own picture is unchanged by the option that it lacks.
  EXPECT_EQ(fp::dessiner(e).find("id=\"exact\""), std::string::npos);
  // Two samples cannot share it.
  EXPECT_EQ(fp::dessiner_avec_exact(e, e, &svg),
            "expected the exact census, got a sample");
}

// A sample of a million at the defaults over the committed exact census,
// whose scale, ten decades deep, brings the numbers over the bars down
// among the mean's and the median's lines: no line crosses a number, and
// each runs the scale's height, from a share of 1 at 190 to its foot at
// 190 + 10 * 36, but where a number stands across it.
TEST(PlotCensusSvgSweep, TheLinesOverTheExactCensusCrossNoNumber) {
  const fcm::Recensement x = favoris_test::read_census(favoris_test::read_file(
      favoris_test::example_path("census-all.csv"), true));
  fcm::Provenance p;
  p.graines = {{0, 2147483647}};
  p.echantillon = 1000000;
  p.graine_echantillon = "1";
  const fcm::Distribution d = {399996, 0,     0,     2,     12,    52,    254,
                               876,    2537,  6492,  13863, 26432, 43267, 62720,
                               78549,  86947, 83730, 71090, 53622, 34592, 19349,
                               9628,   3995,  1444,  410,   114,   23,    4,
                               0,      0,     0};
  const fcm::Recensement e = favoris_test::read_census(
      fcm::en_tete(fcm::Forme::echantillon) + "\n" +
      fcm::rangees(fcm::Forme::echantillon, p, {30}, {d}));
  fp::NombresEtTraits g;
  ASSERT_EQ(fp::disposer_avec_exact(e, x, &g), "");
  // A number for each of the 26 counts with a population.
  ASSERT_EQ(g.nombres.size(), 26u);
  const auto croisent = [](const fp::Boite& a, const fp::Boite& b) {
    return a.gauche < b.droite && b.gauche < a.droite && a.haut < b.bas &&
           b.haut < a.bas;
  };
  std::vector<fp::Boite> traits = g.moyenne;
  traits.insert(traits.end(), g.mediane.begin(), g.mediane.end());
  for (const fp::Boite& t : traits)
    for (const fp::Boite& n : g.nombres)
      EXPECT_FALSE(croisent(t, n))
          << "line at " << t.gauche << " " << t.haut << ".." << t.bas
          << ", number at " << n.gauche << ".." << n.droite << " " << n.haut
          << ".." << n.bas;
  // The mean 9.148851 and the median 13, 20 px a count from x = 100, the
  // middle of count c's slot at 110 + 20 c: lines at 293 and 370.
  for (const int ligne : {293, 370}) {
    std::vector<bool> tenu(551, false);
    for (const fp::Boite& t : ligne == 293 ? g.moyenne : g.mediane) {
      ASSERT_EQ(t.gauche + 1, ligne);
      EXPECT_EQ(t.droite - t.gauche, 2);
      for (int y = t.haut; y < t.bas; y++) tenu[y] = true;
    }
    for (const fp::Boite& n : g.nombres)
      if (n.gauche < ligne + 1 && ligne - 1 < n.droite)
        for (int y = std::max(n.haut, 190); y < std::min(n.bas, 550); y++)
          tenu[y] = true;
    for (int y = 190; y < 550; y++) EXPECT_TRUE(tenu[y]) << ligne << " " << y;
  }
  // The picture draws those pieces and writes its numbers in their boxes.
  std::string svg;
  ASSERT_EQ(fp::dessiner_avec_exact(e, x, &svg), "");
  std::string lignes;
  for (const char* id :
       {"<path id=\"mean\" d=\"", "<path id=\"median\" d=\""}) {
    const std::size_t at = svg.find(id) + std::string(id).size();
    lignes += svg.substr(at, svg.find('"', at) - at);
  }
  std::string attendues;
  for (const fp::Boite& t : traits)
    attendues += "M" + std::to_string(t.gauche + 1) + " " +
                 std::to_string(t.haut) + "V" + std::to_string(t.bas);
  EXPECT_EQ(lignes, attendues);
  const std::regex nombre(
      "translate\\((\\d+) (\\d+)\\) rotate\\(-90\\)\">([0-9,]+)<");
  std::size_t k = 0;
  for (std::sregex_iterator i(svg.begin(), svg.end(), nombre), fin; i != fin;
       ++i, ++k) {
    ASSERT_LT(k, g.nombres.size());
    const int nx = std::stoi((*i)[1]), ny = std::stoi((*i)[2]);
    const fp::Boite& b = g.nombres[k];
    EXPECT_TRUE(b.gauche < nx && nx < b.droite && b.haut < ny && ny < b.bas)
        << (*i)[3];
    // At least 5 px along its line for each character.
    EXPECT_GE(ny - b.haut, 5 * static_cast<int>((*i)[3].length())) << (*i)[3];
  }
  EXPECT_EQ(k, g.nombres.size());
}

// Under way: 10 of 100 populations decided, 6 at count 0 and 4 at count
// 1. Count 0's share of all 100 lies between 6 and 96 in 100, count 1's
// between 4 and 94, whatever the 90 undecided give.
TEST(PlotCensusSvgSweep, ACensusUnderWayShowsTheBoundsOfEachShare) {
  fcm::Recensement r;
  std::string e;
  ASSERT_TRUE(fcm::lire_recensement(
      "c",
      "population,soft,hard,accepted,measure,seeds,shares,favourites,count,"
      "populations\n100,2,1,1,printed,0..9,,1,0,6\n"
      "100,2,1,1,printed,0..9,,1,1,4\n",
      &r, &e))
      << e;
  const std::string svg = fp::dessiner_en_cours(r, 100);
  const std::size_t at = svg.find("<path id=\"intervals\"");
  ASSERT_NE(at, std::string::npos);
  const std::string d = svg.substr(at, svg.find("/>", at) - at);
  const std::regex segment(R"(M(\d+) (\d+)V(\d+))");
  std::vector<std::pair<int, int>> ends;
  for (std::sregex_iterator i(d.begin(), d.end(), segment), fin; i != fin; ++i)
    ends.emplace_back(std::stoi((*i)[2]), std::stoi((*i)[3]));
  ASSERT_EQ(ends.size(), 2u);
  // Three decades of 36 pixels, a share of 1 at 190.
  const auto y = [](double part) { return 190 - 36 * std::log10(part); };
  EXPECT_NEAR(ends[0].first, y(0.96), 1.0);
  EXPECT_NEAR(ends[0].second, y(0.06), 1.0);
  EXPECT_NEAR(ends[1].first, y(0.94), 1.0);
  EXPECT_NEAR(ends[1].second, y(0.04), 1.0);
  EXPECT_NE(svg.find("the share of all 100, whatever the 90 undecided give"),
            std::string::npos);
}

}  // namespace
