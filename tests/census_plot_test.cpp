// favoris-plot on a census: the strict reader of favoris-census's CSV, the
// integer log scale, and the two pictures read back and checked against
// the CSV's rows, worked out here with floating point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plot/census.h"
#include "plot/census_svg.h"
#include "support.h"

namespace {

namespace fp = favoris_plot;

// Sizes 2 and 3 over 10 populations.
const std::string SMALL =
    "favourites,count,populations\n"
    "2,0,6\n2,1,3\n2,2,1\n"
    "3,0,2\n3,1,0\n3,2,5\n3,3,3\n";

// (size, count) -> populations, read with sscanf, header skipped.
using Rows = std::map<std::pair<int, int>, std::uint64_t>;
// Deliberately apart from the reader under test, so that the pictures are checked against a second
// reading. Each row must end in a line feed: without one, find gives npos, and npos + 1 wraps to
// 0, back to the header.
Rows rows_of(const std::string& csv) {
  Rows rows;
  std::size_t at = csv.find('\n') + 1;
  while (at < csv.size()) {
    int f = 0, c = 0;
    unsigned long long n = 0;
    EXPECT_EQ(std::sscanf(csv.c_str() + at, "%d,%d,%llu", &f, &c, &n), 3);
    rows[{f, c}] = n;
    at = csv.find('\n', at) + 1;
  }
  return rows;
}

std::string example(const std::string& name) {
  return favoris_test::read_file(favoris_test::example_path(name), true);
}

// For texts that must be accepted. A refusal is reported with its message and the test goes on
// with what r holds, because ASSERT cannot be used in a function that returns a value.
fp::Recensement read(const std::string& csv) {
  fp::Recensement r;
  std::string error;
  EXPECT_TRUE(fp::lire_recensement("c", csv, &r, &error)) << error;
  return r;
}

TEST(CensusReader, ReadsEveryRowAndHowTheLinesEnd) {
  // The same rows with both line ends must give the same numbers; only the crlf field tells them
  // apart.
  for (const bool crlf : {false, true}) {
    const fp::Recensement r =
        read(crlf ? favoris_test::with_crlf(SMALL) : SMALL);
    EXPECT_EQ(r.tailles, (std::vector<int>{2, 3}));
    ASSERT_EQ(r.distributions.size(), 2u);
    EXPECT_EQ(r.distributions[0], (favoris_commun::Distribution{6, 3, 1}));
    EXPECT_EQ(r.distributions[1], (favoris_commun::Distribution{2, 0, 5, 3}));
    EXPECT_EQ(r.total, 10u);
    EXPECT_EQ(r.crlf, crlf);
  }
  // The largest numbers a census can give: every seed, at the largest size.
  const fp::Recensement r =
      read("favourites,count,populations\n100,0,4294967296\n" + [] {
        std::string rows;
        // The reader wants a row for each count up to the size, so the other hundred are filled
        // with 0.
        for (int c = 1; c <= 100; c++)
          rows += "100," + std::to_string(c) + ",0\n";
        return rows;
      }());
  // 2^32 is one more than 32 bits can hold, so the total and the counts need a 64-bit type.
  EXPECT_EQ(r.total, std::uint64_t{1} << 32);
}

// This check is looser than the reader: a header that lacks its final s still counts as a census,
// so that the reader can refuse it by name instead of the text being taken for a report.
TEST(CensusReader, KnowsACensusFromAReport) {
  EXPECT_TRUE(fp::est_un_recensement(SMALL));
  EXPECT_TRUE(fp::est_un_recensement("favourites,count,population\n"));
  EXPECT_FALSE(fp::est_un_recensement(""));
  EXPECT_FALSE(fp::est_un_recensement("\nfavori n"));
  EXPECT_FALSE(fp::est_un_recensement("\r\nfavori n"));
}

TEST(CensusReader, RefusesEveryDepartureNamingItsLine) {
  const std::string h = "favourites,count,populations\n";
  const std::string size2 = h + "2,0,6\n2,1,3\n2,2,1\n";
  const struct {
    const char* what;
    std::string csv;
    int line;
    std::string words;
  } cases[] = {
      {"a wrong header", "favourites,count,population\n2,0,1\n", 1,
       "expected the header \"favourites,count,populations\" of a census"},
      {"no row", h, 2,
       "expected the row of count 0 at a table size from 1 to 100, "
       "\"SIZE,0,POPULATIONS\", got the end of the census"},
      {"a gap", h + "2,0,6\n2,2,1\n", 3,
       "expected the row of count 1 at tables of 2 favourites, "
       "\"2,1,POPULATIONS\", got count 2 at tables of 2 favourites"},
      {"a repeated count", h + "2,0,6\n2,0,6\n", 3,
       "expected the row of count 1 at tables of 2 favourites, "
       "\"2,1,POPULATIONS\", got count 0 at tables of 2 favourites"},
      {"a count above the size", size2 + "2,3,0\n", 5,
       "expected the row of count 0 at a table size from 3 to 100, "
       "\"SIZE,0,POPULATIONS\", or the end of the census, got count 3 at "
       "tables of 2 favourites"},
      {"a size cut short", h + "2,0,6\n2,1,4\n3,0,10\n", 4,
       "expected the row of count 2 at tables of 2 favourites"},
      {"sizes out of order", h + "3,0,10\n3,1,0\n3,2,0\n3,3,0\n2,0,10\n", 6,
       "from 4 to 100, \"SIZE,0,POPULATIONS\", or the end of the census, got "
       "count 0 at tables of 2 favourites"},
      {"a size repeated", size2 + "2,0,10\n", 5,
       "got count 0 at tables of 2 favourites"},
      {"size 0", h + "0,0,1\n", 2, "got \"0,0,1\""},
      {"a size above 100", h + "101,0,1\n", 2, "got \"101,0,1\""},
      {"a count of 101", h + "100,101,1\n", 2, "got \"100,101,1\""},
      {"no size", h + ",0,1\n", 2, "got \",0,1\""},
      {"a negative number", h + "2,0,-6\n", 2,
       "expected a number of populations from 0 to 4294967296 to end the "
       "row, got \"-6\""},
      {"an overlong number", h + "2,0,123456789012345678901234567890\n", 2,
       "got \"123456789012345678901234567890\""},
      {"more than every seed", h + "2,0,4294967297\n", 2, "got \"4294967297\""},
      {"a leading zero", h + "2,0,06\n", 2, "got \"06\""},
      {"a sign", h + "2,0,+6\n", 2, "got \"+6\""},
      {"no number", h + "2,0,\n", 2, "got \"\""},
      {"a fourth field", h + "2,0,6,1\n", 2, "got \"6,1\""},
      {"a space", h + "2,0,6 \n", 2, "got \"6 \""},
      {"sizes of other totals", SMALL.substr(0, SMALL.size() - 2) + "4\n", 8,
       "expected populations at tables of 3 favourites that add up to 10, as "
       "at tables of 2 favourites, got a total of 11"},
      {"no population at all", h + "1,0,0\n1,1,0\n", 3,
       "expected populations at tables of 1 favourite that add up to 1 to "
       "4294967296, got a total of 0"},
      {"more populations than seeds", h + "1,0,4294967296\n1,1,1\n", 3,
       "got a total of 4294967297"},
      {"no final line end", SMALL.substr(0, SMALL.size() - 1), 8,
       "expected the row of count 3 at tables of 3 favourites, "
       "\"3,3,POPULATIONS\", got \"3,3,3\" cut short by the end of the census"},
      {"CR LF after LF", h + "2,0,6\r\n", 2,
       "expected a LF line end as on line 1, got CR LF"},
      {"LF after CR LF", favoris_test::with_crlf(size2) + "3,0,10\n", 5,
       "expected a CR LF line end as on line 1, got LF"},
      {"an empty line at the end", SMALL + "\n", 9,
       "or the end of the census, got \"\""},
      {"trailing bytes", SMALL + "x", 9,
       "got \"x\" cut short by the end of the census"},
      {"a row after the largest size",
       h + "1,0,1\n1,1,0\n" +
           [] {
             std::string rows = "100,0,1\n";
             for (int c = 1; c <= 100; c++)
               rows += "100," + std::to_string(c) + ",0\n";
             return rows;
           }() +
           "100,0,1\n",
       105, "expected the end of the census, got count 0 at tables of 100"},
  };
  for (const auto& c : cases) {
    fp::Recensement r;
    std::string error;
    EXPECT_FALSE(fp::lire_recensement("in", c.csv, &r, &error)) << c.what;
    const std::string where = "in:" + std::to_string(c.line) + ": expected ";
    // The message has to open with the name given to the reader, the line and the word expected; a
    // match elsewhere in the text does not count.
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.words), std::string::npos)
        << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    // A refusal leaves nothing half read behind, even when the fault shows late: in the case of
    // unequal totals, size 2 has been read in full before size 3 adds up to 11.
    EXPECT_TRUE(r.tailles.empty() && r.total == 0) << c.what;
  }
}

