// The census's bars and its headings, read back and checked against the
// CSV's rows, worked out here with floating point; the heat map's tests are
// plot_census_svg_map_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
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
// Declared in the unnamed namespace, so a plain read below finds this pointer before any read at
// global scope, such as the POSIX call.
const auto read = favoris_test::read_census;

// The decades across the bars' scale, in order: their top and bottom.
struct Scale {
  // Pixels grow downwards, so bottom is the larger number. A scale of n decades is drawn as n + 1
  // lines, which is why decades is the number of lines less one.
  int top, bottom, decades;
};
Scale scale_drawn(const std::string& svg) {
  const std::size_t at = svg.find("<path id=\"decades\"");
  // The space in the pattern matters: without it the search would stop inside id=", which also
  // ends in d=". The 4 skips the pattern itself, up to the first M.
  const std::string d = svg.substr(svg.find(" d=\"", at) + 4);
  std::vector<int> ys;
  int x, y, w, used;
  // %n stores how many characters were read and is not counted in the result, so 3 means a whole
  // piece matched and used leads to the next one. The closing quote ends the loop.
  for (const char* p = d.c_str();
       std::sscanf(p, "M%d %dh%d%n", &x, &y, &w, &used) == 3; p += used)
    ys.push_back(y);
  EXPECT_GE(ys.size(), 2u);
  return {ys.front(), ys.back(), static_cast<int>(ys.size()) - 1};
}

// Reads each bar back out of the SVG text, then checks its title against the CSV's row and its
// height against a logarithm taken here. The file has populations at all 31 counts, which the
// checks on order and number rely on.
TEST(PlotCensusSvg, BarsGiveEveryCountItsShareOnALogScale) {
  const std::string csv = example("census-30.csv");
  const Rows rows = rows_of(csv);
  const std::string svg = fp::dessiner(read(csv));

  std::uint64_t total = 0;
  double sum = 0;
  for (const auto& [fc, n] : rows) {
    total += n;
    sum += static_cast<double>(fc.second) * static_cast<double>(n);
  }
  // The shares below are divided by this sum, and the heading's word "all" holds at exactly 2^31,
  // so the total is checked first.
  EXPECT_EQ(total, std::uint64_t{1} << 31);
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.6f", sum / static_cast<double>(total));
  const std::string heading =
      between(svg, svg.find("<text id=\"counted\""), ">", "</text>");
  EXPECT_EQ(heading, "all 2,147,483,648 populations: mean " +
                         std::string(mean) + ", median 13");

  const Scale s = scale_drawn(svg);
  EXPECT_EQ(s.decades, 10);  // 2^31 is above 10^9
  const double per_decade = (s.bottom - s.top) / 10.0;
  const std::size_t bars = svg.find("<g id=\"bars\"");
  // The end of the group bounds the loop, so rectangles drawn after the bars are not taken for
  // bars. A search that finds nothing gives npos, the largest value, and stops the loop too.
  const std::size_t end = svg.find("</g>", bars);
  int count = 0, last_x = -1;
  for (std::size_t at = svg.find("<rect ", bars); at < end;
       at = svg.find("<rect ", at + 1), count++) {
    int x, y, w, h, c;
    char n[32], of[32];
    // The title is part of the format, so all seven fields must be there. The sets of digits and
    // commas stop at the space after each number, and 31 leaves room for the final zero.
    ASSERT_EQ(std::sscanf(svg.c_str() + at,
                          "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\">"
                          "<title>count %d: %31[0-9,] of %31[0-9,]</title>",
                          &x, &y, &w, &h, &c, n, of),
              7)
        << svg.substr(at, 120);
    // Bars must come in the order of their counts with none left out, so a count without a bar
    // would fail here, at the next bar.
    EXPECT_EQ(c, count);
    EXPECT_GT(x, last_x);
    last_x = x;
    const std::uint64_t populations = rows.at({30, c});
    std::string plain = n;
    // std::stoull stops at the first comma and would read 2,147 as 2, so the commas go first.
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    EXPECT_EQ(std::stoull(plain), populations) << c;
    EXPECT_EQ(std::string(of), "2,147,483,648");
    EXPECT_EQ(y + h, s.bottom);
    // A share of 1 is ten decades high and a share of 10^-10 has no height. One population of 2^31
    // has a logarithm of about -9.33, so its bar would be 0.67 of a decade high.
    const double expected =
        per_decade * (10 + std::log10(static_cast<double>(populations) /
                                      static_cast<double>(total)));
    // Heights in the drawing are whole pixels, hence the tolerance of one.
    EXPECT_LE(std::fabs(h - expected), 1.0) << "count " << c;
  }
  EXPECT_EQ(count, 31);  // every count has populations
  EXPECT_EQ(svg.find("id=\"none\""), std::string::npos);
}

