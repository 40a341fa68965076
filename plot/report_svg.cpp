/*
 * Turns a checked Rapport into the text of one SVG picture. dessiner first computes a Geometrie,
 * which fixes every panel's place, and sorted lists of who lists whom, which make the test for a
 * mutual choice a binary search. It then appends the title, grid, bars and legend to a single
 * string; SVG paints in document order, so backgrounds come before what lies on them. The grid and
 * the legend share teintes, teinte and couleur, and premiere_position inverts teinte, so the
 * ranges in the legend match the cells.
 */
#include "plot/report_svg.h"

#include <algorithm>
#include <vector>

#include "commun/distribution.h"
#include "plot/dessin.h"
#include "plot/palette.h"

namespace favoris_plot {

// With fewer favourites than NB_TEINTES_MAX, each position has a shade of its own.
int teintes(int favoris) { return std::min(favoris, NB_TEINTES_MAX); }

// Integer division cuts the positions into nearly equal runs. With 7 favourites and 5 shades,
// positions 0 to 6 get shades 0, 0, 1, 2, 2, 3, 4. favoris must not be 0.
int teinte(int position, int favoris) {
  return position * teintes(favoris) / favoris;
}

namespace {

// couleur() takes NB_TEINTES_MAX as the length of both arrays, so a change to either palette has
// to change the constant too.
static_assert(sizeof BLEUS / sizeof BLEUS[0] == NB_TEINTES_MAX &&
                  sizeof ORANGES / sizeof ORANGES[0] == NB_TEINTES_MAX,
              "a colour for each shade");

// The colour of shade t of nt: with fewer than five shades, the darkest.
// (Not as (mutuel ? ORANGES : BLEUS)[i]: g++ 12 with -fsanitize=undefined
// takes the last element of the second array for every i.)
const char* couleur(bool mutuel, int t, int nt) {
  // Shifts to the dark end: with nt = 3, shades 0, 1 and 2 take colours 2, 3 and 4.
  const int i = NB_TEINTES_MAX - nt + t;
  if (mutuel) return ORANGES[i];
  return BLEUS[i];
}

// The shade of the lowest and of the best position of each shade.
int premiere_position(int t, int favoris) {
  // The inverse of teinte: the division rounds up to the first position whose shade is t. With 7
  // favourites, t = 1 gives (7 + 4) / 5 = 2. t = teintes(favoris) gives favoris itself, so the
  // legend can take the next shade's start minus one as the end of the last shade.
  return (t * favoris + teintes(favoris) - 1) / teintes(favoris);
}

// All lengths are whole SVG units. The drawing functions read these values and never change them.
struct Geometrie {
  int n, k;       // individuals, favourites
  int cellule;    // side of a cell
  int cote;       // side of the grid
  int gx, gy;     // grid's top left corner
  int pas;        // identifiers written every pas
  int bx;         // bars' left edge
  int rang;       // height of one bar's row
  int barre_max;  // length of a bar of score 1
  int bas;        // bottom of the taller panel
  int largeur, hauteur;
};

// Needs at least one individual and one favourite, since it divides by both; lire_rapport accepts
// no report without them.
Geometrie geometrie(const Rapport& r) {
  Geometrie g{};
  g.n = r.individus;
  g.k = r.favoris;
  // 100 individuals get cells of 5 and a side of 500. Above 500 the division gives 0, so cells
  // stay at 1 and the grid grows instead: 1000 individuals make a side of 1000.
  g.cellule = std::max(1, 500 / g.n);
  g.cote = g.cellule * g.n;
  g.gx = 70;
  g.gy = 124;
  // Rounds up to a step that gives at most ten labels: 100 individuals are numbered every 10, 101
  // every 20.
  g.pas = 10 * ((g.n + 99) / 100);
  g.bx = g.gx + g.cote + 70;
  // With more favourites than units in the grid's side, rows stay at 1 and the bars become the
  // taller panel, which is why bas takes the larger of the two.
  g.rang = std::max(1, g.cote / g.k);
  g.barre_max = 320;
  g.bas = g.gy + std::max(g.cote, g.rang * g.k) + 30;
  // The 40 holds the identifiers left of the bars, as in barres(), and the 70 the score written
  // after a full-length bar.
  g.largeur = g.bx + 40 + g.barre_max + 70;
  g.hauteur = g.bas + 100;
  return g;
}

using Listes = std::vector<std::vector<int>>;

// Whom each individual lists, sorted, without repeats.
Listes listes_de(const Rapport& r) {
  // A report may repeat an identifier within a table. unique() drops only neighbours, so the sort
  // has to come first, and liste() needs it too.
  Listes l(r.individus);
  for (int a = 0; a < r.individus; a++) {
    for (const Entree& e : r.tables[a]) l[a].push_back(e.num);
    std::sort(l[a].begin(), l[a].end());
    l[a].erase(std::unique(l[a].begin(), l[a].end()), l[a].end());
  }
  return l;
}

// True if a lists b. Works only on the sorted lists that listes_de() returns.
bool liste(const Listes& listes, int a, int b) {
  return std::binary_search(listes[a].begin(), listes[a].end(), b);
}

// One path a shade and hue, one-way ones first: a cell takes the best
// position at which its column stands in its row's table.
std::vector<std::string> chemins_des_cellules(const Rapport& r,
                                              const Geometrie& g,
                                              const Listes& listes) {
  const int nt = teintes(g.k);
  // Entries 0 to nt - 1 are the one-way shades, nt to 2 * nt - 1 the mutual ones; grille() decodes
  // the index the same way.
  std::vector<std::string> chemins(static_cast<std::size_t>(2 * nt));
  std::vector<int> meilleure(g.n, -1);
  for (int a = 0; a < g.n; a++) {
    const Table& t = r.tables[a];
    // Positions rise, so the last write for a repeated identifier is its best one. For a table 4,
    // 9, 4, meilleure[4] ends as 2; position 0 is then skipped and the cell is drawn once.
    for (int p = 0; p < g.k; p++) meilleure[t[p].num] = p;
    for (int p = 0; p < g.k; p++) {
      const int b = t[p].num;
      if (meilleure[b] != p) continue;  // b stands higher in the table
      // An individual that lists itself counts as mutual, because the test then looks in its own
      // list.
      const int c = (liste(listes, b, a) ? nt : 0) + teinte(p, g.k);
      cellule(&chemins[c], g.gx + b * g.cellule, g.gy + a * g.cellule,
              g.cellule, g.cellule);
    }
    for (const Entree& e : t) meilleure[e.num] = -1;
  }
  return chemins;
}

// The grid's heading and its axes, numbered every g.pas individuals.
void axes_de_la_grille(const Geometrie& g, std::string* svg) {
  // Opens the grid's group and leaves it open; grille() writes the closing tag after the outlines.
  ecrire(svg,
         "<g id=\"grid\">\n<title>Who lists whom</title>\n"
         "<text x=\"%d\" y=\"62\" font-size=\"16\" font-weight=\"bold\">"
         "Who lists whom</text>\n",
         g.gx);
  ecrire(svg,
         "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">"
         "chosen b \xE2\x86\x92</text>\n",
         g.gx + g.cote / 2, g.gy - 24);
  ecrire(svg,
         "<text transform=\"translate(%d %d) rotate(-90)\" "
         "text-anchor=\"middle\">\xE2\x86\x90 chooser a</text>\n",
         g.gx - 36, g.gy + g.cote / 2);
  ecrire(svg, "<g font-size=\"11\" fill=\"" FAVORIS_GRIS "\">\n");
  for (int i = 0; i < g.n; i += g.pas) {
    // Labels are centred on the cell, not on its edge. The extra 4 below lowers the baseline so
    // that the digits sit level with the row.
    const int milieu = i * g.cellule + g.cellule / 2;
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
           g.gx + milieu, g.gy - 6, i);
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d</text>\n",
           g.gx - 6, g.gy + milieu + 4, i);
  }
  ecrire(svg, "</g>\n");
}

