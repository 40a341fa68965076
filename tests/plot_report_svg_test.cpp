/*
 * Checks the picture drawn from a report against the simulation that printed it. The main test
 * runs the simulation with a fixed seed, draws its text, parses the SVG back into a map of grid
 * cells and compares that with a map worked out from the tables still in memory. The parsing goes
 * by literal markup, so a change to the ids, class names or path form must be made here too. The
 * other tests compare whole drawings or check single shades.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plot/report.h"
#include "plot/report_svg.h"
#include "src/constantes.h"
#include "src/gros_tableau.h"
#include "src/random.h"
#include "tests/support.h"

namespace {

using favoris::NB_FAVORIS;
using favoris::NB_INDIVIDUS;

struct Cell {
  bool mutual;
  int shade;
  bool operator==(const Cell& o) const {
    return mutual == o.mutual && shade == o.shade;
  }
};
using Cells = std::map<std::pair<int, int>, Cell>;  // (a, b)

// The search does not stop at the end of the element at from, so that element must have the
// attribute, or a later one's value comes back. The leading space keeps x from matching the end of
// a name such as rx.
std::string attribute(const std::string& svg, std::size_t from,
                      const std::string& name) {
  const std::size_t at = svg.find(" " + name + "=\"", from);
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 3;
  return svg.substr(start, svg.find('"', start) - start);
}

// The grid's cells as the picture draws them: the grid's frame gives its
// corner and the side of a cell, each path one hue and shade.
Cells cells_drawn(const std::string& svg, int n) {
  Cells cells;
  const std::size_t grid = svg.find("<g id=\"grid\">");
  const std::size_t frame = svg.find("<rect ", grid);
  const int x0 = std::stoi(attribute(svg, frame, "x"));
  const int y0 = std::stoi(attribute(svg, frame, "y"));
  const int side = std::stoi(attribute(svg, frame, "width")) / n;
  const std::size_t end = svg.find("</g>\n</g>", grid);
  for (std::size_t at = svg.find("<path class=\"", grid); at < end;
       at = svg.find("<path class=\"", at + 1)) {
    const std::string kind = attribute(svg, at, "class");
    const bool mutual = kind.rfind("mutual ", 0) == 0;
    EXPECT_TRUE(mutual || kind.rfind("one-way ", 0) == 0) << kind;
    const int shade = std::stoi(kind.substr(kind.find("shade-") + 6));
    const std::string d = attribute(svg, at, "d");
    int x, y, w, h, back, used;
    // %n is not counted in the result, so 5 means that the five numbers were read; used then moves
    // p on to the path's next cell.
    for (const char* p = d.c_str(); std::sscanf(p, "M%d %dh%dv%dh-%dz%n", &x,
                                                &y, &w, &h, &back, &used) == 5;
         p += used) {
      EXPECT_TRUE(w == side && h == side && back == side) << d;
      EXPECT_EQ((x - x0) % side + (y - y0) % side, 0) << d;
      // The row is the lister a, the column the listed b: with a side of 6, a cell 12 right of the
      // corner and 30 below it is (5, 2).
      const auto key = std::make_pair((y - y0) / side, (x - x0) / side);
      EXPECT_EQ(cells.count(key), 0u) << "cell drawn twice";
      cells[key] = {mutual, shade};
    }
  }
  return cells;
}

// The cells that the tables of t call for, worked out from the tables of
// the simulation: b's best position in a's table gives the shade, in five
// bands of six positions; a pair that list each other is mutual.
Cells cells_expected(const favoris::gros_tableau& t) {
  std::map<std::pair<int, int>, int> best;
  for (int a = 0; a < NB_INDIVIDUS; a++)
    for (int p = 0; p < NB_FAVORIS; p++)
      best[{a, t.individus[a].favoris.num[p]}] = p;  // later is better
  Cells cells;
  // Positions 0 to 5 give shade 0 and 24 to 29 give shade 4. An individual that listed itself
  // would count as mutual, its pair being its own reverse.
  for (const auto& [ab, p] : best)
    cells[ab] = {best.count({ab.second, ab.first}) > 0, p / 6};
  return cells;
}

std::string draw(const std::string& text) {
  favoris_plot::Rapport r;
  std::string error;
  EXPECT_TRUE(favoris_plot::lire_rapport("r", text, &r, &error)) << error;
  return favoris_plot::dessiner(r);
}

TEST(PlotReportSvg, DrawsWhatTheTablesSay) {
  static_assert(NB_FAVORIS == 30, "five shades of six positions");
  favoris::srand(12345);
  auto t = std::make_unique<favoris::gros_tableau>();
  const std::string text = favoris_test::capture_stdout([&] { t->test(); });
  const std::string svg = draw(text);

  const Cells expected = cells_expected(*t);
  const Cells drawn = cells_drawn(svg, NB_INDIVIDUS);
  // Equal sizes rule out extra cells, which the loop over the expected ones would not notice.
  EXPECT_EQ(drawn.size(), expected.size());
  int mutual = 0;
  for (const auto& [ab, cell] : expected) {
    mutual += cell.mutual;
    const auto it = drawn.find(ab);
    ASSERT_NE(it, drawn.end()) << ab.first << " lists " << ab.second;
    EXPECT_TRUE(it->second == cell) << ab.first << ", " << ab.second;
  }
  EXPECT_GT(mutual, 0);

  // The heading's count is the report's last line.
  const std::size_t last = text.rfind('\n', text.size() - 2) + 1;
  // The search for last starts before the final line feed, so for a text ending in "\n7\n" this is
  // "7", without its line feed.
  const std::string count = text.substr(last, text.size() - 1 - last);
  const std::size_t heading = svg.find("<text id=\"count\"");
  EXPECT_EQ(
      svg.substr(svg.find('>', heading) + 1,
                 svg.find("</text>", heading) - svg.find('>', heading) - 1),
      count + " of 30 favourites list individual 0 back");

  // One bar a favourite, best first, coloured by whether it lists 0 back.
  std::size_t at = svg.find("<g id=\"individual-0-favourites\">");
  for (int i = 0; i < NB_FAVORIS; i++) {
    at = svg.find("<rect class=\"", at + 1);
    // The best favourite has the highest position, so bar 0 is position 29 and bar 29 is position
    // 0.
    const int f = t->individus[0].favoris.num[NB_FAVORIS - 1 - i];
    EXPECT_EQ(attribute(svg, at, "class"),
              t->individus[f].favoris.exist(0) ? "lists-back" : "does-not")
        << "bar " << i;
  }
}

TEST(PlotReportSvg, OneReportOneDrawingWhateverItsForm) {
  const std::string text = favoris_test::report_for_seed(12345);
  const std::string svg = draw(text);
  // Compared inside EXPECT_TRUE, so that a failure does not print two whole pictures.
  EXPECT_TRUE(draw(favoris_test::with_crlf(text)) == svg);
  EXPECT_TRUE(draw(favoris_test::with_utf8_degree(text)) == svg);
}

TEST(PlotReportSvg, CommittedExampleIsWhatTheCodeDrawsToday) {
  const std::string report = favoris_test::read_file(
      favoris_test::example_path("report-12345.txt"), true);
  const std::string svg = favoris_test::read_file(
      favoris_test::example_path("report-12345.svg"), true);
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(draw(report) == svg)
      << "examples/report-12345.svg is not what favoris-plot draws from "
         "examples/report-12345.txt";
}

TEST(PlotReportSvg, ShadesSplitTheTableEvenlyBestDarkest) {
  // The rows agree with p * min(5, favoris) / favoris rounded down: of 7, position 3 gives 15 / 7
  // = 2. Below five favourites there are only as many shades as positions.
  const struct {
    int favoris;
    std::vector<int> shades;  // by position
  } cases[] = {{1, {0}},
               {3, {0, 1, 2}},
               {5, {0, 1, 2, 3, 4}},
               {7, {0, 0, 1, 2, 2, 3, 4}},
               {10, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}}};
  for (const auto& c : cases)
    for (int p = 0; p < c.favoris; p++)
      EXPECT_EQ(favoris_plot::teinte(p, c.favoris), c.shades[p])
          << c.favoris << " at " << p;
}

}  // namespace