// The mean is (99 * 2 + 1 * 3) / 1000 = 0.201, and the median is 0 because 900 of the 1,000
// populations are there. Count 1 has none and must get a mark in place of a bar.
TEST(PlotCensusSvg, ACountWithoutPopulationsHasNoBar) {
  const std::string svg = fp::dessiner(tally({3}, {{900, 0, 99, 1}}));
  EXPECT_EQ(between(svg, svg.find("<text id=\"counted\""), ">", "</text>"),
            "1,000 populations: mean 0.201000, median 0");
  const Scale s = scale_drawn(svg);
  // The total is 10^3, yet the scale has a fourth decade: the smallest share, 1 in 1,000, would
  // otherwise lie on the foot and its bar would have no height.
  EXPECT_EQ(s.decades, 4);
  std::vector<int> heights;
  for (std::size_t at = svg.find("<rect x=", svg.find("<g id=\"bars\""));
       at < svg.find("</g>", svg.find("<g id=\"bars\""));
       at = svg.find("<rect x=", at + 1))
    heights.push_back(std::stoi(between(svg, at, "height=\"", "\"")));
  // Were a decade 36 pixels, the heights would be 144 - 2 = 142, 108 - 0 = 108 and 36. The list
  // has three entries, so a bar for count 1 would fail the comparison as well.
  const int d = (s.bottom - s.top) / 4;
  // 900 of 1000 is 10^-0.046, 99 is 10^-1.004, 1 is 10^-3.
  EXPECT_EQ(heights,
            (std::vector<int>{
                d * 4 - static_cast<int>(std::lround(d * 0.0457575)),
                d * 3 - static_cast<int>(std::lround(d * 0.0043648)), d}));
  // With a start of 0, rfind matches at the first character or not at all: the path must open with
  // a move, so at least one mark is drawn.
  EXPECT_EQ(
      between(svg, svg.find("<path id=\"none\""), " d=\"", "\"").rfind('M', 0),
      0u);
}

TEST(PlotCensusSvg, TheHeadingSaysHowManyPopulationsWereCounted) {
  // The cases stand on both sides of each change of words: the singular at 1, "all" at 2^31 but
  // not at one less, and "each counted twice" at 2^32, which is 2 * 2^31.
  const struct {
    std::string populations, counted;
  } cases[] = {
      {"1", "1 population"},
      {"1000", "1,000 populations"},
      {"2147483647", "2,147,483,647 populations"},
      {"2147483648", "all 2,147,483,648 populations"},
      {"4294967296", "all 2,147,483,648 populations, each counted twice"}};
  for (const auto& c : cases) {
    // All populations are at count 0, so the mean and the median stay 0 whatever the total and the
    // words before them are what varies.
    const std::string svg =
        fp::dessiner(tally({1}, {{std::stoull(c.populations), 0}}));
    EXPECT_EQ(between(svg, svg.find("<text id=\"counted\""), ">", "</text>"),
              c.counted + ": mean 0.000000, median 0");
  }
}

// A census of the model with switches names the model under its heading;
// one of favoris's own model does not.
TEST(PlotCensusSvg, TheHeadingNamesTheModelWithSwitches) {
  // The rows under this header have no shares field between the seeds and the size; those of the
  // next test, whose header is made without "1.1", do.
  const std::string h =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
      "\n";
  // The populations at a size add up to the number of seeds: 4 + 6 for the ten of 0..9 here, and 1
  // at each of the two sizes for the single seed 5 below.
  const std::string one = fp::dessiner(
      read(h + "40,3,1,2,real,0..9,1,0,4\n40,3,1,2,real,0..9,1,1,6\n"));
  EXPECT_NE(one.find("<text id=\"model\" x=\"20\" y=\"98\" fill=\"#555555\">"
                     "The model: 40 individuals, 3 soft characteristics, 1 "
                     "hard value, 2 accepted drawn; the count without "
                     "placeholders; seeds 0..9</text>"),
            std::string::npos)
      << one;
  const std::string several = fp::dessiner(
      read(h + "2,1,2,1,printed,5..5,1,0,1\n2,1,2,1,printed,5..5,"
               "1,1,0\n2,1,2,1,printed,5..5,2,0,0\n2,1,2,1,"
               "printed,5..5,2,1,0\n2,1,2,1,printed,5..5,2,2,1\n"));
  EXPECT_NE(several.find(">The model: 2 individuals, 1 soft characteristic, 2 "
                         "hard values, 1 accepted drawn; the count printed; "
                         "seeds 5..5</text>"),
            std::string::npos);
  EXPECT_EQ(fp::dessiner(read(example("census-30.csv"))).find("id=\"model\""),
            std::string::npos);
}