// Draws the background, then the cells, then individual 0's outlines, so that neither the
// background nor a cell covers the outlines.
void grille(const Rapport& r, const Geometrie& g, const Listes& listes,
            std::string* svg) {
  const int nt = teintes(g.k);
  const std::vector<std::string> chemins = chemins_des_cellules(r, g, listes);
  axes_de_la_grille(g, svg);
  ecrire(
      svg,
      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"" FAVORIS_BLANC
      "\" "
      "stroke=\"" FAVORIS_BORD "\"/>\n",
      g.gx, g.gy, g.cote, g.cote);
  for (int c = 0; c < 2 * nt; c++) {
    // A shade that no cell uses gets no path, for example every mutual one when no choice is
    // returned.
    if (chemins[c].empty()) continue;
    ecrire(svg, "<path class=\"%s shade-%d\" fill=\"%s\" d=\"",
           c < nt ? "one-way" : "mutual", c % nt, couleur(c >= nt, c % nt, nt));
    svg->append(chemins[c]);
    svg->append("\"/>\n");
  }
  // The first rectangle is row 0, whom individual 0 chooses; the second is column 0, who chooses
  // it. The last two tags close this group and the grid's.
  ecrire(svg,
         "<g id=\"individual-0\" fill=\"none\" stroke=\"" FAVORIS_NOIR
         "\" "
         "stroke-width=\"2\">\n"
         "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n"
         "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n</g>\n</g>\n",
         g.gx, g.gy, g.cote, g.cellule, g.gx, g.gy, g.cellule, g.cote);
}