TEST(CensusScale, DecadesOnIntegersAsTheyAreOnPaper) {
  // The number of decades is the number of decimal digits: 9 needs one, 10 needs two, and 2^31 and
  // 2^32 have ten digits each.
  EXPECT_EQ(fp::decennies(1), 1);
  EXPECT_EQ(fp::decennies(9), 1);
  EXPECT_EQ(fp::decennies(10), 2);
  EXPECT_EQ(fp::decennies(1000000), 7);
  EXPECT_EQ(fp::decennies(std::uint64_t{1} << 31), 10);
  EXPECT_EQ(fp::decennies(std::uint64_t{1} << 32), 10);
  // Decade k holds the shares above 10^-(k+1) up to 10^-k.
  const struct {
    std::uint64_t n, total;
    int decade;
  } cases[] = {
      {1, 1, 0},         {10, 10, 0},
      {2, 10, 0},        {1, 10, 1},
      {101, 1000, 0},    {100, 1000, 1},
      {99, 1000, 1},     {11, 1000, 1},
      {10, 1000, 2},     {1, 1000, 3},
      {1, 1u << 31, 9},  {22, 1u << 31, 7},
      {21, 1u << 31, 8}, {std::uint64_t{1} << 31, std::uint64_t{1} << 32, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(fp::decennie(c.n, c.total), c.decade) << c.n << "/" << c.total;
  // Against floating point wherever a share is not a power of ten, which
  // the table above holds.
  for (std::uint64_t n = 1; n <= 3000; n++) {
    // These four are the exact powers of ten, 3 of 3000 being 10^-3. A rounding error in log10
    // could put floor on either side of them.
    if (n == 3 || n == 30 || n == 300 || n == 3000) continue;
    const double share = static_cast<double>(n) / 3000;
    EXPECT_EQ(fp::decennie(n, 3000),
              static_cast<int>(std::floor(-std::log10(share))))
        << n;
  }
}

TEST(CensusScale, HeightsAreTheLogarithmToTheNearestPixel) {
  const std::uint64_t totals[] = {1,
                                  7,
                                  1000,
                                  999999,
                                  1000000,
                                  std::uint64_t{1} << 31,
                                  std::uint64_t{1} << 32};
  for (const std::uint64_t total : totals) {
    // Steps down from the total by three tenths, rounded down, to reach small and large shares in
    // few steps: 7, 4, 2, 1. The break at 1 is needed, as the next step would be 0, which has no
    // logarithm.
    for (std::uint64_t n = total;; n = n * 7 / 10) {
      for (const int per_decade : {36, 100}) {
        // A share of 1 fills the whole scale and each factor of ten takes off one decade: 1 of
        // 1000 has 4 decades less 3, so it stands one decade high.
        const double exact =
            per_decade *
            (fp::decennies(total) +
             std::log10(static_cast<double>(n) / static_cast<double>(total)));
        const int h = fp::hauteur_log(n, total, per_decade);
        // A bar is at least one pixel high: 1 of 999999 on 6 decades works out at almost 0. Half a
        // pixel is the rounding, and the small extra allows for floating point.
        EXPECT_LE(std::fabs(h - std::max(1.0, exact)), 0.5 + 1e-3)
            << n << "/" << total << " at " << per_decade;
      }
      if (n <= 1) break;
    }
  }
}

// The decades across the bars' scale, in order: their top and bottom.
struct Scale {
  // y grows downwards in SVG, so top is the smaller number. decades is one less than the number of
  // lines, since the lines bound the decades on both sides.
  int top, bottom, decades;
};
Scale scale_drawn(const std::string& svg) {
  const std::size_t at = svg.find("<path id=\"decades\"");
  // The space before d matters: without it the search would stop at the end of id=. The string
  // runs on past the path, and the scan below stops at the closing quote.
  const std::string d = svg.substr(svg.find(" d=\"", at) + 4);
  std::vector<int> ys;
  int x, y, w, used;
  // Each line is one move and one horizontal stroke. %n stores how far the scan got without adding
  // to the returned 3, and p moves on by that much.
  for (const char* p = d.c_str();
       std::sscanf(p, "M%d %dh%d%n", &x, &y, &w, &used) == 3; p += used)
    ys.push_back(y);
  EXPECT_GE(ys.size(), 2u);
  return {ys.front(), ys.back(), static_cast<int>(ys.size()) - 1};
}

// The text between the first start at or after from and the end that follows it. Both marks must
// be present, as nothing here checks for them; callers pass the position of an element to read its
// own attributes.
std::string between(const std::string& s, std::size_t from,
                    const std::string& start, const std::string& end) {
  const std::size_t a = s.find(start, from) + start.size();
  return s.substr(a, s.find(end, a) - a);
}

TEST(CensusPicture, BarsGiveEveryCountItsShareOnALogScale) {
  const std::string csv = example("census-30.csv");
  const Rows rows = rows_of(csv);
  const std::string svg = fp::dessiner(read(csv));

  std::uint64_t total = 0;
  double sum = 0;
  // Here fc is the pair of size and count, not a namespace, so fc.second weighs each row by its
  // count.
  for (const auto& [fc, n] : rows) {
    total += n;
    sum += static_cast<double>(fc.second) * static_cast<double>(n);
  }
  EXPECT_EQ(total, std::uint64_t{1} << 31);
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.6f", sum / static_cast<double>(total));
  const std::string heading =
      between(svg, svg.find("<text id=\"counted\""), ">", "</text>");
  EXPECT_EQ(heading, "all 2,147,483,648 populations: mean " +
                         std::string(mean) + ", median 13");

  const Scale s = scale_drawn(svg);
  EXPECT_EQ(s.decades, 10);  // 2^31 is above 10^9
  // Taken from the drawing itself, so the test does not fix the picture's size, only its
  // proportions.
  const double per_decade = (s.bottom - s.top) / 10.0;
  const std::size_t bars = svg.find("<g id=\"bars\"");
  const std::size_t end = svg.find("</g>", bars);
  int count = 0, last_x = -1;
  // Stops at the end of the bars' group. When no rectangle is left, find gives npos, which is past
  // end as well.
  for (std::size_t at = svg.find("<rect ", bars); at < end;
       at = svg.find("<rect ", at + 1), count++) {
    int x, y, w, h, c;
    char n[32], of[32];
    // Reads a bar and its title in one go, so the number shown and the height drawn are known to
    // belong together. The width 31 leaves room for the final zero in n and of.
    ASSERT_EQ(std::sscanf(svg.c_str() + at,
                          "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\">"
                          "<title>count %d: %31[0-9,] of %31[0-9,]</title>",
                          &x, &y, &w, &h, &c, n, of),
              7)
        << svg.substr(at, 120);
    // Bars come in order of count from 0, with none left out.
    EXPECT_EQ(c, count);
    EXPECT_GT(x, last_x);
    last_x = x;
    const std::uint64_t populations = rows.at({30, c});
    // The title groups digits with commas, and stoull would stop at the first one.
    std::string plain = n;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    EXPECT_EQ(std::stoull(plain), populations) << c;
    EXPECT_EQ(std::string(of), "2,147,483,648");
    // Every bar stands on the bottom line of the scale.
    EXPECT_EQ(y + h, s.bottom);
    const double expected =
        per_decade * (10 + std::log10(static_cast<double>(populations) /
                                      static_cast<double>(total)));
    // One pixel rather than a half, which leaves some slack beyond the rounding of the height.
    EXPECT_LE(std::fabs(h - expected), 1.0) << "count " << c;
  }
  EXPECT_EQ(count, 31);  // every count has populations
  EXPECT_EQ(svg.find("id=\"none\""), std::string::npos);
}

TEST(CensusPicture, ACountWithoutPopulationsHasNoBar) {
  // The mean is (2 x 99 + 3 x 1) / 1000 = 0.201, and 900 of the 1,000 populations sit at count 0,
  // which makes the median 0.
  const std::string svg = fp::dessiner(
      read("favourites,count,populations\n3,0,900\n3,1,0\n3,2,99\n3,3,1\n"));
  EXPECT_EQ(between(svg, svg.find("<text id=\"counted\""), ">", "</text>"),
            "1,000 populations: mean 0.201000, median 0");
  const Scale s = scale_drawn(svg);
  EXPECT_EQ(s.decades, 4);
  // Three heights for four counts: count 1 has no populations and must not even get the one-pixel
  // bar.
  std::vector<int> heights;
  for (std::size_t at = svg.find("<rect x=", svg.find("<g id=\"bars\""));
       at < svg.find("</g>", svg.find("<g id=\"bars\""));
       at = svg.find("<rect x=", at + 1))
    heights.push_back(std::stoi(between(svg, at, "height=\"", "\"")));
  // Pixels per decade. 1,000 has four digits, so the full height is 4 d and a share of 10^-3 is
  // left with exactly d.
  const int d = (s.bottom - s.top) / 4;
  // 900 of 1000 is 10^-0.046, 99 is 10^-1.004, 1 is 10^-3.
  EXPECT_EQ(heights,
            (std::vector<int>{
                d * 4 - static_cast<int>(std::lround(d * 0.0457575)),
                d * 3 - static_cast<int>(std::lround(d * 0.0043648)), d}));
  // The path for empty counts has to hold at least one move; what the mark looks like is left
  // open.
  EXPECT_EQ(
      between(svg, svg.find("<path id=\"none\""), " d=\"", "\"").rfind('M', 0),
      0u);
}

TEST(CensusPicture, TheHeadingSaysHowManyPopulationsWereCounted) {
  // All populations sit at count 0 of size 1, so mean and median stay 0 and only the opening words
  // vary. The edges are the singular at 1, and 2^31, where "all" begins: one less is still a plain
  // number.
  const struct {
    std::string populations, counted;
  } cases[] = {
      {"1", "1 population"},
      {"1000", "1,000 populations"},
      {"2147483647", "2,147,483,647 populations"},
      {"2147483648", "all 2,147,483,648 populations"},
      {"4294967296", "all 2,147,483,648 populations, each counted twice"}};
  for (const auto& c : cases) {
    const std::string svg = fp::dessiner(read(
        "favourites,count,populations\n1,0," + c.populations + "\n1,1,0\n"));
    EXPECT_EQ(between(svg, svg.find("<text id=\"counted\""), ">", "</text>"),
              c.counted + ": mean 0.000000, median 0");
  }
}

// The heat map's cells: (size, count) -> decade, from the frame and the
// paths; a cell outside every shade path is not drawn.
std::map<std::pair<int, int>, int> cells_drawn(const std::string& svg,
                                               const std::vector<int>& sizes,
                                               int rows) {
  const std::size_t frame = svg.find("<rect id=\"frame\"");
  const int x0 = std::stoi(between(svg, frame, "x=\"", "\""));
  const int y0 = std::stoi(between(svg, frame, "y=\"", "\""));
  // The size of a cell follows from the frame: its width over the number of columns, and its
  // height over rows, which is the largest size plus one for count 0.
  const int w = std::stoi(between(svg, frame, "width=\"", "\"")) /
                static_cast<int>(sizes.size());
  const int h = std::stoi(between(svg, frame, "height=\"", "\"")) / rows;
  std::map<std::pair<int, int>, int> cells;
  for (std::size_t at = svg.find("<path class=\"shade-");
       at != std::string::npos; at = svg.find("<path class=\"shade-", at + 1)) {
    // One path per decade, its number taken from the class name, with all cells of that shade as
    // separate rectangles in it.
    const int decade = std::stoi(between(svg, at, "shade-", "\""));
    const std::string d = between(svg, at, " d=\"", "\"");
    int x, y, cw, ch, back, used;
    // A rectangle goes right, down and back left, then closes. The minus sign is part of the
    // pattern, so back is read as a positive width and compared with w.
    for (const char* p = d.c_str();
         std::sscanf(p, "M%d %dh%dv%dh-%dz%n", &x, &y, &cw, &ch, &back,
                     &used) == 5;
         p += used) {
      EXPECT_TRUE(cw == w && ch == h && back == w) << d.substr(0, 40);
      // Both remainders have to be 0: a cell starts on the grid that the frame sets out.
      EXPECT_EQ((x - x0) % w + (y - y0) % h, 0);
      const int size = sizes.at((x - x0) / w);
      // y grows downwards but counts grow upwards: with 101 rows, the top row is count 100 and the
      // bottom row is count 0.
      const int count = rows - 1 - (y - y0) / h;
      // A cell found in two paths would carry two shades, and the later one would hide the first
      // in the map.
      EXPECT_EQ(cells.count({size, count}), 0u) << "cell drawn twice";
      cells[{size, count}] = decade;
    }
  }
  return cells;
}

TEST(CensusPicture, TheHeatMapShadesEveryCellByItsDecade) {
  const std::string csv = example("census-all.csv");
  const Rows rows = rows_of(csv);
  const std::string svg = fp::dessiner(read(csv));
  std::vector<int> sizes;
  for (int f = 1; f <= 100; f++) sizes.push_back(f);
  const auto cells = cells_drawn(svg, sizes, 101);

  EXPECT_EQ(between(svg, svg.find("<text id=\"counted\""), ">", "</text>"),
            "all 2,147,483,648 populations");
  // No share of 2^31 other than the whole is an exact power of ten, since 2^31 has no factor 5. So
  // floor needs no exceptions here, unlike in the test of decennie against 3000.
  const double total = std::ldexp(1.0, 31);
  std::size_t shaded = 0;
  for (const auto& [fc, n] : rows) {
    const auto it = cells.find(fc);
    if (n == 0) {
      // A cell without populations is left undrawn; it must not take the palest shade.
      EXPECT_EQ(it, cells.end()) << fc.first << "," << fc.second;
      continue;
    }
    shaded++;
    // Has to be an ASSERT, because the next check reads through the iterator.
    ASSERT_NE(it, cells.end()) << fc.first << "," << fc.second;
    EXPECT_EQ(it->second, static_cast<int>(std::floor(
                              -std::log10(static_cast<double>(n) / total))))
        << fc.first << "," << fc.second;
  }
  // The loop only looks up cells that the CSV names. Equal numbers also rule out extra cells, such
  // as one at a count above its size.
  EXPECT_EQ(cells.size(), shaded);

  // The mean's line passes through each column's mean count.
  const std::size_t frame = svg.find("<rect id=\"frame\"");
  const int bottom = std::stoi(between(svg, frame, "y=\"", "\"")) +
                     std::stoi(between(svg, frame, "height=\"", "\""));
  const int h = std::stoi(between(svg, frame, "height=\"", "\"")) / 101;
  const std::string d =
      between(svg, svg.find("<path id=\"mean\""), " d=\"", "\"");
  int x, y, used, f = 1;
  // %*c skips the command letter, move or line, without storing or counting it, so a full point
  // gives 2.
  for (const char* p = d.c_str();
       std::sscanf(p, "%*c%d %d%n", &x, &y, &used) == 2; p += used, f++) {
    double sum = 0;
    for (int c = 0; c <= f; c++)
      sum += static_cast<double>(c) * static_cast<double>(rows.at({f, c}));
    // The half puts the line at the middle of a row: a mean of 0 lies half a cell above the
    // bottom, and a mean of 13.2 lies 13.7 cells up. One pixel is allowed for rounding.
    EXPECT_LE(std::fabs((bottom - y) - (sum / total + 0.5) * h), 1.0) << f;
  }
  // f starts at 1 and goes up once per point, so 101 means one point for each of the 100 columns.
  EXPECT_EQ(f, 101);
}

TEST(CensusPicture, ColumnsAreTheSizesTheCensusHolds) {
  // Sizes 1 and 3 over 4 populations: columns 1 and 3, four rows.
  const std::string svg = fp::dessiner(
      read("favourites,count,populations\n1,0,3\n1,1,1\n3,0,0\n3,1,2\n3,2,0\n"
           "3,3,2\n"));
  // The two columns stand side by side although size 2 is missing, and size 3, the largest, sets
  // the four rows for both.
  const auto cells = cells_drawn(svg, {1, 3}, 4);
  // 3 of 4 and 2 of 4 are in decade 0, 1 of 4 too.
  const std::map<std::pair<int, int>, int> expected = {
      {{1, 0}, 0}, {{1, 1}, 0}, {{3, 1}, 0}, {{3, 3}, 0}};
  EXPECT_EQ(cells, expected);
  EXPECT_NE(svg.find("<title>A census of favoris: 2 table sizes from 1 to 3, "
                     "4 populations</title>"),
            std::string::npos);
}

TEST(CensusPicture, OneCensusOneDrawingWhateverItsLineEnds) {
  for (const char* name : {"census-30", "census-all"}) {
    const std::string csv = example(std::string(name) + ".csv");
    const std::string svg = fp::dessiner(read(csv));
    // Compared inside EXPECT_TRUE, so that a difference does not print two whole drawings.
    EXPECT_TRUE(fp::dessiner(read(favoris_test::with_crlf(csv))) == svg);
    // Byte for byte: a change to how the picture is drawn needs the committed SVGs drawn again.
    EXPECT_TRUE(example(std::string(name) + ".svg") == svg)
        << "examples/" << name << ".svg is not what favoris-plot draws from "
        << "examples/" << name << ".csv";
  }
}

// The README's results are the committed census: its table row for row,
// each share worked out here, and its mean.
TEST(CensusPicture, TheReadmeShowsTheCommittedCensus) {
  const std::string readme =
      favoris_test::read_file(favoris_test::example_path("../README.md"), true);
  const std::size_t start = readme.find("## What the census finds");
  ASSERT_NE(start, std::string::npos);
  // The section ends at the next heading of the same level. If it is the last one, find gives npos
  // and the length is still large enough to take everything to the end.
  const std::string section =
      readme.substr(start, readme.find("\n## ", start + 1) - start);
  const Rows rows = rows_of(example("census-30.csv"));
  const double total = std::ldexp(1.0, 31);
  double sum = 0;
  // Starting from the rule under the table's header keeps the header row itself out of the scan.
  std::size_t at = section.find("|---:|");
  ASSERT_NE(at, std::string::npos);
  int count = 0;
  // Any later line of the section that opens with a bar and a space is taken for a row, so a
  // second table there would fail the scan or the count.
  for (at = section.find("\n| ", at); at != std::string::npos;
       at = section.find("\n| ", at + 1), count++) {
    int c = -1;
    char n[32], share[32];
    ASSERT_EQ(std::sscanf(section.c_str() + at, "\n| %d | %31[0-9,] | %31s |",
                          &c, n, share),
              3);
    // Rows must be in order from count 0, one for each count.
    EXPECT_EQ(c, count);
    std::string plain = n;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    const std::uint64_t populations = rows.at({30, c});
    EXPECT_EQ(std::stoull(plain), populations) << "count " << c;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.4f%%",
                  100.0 * static_cast<double>(populations) / total);
    // A share too small for four decimals is shown as a bound and not as zero: 1,000 of 2^31 is
    // about 0.00005%, which rounds down to 0.0000%.
    EXPECT_EQ(std::string(share),
              std::string(expected) == "0.0000%" ? "<0.0001%" : expected)
        << "count " << c;
    sum += static_cast<double>(c) * static_cast<double>(populations);
  }
  // Size 30 has the counts 0 to 30.
  EXPECT_EQ(count, 31);
  char mean[64];
  // The mean is worked out from the rows, while the median is a fixed 13, as in the heading of the
  // bars. The sentence has to stand in the README on one line, since a line break inside it would
  // defeat the search.
  std::snprintf(mean, sizeof mean, "The mean count is %.6f and the median 13",
                sum / total);
  EXPECT_NE(section.find(mean), std::string::npos) << mean;
}

}  // namespace