// Runs of seeds or of shares, as a merge of many pieces holds them: two are
// written out, more said in a few words. The populations are the seeds
// the runs count: share i of 8 of 100 seeds holds 12 or 13 of them.
TEST(PlotCensusSvg, TheHeadingSaysManyRunsInAFewWords) {
  const std::string h =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs) + "\n";
  // Shares 1 and 3 of 4 hold 25 of the 100 seeds each, 50 in all. Shares 1, 3, 5 and 6 of 8 make
  // 49, three of 12 and one of 13, and form three runs because 5 and 6 are adjacent.
  const struct {
    std::string seeds, shares, populations, words;
  } cases[] = {
      {"0..9+20..29", "", "20", "; seeds 0..9+20..29</text>"},
      {"0..9+20..29+40..49", "", "30",
       "; 30 seeds in 3 runs from 0 to 49</text>"},
      {"0..99", "1+3/4", "50", "; seeds 0..99, shares 1+3/4</text>"},
      {"0..99", "1+3+5..6/8", "49",
       "; seeds 0..99, 4 shares of 8 in 3 runs from 1 to 6</text>"},
  };
  for (const auto& c : cases) {
    std::string row = "40,1,1,1,printed,";
    row += c.seeds;
    row += ",";
    row += c.shares;
    std::string csv = h;
    csv += row;
    csv += ",1,0,";
    csv += c.populations;
    csv += "\n";
    csv += row;
    csv += ",1,1,0\n";
    const std::string svg = fp::dessiner(read(csv));
    // The expected words end with the closing tag, so nothing may follow the runs in the heading.
    EXPECT_NE(svg.find(c.words), std::string::npos) << c.seeds << "\n" << svg;
  }
}

// A sample: every count's whisker spans its share's Wilson interval, here
// worked out again in floating point, on the bars' log scale; the heading
// says it is a sample.
TEST(PlotCensusSvg, ASamplesBarsCarryTheirIntervals) {
  // These must add up to n. The zeros at both ends try the interval of a count that the sample
  // never met.
  const std::vector<std::uint64_t> counts = {0, 1, 40, 959, 0};
  const std::uint64_t n = 1000;
  // The rows as the census writes them, its decimals too.
  favoris_commun::Provenance made_with;
  made_with.valeurs = {10, 2, 1, 1};
  made_with.mesure = favoris_commun::Mesure::reelle;
  made_with.graines = {{0, 99999}};
  made_with.echantillon = n;
  made_with.graine_echantillon = "3";
  const std::string csv =
      favoris_commun::en_tete(favoris_commun::Forme::echantillon) + "\n" +
      favoris_commun::rangees(favoris_commun::Forme::echantillon, made_with,
                              {4}, {counts});
  const std::string svg = fp::dessiner(read(csv));
  EXPECT_NE(svg.find(">A sample of 1,000 seeds drawn from 0..99999 with "
                     "sampling seed 3, with 95% intervals</text>"),
            std::string::npos);
  // The same counts as two shares of a sample of 2,000 say which.
  favoris_commun::Provenance shares = made_with;
  // Two of four shares of 2,000 are 1,000 seeds, so the same counts still add up.
  shares.echantillon = 2 * n;
  shares.parts = 4;
  shares.numeros = {{1, 1}, {3, 3}};
  EXPECT_NE(
      fp::dessiner(
          read(favoris_commun::en_tete(favoris_commun::Forme::echantillon) +
               "\n" +
               favoris_commun::rangees(favoris_commun::Forme::echantillon,
                                       shares, {4}, {counts})))
          .find("sampling seed 3, shares 1+3/4, with 95% intervals"),
      std::string::npos);
  const Scale sc = scale_drawn(svg);
  const double per_decade = (sc.bottom - sc.top) / double(sc.decades);
  // A share of 0 has no logarithm and is put at the foot, and a share below the lowest decade is
  // held there by the maximum.
  const auto y_of = [&](double share) {
    return share <= 0
               ? sc.bottom
               : sc.bottom - std::max(0.0, per_decade * (sc.decades +
                                                         std::log10(share)));
  };
  const std::string d =
      between(svg, svg.find("<path id=\"intervals\""), " d=\"", "\"");
  const char* p = d.c_str();
  for (std::size_t c = 0; c < counts.size(); c++) {
    const double k = static_cast<double>(counts[c]), m = double(n);
    // For 40 of 1,000, the centre is about 0.0418 and the half width 0.0122, so the whisker runs
    // from 0.0295 to 0.0540, not evenly about 0.04.
    const double z = 1.959964, q = k / m, w = 1 + z * z / m;
    const double centre = (q + z * z / (2 * m)) / w;
    const double half =
        z / w * std::sqrt(q * (1 - q) / m + z * z / (4 * m * m));
    int x, top, bottom, used;
    ASSERT_EQ(std::sscanf(p, "M%d %dV%d%n", &x, &top, &bottom, &used), 3) << p;
    p += used;
    EXPECT_NEAR(top, y_of(centre + half), 1.0) << "count " << c;
    // At a count of 0 the centre equals the half width, so the low end is exactly 0. It is given
    // outright, leaving no rounding residue to take a logarithm of.
    EXPECT_NEAR(bottom, y_of(counts[c] == 0 ? 0 : centre - half), 1.0)
        << "count " << c;
    // Its caps: at the top always, at the bottom when it ends above the
    // foot.
    int cx, cy, cw;
    ASSERT_EQ(std::sscanf(p, "M%d %dh%d%n", &cx, &cy, &cw, &used), 3);
    p += used;
    EXPECT_EQ(cy, top);
    if (bottom < sc.bottom) {
      ASSERT_EQ(std::sscanf(p, "M%d %dh%d%n", &cx, &cy, &cw, &used), 3);
      p += used;
      EXPECT_EQ(cy, bottom);
    }
  }
  // The whole path has been read, so there is no whisker or cap beyond those of the five counts.
  EXPECT_EQ(*p, '\0');
  EXPECT_EQ(fp::dessiner(read(example("census-30.csv"))).find("intervals"),
            std::string::npos);
}