// The heading prints the report's own count, which lire_rapport has compared with the tables, so
// it agrees with the number of orange bars.
void barres(const Rapport& r, const Geometrie& g, const Listes& listes,
            std::string* svg) {
  ecrire(svg,
         "<g id=\"individual-0-favourites\">\n"
         "<title>Individual 0's favourites</title>\n"
         "<text x=\"%d\" y=\"62\" font-size=\"16\" font-weight=\"bold\">"
         "Individual 0</text>\n"
         "<text id=\"count\" x=\"%d\" y=\"82\" font-size=\"14\" "
         "font-weight=\"bold\">%d of %d favourite%s list%s individual 0 back"
         "</text>\n",
         g.bx, g.bx, r.compte, g.k, g.k == 1 ? "" : "s",
         r.compte == 1 ? "s" : "");
  ecrire(svg,
         "<text x=\"%d\" y=\"%d\" fill=\"" FAVORIS_GRIS
         "\">its favourites from "
         "best (top) to lowest, by score</text>\n",
         g.bx, g.gy - 24);
  const int x0 = g.bx + 40;
  // A bar fills three quarters of its row and is centred in it: a row of 33 gives a bar of 24, set
  // 4 down.
  const int hauteur = std::max(1, g.rang * 3 / 4);
  // In rows lower than 8 the labels would run into each other, so only the bars are drawn.
  const bool etiquettes = g.rang >= 8;
  for (int i = 0; i < g.k; i++) {
    // Tables run from lowest to best, so they are read backwards to put the best on top.
    const Entree& e = r.tables[0][g.k - 1 - i];
    const bool retour = liste(listes, e.num, 0);
    const int y = g.gy + i * g.rang;
    // Rounded down to a whole unit: 814112 * 320 / 1000000 gives 260.
    const int longueur = static_cast<int>(static_cast<long long>(e.score) *
                                          g.barre_max / favoris_commun::UN);
    ecrire(svg,
           "<rect class=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" "
           "fill=\"%s\"/>\n",
           retour ? "lists-back" : "does-not", x0, y + (g.rang - hauteur) / 2,
           longueur, hauteur,
           retour ? FAVORIS_ORANGE_BARRE : FAVORIS_BLEU_BARRE);
    if (!etiquettes) continue;
    const int base = y + g.rang / 2 + 4;
    ecrire(svg,
           "<text x=\"%d\" y=\"%d\" text-anchor=\"end\" font-size=\"11\">%d"
           "</text>\n",
           x0 - 6, base, e.num);
    ecrire(
        svg,
        "<text x=\"%d\" y=\"%d\" font-size=\"10\" fill=\"" FAVORIS_GRIS
        "\">%s"
        "</text>\n",
        x0 + longueur + 4, base,
        favoris_commun::avec_decimales(static_cast<std::uint64_t>(e.score), 6)
            .c_str());
  }
  const int y_axe = g.gy + g.k * g.rang;
  // One stroke draws both axes, down the left side and then along the bottom. The final tags close
  // the labels' group and the panel's.
  ecrire(
      svg,
      "<path d=\"M%d %dV%dH%d\" fill=\"none\" stroke=\"" FAVORIS_GRIS
      "\"/>\n"
      "<g font-size=\"11\" fill=\"" FAVORIS_GRIS
      "\" text-anchor=\"middle\">\n"
      "<text x=\"%d\" y=\"%d\">0</text>\n<text x=\"%d\" y=\"%d\">0.5</text>\n"
      "<text x=\"%d\" y=\"%d\">1</text>\n</g>\n</g>\n",
      x0, g.gy, y_axe, x0 + g.barre_max, x0, y_axe + 14, x0 + g.barre_max / 2,
      y_axe + 14, x0 + g.barre_max, y_axe + 14);
}

