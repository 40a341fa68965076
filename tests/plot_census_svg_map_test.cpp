// The census's heat map, at several table sizes or across a sweep, read
// back cell by cell and checked against the CSV's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commun/recensement_csv.h"
#include "plot/census_svg.h"
#include "tests/plot_census_svg_support.h"
#include "tests/support.h"

namespace {

namespace fp = favoris_plot;
using namespace favoris_test;
const auto read = favoris_test::read_census;

// The heat map's cells: (size, count) -> decade, from the frame and the
// paths; a cell outside every shade path is not drawn.
std::map<std::pair<int, int>, int> cells_drawn(const std::string& svg,
                                               const std::vector<int>& sizes,
                                               int rows) {
  const std::size_t frame = svg.find("<rect id=\"frame\"");
  const int x0 = std::stoi(between(svg, frame, "x=\"", "\""));
  const int y0 = std::stoi(between(svg, frame, "y=\"", "\""));
  const int w = std::stoi(between(svg, frame, "width=\"", "\"")) /
                static_cast<int>(sizes.size());
  const int h = std::stoi(between(svg, frame, "height=\"", "\"")) / rows;
  std::map<std::pair<int, int>, int> cells;
  for (std::size_t at = svg.find("<path class=\"shade-");
       at != std::string::npos; at = svg.find("<path class=\"shade-", at + 1)) {
    const int decade = std::stoi(between(svg, at, "shade-", "\""));
    const std::string d = between(svg, at, " d=\"", "\"");
    int x, y, cw, ch, back, used;
    for (const char* p = d.c_str();
         std::sscanf(p, "M%d %dh%dv%dh-%dz%n", &x, &y, &cw, &ch, &back,
                     &used) == 5;
         p += used) {
      EXPECT_TRUE(cw == w && ch == h && back == w) << d.substr(0, 40);
      EXPECT_EQ((x - x0) % w + (y - y0) % h, 0);
      const int size = sizes.at((x - x0) / w);
      const int count = rows - 1 - (y - y0) / h;
      EXPECT_EQ(cells.count({size, count}), 0u) << "cell drawn twice";
      cells[{size, count}] = decade;
    }
  }
  return cells;
}

// A sweep of one switch: a column for each value, labelled with it.
TEST(PlotCensusSvg, ASweepIsAMapWithTheSwitchAcross) {
  std::string csv =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
      "\n";
  for (const int k : {2, 5, 9})
    for (int c = 0; c <= 3; c++)
      csv += "50," + std::to_string(k) + ",1,1,printed,0..99,3," +
             std::to_string(c) + "," + (c == k % 4 ? "100" : "0") + "\n";
  const std::string svg = fp::dessiner(read(csv));
  // The values as they are, not a range they do not fill.
  EXPECT_NE(svg.find(">A census of favoris: soft 2, 5 and 9, tables of 3 "
                     "favourites</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">The model: 50 individuals, 2, 5 and 9 soft "
                     "characteristics, 1 hard value, 1 accepted drawn"),
            std::string::npos);
  EXPECT_NE(svg.find(">soft characteristics</text>"), std::string::npos);
  const std::string axes = between(svg, svg.find("<g id=\"axes\""), "", "</g>");
  for (const char* label : {">2</text>", ">5</text>", ">9</text>"})
    EXPECT_NE(axes.find(label), std::string::npos) << label;
  // Each column's one populated cell, all its populations, at its own
  // count: 2, 1 and 1 (the columns keyed here by their values).
  const auto cells = cells_drawn(svg, {2, 5, 9}, 4);
  EXPECT_EQ(cells, (std::map<std::pair<int, int>, int>{
                       {{2, 2}, 0}, {{5, 1}, 0}, {{9, 1}, 0}}));
}

TEST(PlotCensusSvg, TheHeatMapShadesEveryCellByItsDecade) {
  const std::string csv = example("census-all.csv");
  const Rows rows = rows_of(csv);
  const std::string svg = fp::dessiner(read(csv));
  std::vector<int> sizes;
  for (int f = 1; f <= 100; f++) sizes.push_back(f);
  const auto cells = cells_drawn(svg, sizes, 101);

  EXPECT_EQ(between(svg, svg.find("<text id=\"counted\""), ">", "</text>"),
            "all 2,147,483,648 populations");
  const double total = std::ldexp(1.0, 31);
  std::size_t shaded = 0;
  for (const auto& [fc, n] : rows) {
    const auto it = cells.find(fc);
    if (n == 0) {
      EXPECT_EQ(it, cells.end()) << fc.first << "," << fc.second;
      continue;
    }
    shaded++;
    ASSERT_NE(it, cells.end()) << fc.first << "," << fc.second;
    EXPECT_EQ(it->second, static_cast<int>(std::floor(
                              -std::log10(static_cast<double>(n) / total))))
        << fc.first << "," << fc.second;
  }
  EXPECT_EQ(cells.size(), shaded);

  // The mean's line passes through each column's mean count.
  const std::size_t frame = svg.find("<rect id=\"frame\"");
  const int bottom = std::stoi(between(svg, frame, "y=\"", "\"")) +
                     std::stoi(between(svg, frame, "height=\"", "\""));
  const int h = std::stoi(between(svg, frame, "height=\"", "\"")) / 101;
  const std::string d =
      between(svg, svg.find("<path id=\"mean\""), " d=\"", "\"");
  int x, y, used, f = 1;
  for (const char* p = d.c_str();
       std::sscanf(p, "%*c%d %d%n", &x, &y, &used) == 2; p += used, f++) {
    double sum = 0;
    for (int c = 0; c <= f; c++)
      sum += static_cast<double>(c) * static_cast<double>(rows.at({f, c}));
    EXPECT_LE(std::fabs((bottom - y) - (sum / total + 0.5) * h), 1.0) << f;
  }
  EXPECT_EQ(f, 101);
}

TEST(PlotCensusSvg, ColumnsAreTheSizesTheCensusHolds) {
  // Sizes 1 and 3 over 4 populations: columns 1 and 3, four rows.
  const std::string svg = fp::dessiner(tally({1, 3}, {{3, 1}, {0, 2, 0, 2}}));
  const auto cells = cells_drawn(svg, {1, 3}, 4);
  // 3 of 4 and 2 of 4 are in decade 0, 1 of 4 too.
  const std::map<std::pair<int, int>, int> expected = {
      {{1, 0}, 0}, {{1, 1}, 0}, {{3, 1}, 0}, {{3, 3}, 0}};
  EXPECT_EQ(cells, expected);
  EXPECT_NE(svg.find("<title>A census of favoris: 2 table sizes from 1 to 3, "
                     "4 populations</title>"),
            std::string::npos);
}

}  // namespace