TEST(PlotCensusSvg, OneCensusOneDrawingWhateverItsLineEnds) {
  for (const char* name : {"census-30", "census-all"}) {
    const std::string csv = example(std::string(name) + ".csv");
    const std::string svg = fp::dessiner(read(csv));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole pictures. A change to
    // the drawing needs the committed SVG files drawn again.
    EXPECT_TRUE(fp::dessiner(read(favoris_test::with_crlf(csv))) == svg);
    EXPECT_TRUE(example(std::string(name) + ".svg") == svg)
        << "examples/" << name << ".svg is not what favoris-plot draws from "
        << "examples/" << name << ".csv";
  }
}

// The census's guide shows the committed census: its table row for row,
// each share worked out here, and its mean.
TEST(PlotCensusSvg, TheGuideShowsTheCommittedCensus) {
  const std::string guide = favoris_test::read_file(
      favoris_test::example_path("../doc/census.md"), true);
  const std::size_t start = guide.find("## What the census finds");
  ASSERT_NE(start, std::string::npos);
  const std::string section =
      guide.substr(start, guide.find("\n## ", start + 1) - start);
  const Rows rows = rows_of(example("census-30.csv"));
  const double total = std::ldexp(1.0, 31);
  double sum = 0;
  // The search for rows starts at the line under the table's header, so the header is not read as
  // a row.
  std::size_t at = section.find("|---:|");
  ASSERT_NE(at, std::string::npos);
  int count = 0;
  for (at = section.find("\n| ", at); at != std::string::npos;
       at = section.find("\n| ", at + 1), count++) {
    int c = -1;
    char n[32], share[32];
    ASSERT_EQ(std::sscanf(section.c_str() + at, "\n| %d | %31[0-9,] | %31s |",
                          &c, n, share),
              3);
    EXPECT_EQ(c, count);
    std::string plain = n;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    const std::uint64_t populations = rows.at({30, c});
    EXPECT_EQ(std::stoull(plain), populations) << "count " << c;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.4f%%",
                  100.0 * static_cast<double>(populations) / total);
    // A share that rounds to 0.0000% is written <0.0001% in the guide, so that a count with a few
    // populations does not look empty.
    EXPECT_EQ(std::string(share),
              std::string(expected) == "0.0000%" ? "<0.0001%" : expected)
        << "count " << c;
    sum += static_cast<double>(c) * static_cast<double>(populations);
  }
  EXPECT_EQ(count, 31);
  char mean[64];
  std::snprintf(mean, sizeof mean, "The mean count is %.6f and the median 13",
                sum / total);
  EXPECT_NE(section.find(mean), std::string::npos) << mean;
}

}  // namespace