// Row 0 shows the one-way colours and row 1 the mutual ones, with the same position ranges in
// both.
void legende(const Geometrie& g, std::string* svg) {
  const int nt = teintes(g.k);
  ecrire(svg, "<g id=\"legend\" font-size=\"12\">\n<title>Legend</title>\n");
  const int colonne = g.gx + 180;
  const int largeur = 76;
  for (int ligne = 0; ligne < 2; ligne++) {
    const int y = g.bas + ligne * 22;
    ecrire(svg, "<text x=\"%d\" y=\"%d\">%s</text>\n", g.gx, y + 12,
           ligne == 0 ? "a lists b, at position:" : "a and b list each other:");
    for (int t = 0; t < nt; t++) {
      const int x = colonne + t * largeur;
      ecrire(svg,
             "<rect x=\"%d\" y=\"%d\" width=\"14\" height=\"14\" "
             "fill=\"%s\"/>\n",
             x, y, couleur(ligne == 1, t, nt));
      // With 10 favourites, shade 0 starts at 0 and shade 1 at 2, so the first label is 0 to 1. A
      // shade that covers one position shows a single number.
      const int bas = premiere_position(t, g.k);
      const int haut = premiere_position(t + 1, g.k) - 1;
      if (bas == haut)
        ecrire(svg, "<text x=\"%d\" y=\"%d\">%d</text>\n", x + 18, y + 12, bas);
      else
        ecrire(svg, "<text x=\"%d\" y=\"%d\">%d\xE2\x80\x93%d</text>\n", x + 18,
               y + 12, bas, haut);
    }
  }
  const int y = g.bas + 44;
  ecrire(svg,
         "<rect x=\"%d\" y=\"%d\" width=\"14\" height=\"14\" fill=\"none\" "
         "stroke=\"" FAVORIS_NOIR
         "\" stroke-width=\"2\"/>\n"
         "<text x=\"%d\" y=\"%d\">individual 0's row and column; position %d "
         "is the best</text>\n",
         g.gx, y, g.gx + 18, y + 12, g.k - 1);
  // Starts at g.bx + 40, the bars' own left edge, so that this key stands under them.
  for (int i = 0; i < 2; i++) {
    const int yb = g.bas + i * 22;
    ecrire(svg,
           "<rect x=\"%d\" y=\"%d\" width=\"14\" height=\"14\" fill=\"%s\"/>\n"
           "<text x=\"%d\" y=\"%d\">%s</text>\n",
           g.bx + 40, yb, i == 0 ? FAVORIS_ORANGE_BARRE : FAVORIS_BLEU_BARRE,
           g.bx + 58, yb + 12,
           i == 0 ? "this favourite lists individual 0 back"
                  : "this favourite does not list individual 0");
  }
  ecrire(svg, "</g>\n");
}

}  // namespace

std::string dessiner(const Rapport& r) {
  const Geometrie g = geometrie(r);
  const Listes l = listes_de(r);
  // Counted from the lists without repeats, so remplies equals the number of cells drawn. A mutual
  // pair adds 2 to mutuelles, one for each of its cells.
  int remplies = 0, mutuelles = 0;
  for (int a = 0; a < g.n; a++) {
    for (const int b : l[a]) {
      remplies++;
      mutuelles += liste(l, b, a);
    }
  }
  std::string svg;
  // Only spares early reallocations; a longer picture still grows the string.
  svg.reserve(std::size_t{64} << 10);
  ouvrir(&svg, g.largeur, g.hauteur);
  ecrire(&svg,
         "<title>A run of favoris: who lists whom among %d individuals, and "
         "who lists individual 0 back</title>\n",
         g.n);
  ecrire(&svg,
         "<desc>A grid of %d rows, the choosers, by %d columns, the chosen: "
         "%d cells are filled, one for each individual that a row's table of "
         "%d favourites lists, and %d of them belong to pairs that list each "
         "other. Bars give individual 0's %d favourites by score, from best "
         "to lowest; %d of them list individual 0 back.</desc>\n",
         g.n, g.n, remplies, g.k, mutuelles, g.k, r.compte);
  ecrire(&svg,
         "<rect width=\"%d\" height=\"%d\" fill=\"" FAVORIS_BLANC
         "\"/>\n"
         "<text x=\"%d\" y=\"30\" font-size=\"20\" font-weight=\"bold\">"
         "A run of favoris: %d individuals, %d favourites each</text>\n",
         g.largeur, g.hauteur, g.gx - 50, g.n, g.k);
  // This order is also the order of the groups in the SVG; each call closes every group it opens.
  grille(r, g, l, &svg);
  barres(r, g, l, &svg);
  legende(g, &svg);
  svg += "</svg>\n";
  return svg;
}

}  // namespace favoris_plot
