// Several table sizes: a column a size, a row a count, a cell shaded by
// the decade of its share; cells above a column's size cannot hold anyone.
#include <algorithm>
#include <vector>

#include "plot/census_svg_parts.h"
#include "plot/dessin.h"
#include "plot/echelle.h"
#include "plot/palette.h"

namespace favoris_plot {

namespace fcm = favoris_commun;

namespace {

static_assert(sizeof VIRIDIS / sizeof VIRIDIS[0] == 10,
              "a shade for each decade of a census of up to 2^32");

// Where everything of the map goes, worked out before anything is drawn.
struct Carte {
  int colonnes;      // table sizes
  int lignes;        // counts, 0 to the largest size
  int dec;           // decades of share
  int cl, ch;        // a cell's width and height
  int gx, gy;        // the map's top left corner
  int bas;           // the map's bottom
  int lx;            // the legend's left edge
  int case_legende;  // the height of a decade in the legend
  int largeur, hauteur;
  int milieu(int i) const { return gx + i * cl + cl / 2; }  // column i
  int y_compte(int c) const { return bas - (c + 1) * ch; }  // row c's top
};

Carte disposer_carte(const Recensement& r) {
  Carte g{};
  g.colonnes = static_cast<int>(r.tailles.size());
  g.lignes = *std::max_element(r.tailles.begin(), r.tailles.end()) + 1;
  g.dec = decennies(r.total);
  g.cl = std::clamp(700 / g.colonnes, 6, 48);
  g.ch = std::clamp(500 / g.lignes, 5, 40);
  g.gx = 80;
  // Below the heading's lines: the model's and a sample's, when there.
  g.gy = 110 + (r.provenance ? 20 : 0) +
         (r.provenance && r.provenance->echantillon > 0 ? 20 : 0);
  g.bas = g.gy + g.ch * g.lignes;
  g.lx = g.gx + g.cl * g.colonnes + 40;
  g.case_legende = 18;
  g.largeur = std::max(r.provenance ? LARGEUR_MODELE : 760, g.lx + 230);
  g.hauteur =
      std::max(g.bas + 70, g.gy + 24 + (g.dec + 4) * g.case_legende + 50);
  return g;
}

// What a column stands for: a table size, or in a sweep a switch's value.
struct Colonnes {
  std::string quoi;      // all of them, "8 table sizes from 1 to 8"
  std::string axe;       // the axis's title
  std::string premiere;  // the first and the last, "at 1 favourite"
  std::string derniere;
};

Colonnes colonnes_de(const Recensement& r) {
  if (r.balaye.empty()) {
    const int a = r.tailles.front(), b = r.tailles.back();
    return {std::to_string(r.tailles.size()) + " table sizes from " +
                std::to_string(a) + " to " + std::to_string(b),
            "table size (favourites)", "at " + fcm::favoris_de(a),
            "at " + fcm::favoris_de(b)};
  }
  const std::string& s = r.balaye;
  const std::string a = std::to_string(r.valeurs.front());
  const std::string b = std::to_string(r.valeurs.back());
  const std::string f =
      r.tailles.front() == r.tailles.back()
          ? "tables of " + fcm::favoris_de(r.tailles.front())
          : "tables of up to " + fcm::favoris_de(*std::max_element(
                                     r.tailles.begin(), r.tailles.end()));
  return {s + " " + fcm::etendue(r.valeurs) + ", " + f,
          fcm::INTERRUPTEURS[fcm::quel(s)].axe, "at " + s + " " + a,
          "at " + s + " " + b};
}

Entete entete_carte(const Recensement& r,
                    const std::vector<std::uint64_t>& moyennes) {
  const Colonnes c = colonnes_de(r);
  const std::string par =
      r.balaye.empty() ? "table size" : "value of " + r.balaye;
  return {c.quoi, "",
          "For each " + par +
              ", how many of individual 0's favourites list it back, shaded "
              "by the share of populations",
          "A heat map of the count, how many of individual 0's favourites "
          "list it back, by " +
              par + ": a column for each of the " + c.quoi +
              ", a row for each count from 0 up. Each cell is shaded "
              "by the decade of its share of " +
              populations(r.total) + ", from 1 down to " +
              puissance(decennies(r.total)) +
              "; cells above a column's size cannot hold a population. The "
              "line is the mean count, " +
              fcm::avec_decimales(moyennes.front(), 6) + " " + c.premiere +
              " and " + fcm::avec_decimales(moyennes.back(), 6) + " " +
              c.derniere + "."};
}

// The cells, one path for the counts a size can hold and one a decade,
// and the mean drawn twice: a light edge under a dark line, which shows on
// every shade.
void cases(const Recensement& r, const Carte& g,
           const std::vector<std::uint64_t>& moyennes, std::string* svg) {
  std::string possibles;
  std::vector<std::string> teintes(static_cast<std::size_t>(g.dec));
  for (int i = 0; i < g.colonnes; i++) {
    const int f = r.tailles[i];
    const fcm::Distribution& d = r.distributions[i];
    const int x = g.gx + i * g.cl;
    cellule(&possibles, x, g.y_compte(f), g.cl, (f + 1) * g.ch);
    for (int c = 0; c <= f; c++)
      if (d[c] != 0)
        cellule(&teintes[decennie(d[c], r.total)], x, g.y_compte(c), g.cl,
                g.ch);
  }
  ecrire(svg,
         "<g id=\"map\">\n<rect id=\"frame\" x=\"%d\" y=\"%d\" width=\"%d\" "
         "height=\"%d\" fill=\"" FAVORIS_IMPOSSIBLE "\"/>\n",
         g.gx, g.gy, g.cl * g.colonnes, g.ch * g.lignes);
  ecrire(svg, "<path id=\"possible\" fill=\"" FAVORIS_BLANC "\" d=\"%s\"/>\n",
         possibles.c_str());
  for (int k = 0; k < g.dec; k++)
    if (!teintes[k].empty())
      ecrire(svg, "<path class=\"shade-%d\" fill=\"%s\" d=\"%s\"/>\n", k,
             VIRIDIS[k], teintes[k].c_str());
  std::string moyenne;
  for (int i = 0; i < g.colonnes; i++)
    ecrire(&moyenne, "%c%d %d", i == 0 ? 'M' : 'L', g.milieu(i),
           g.bas - pixel(moyennes[i], g.ch) - g.ch / 2);
  ecrire(svg,
         "<path fill=\"none\" stroke=\"" FAVORIS_BLANC
         "\" stroke-width=\"4\" d=\"%s\"/>\n<path id=\"mean\" fill=\"none\" "
         "stroke=\"" FAVORIS_NOIR "\" stroke-width=\"2\" d=\"%s\"/>\n</g>\n",
         moyenne.c_str(), moyenne.c_str());
}

// Sizes under the columns, counts beside the rows.
void axes(const Recensement& r, const Carte& g, std::string* svg) {
  ecrire(svg, "<g id=\"axes\" font-size=\"11\" fill=\"" FAVORIS_GRIS "\">\n");
  // Each column's size, or in a sweep its switch's value.
  const std::vector<int>& etiquettes = r.balaye.empty() ? r.tailles : r.valeurs;
  const int tous_x = pas_etiquettes(g.cl, 24);
  for (int i = 0; i < g.colonnes; i++)
    if (g.colonnes <= 24 / g.cl + 1 || etiquettes[i] % tous_x == 0 || i == 0)
      ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
             g.milieu(i), g.bas + 16, etiquettes[i]);
  const int tous_y = pas_etiquettes(g.ch, 14);
  for (int c = 0; c < g.lignes; c += tous_y)
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d</text>\n",
           g.gx - 6, g.y_compte(c) + g.ch / 2 + 4, c);
  ecrire(svg,
         "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"13\">"
         "%s</text>\n"
         "<text transform=\"translate(%d %d) rotate(-90)\" "
         "text-anchor=\"middle\" font-size=\"13\">count</text>\n</g>\n",
         g.gx + g.cl * g.colonnes / 2, g.bas + 40, colonnes_de(r).axe.c_str(),
         g.gx - 40, (g.gy + g.bas) / 2);
}

// The decades as a scale, then the other marks.
void legende_carte(const Carte& g, std::string* svg) {
  const int x = g.lx, mots = g.lx + 24, y0 = g.gy + 24;
  ecrire(svg,
         "<g id=\"legend\" font-size=\"12\">\n<title>Legend</title>\n"
         "<text x=\"%d\" y=\"%d\">share of populations</text>\n",
         x, g.gy + 12);
  for (int k = 0; k < g.dec; k++)
    ecrire(svg,
           "<rect x=\"%d\" y=\"%d\" width=\"18\" height=\"%d\" fill=\"%s\"/>\n",
           x, y0 + k * g.case_legende, g.case_legende, VIRIDIS[k]);
  for (int k = 0; k <= g.dec; k++)
    ecrire(svg, "<text x=\"%d\" y=\"%d\">%s</text>\n", mots,
           y0 + k * g.case_legende + 4, puissance(k).c_str());
  const int y1 = y0 + g.dec * g.case_legende + 20;
  ecrire(svg,
         "<rect x=\"%d\" y=\"%d\" width=\"18\" height=\"14\" "
         "fill=\"" FAVORIS_BLANC "\" stroke=\"" FAVORIS_GRILLE
         "\"/>\n<text x=\"%d\" y=\"%d\">no population</text>\n",
         x, y1, mots, y1 + 12);
  ecrire(svg,
         "<rect x=\"%d\" y=\"%d\" width=\"18\" height=\"14\" "
         "fill=\"" FAVORIS_IMPOSSIBLE
         "\"/>\n<text x=\"%d\" y=\"%d\">above the table size</text>\n",
         x, y1 + 22, mots, y1 + 34);
  ecrire(svg,
         "<path d=\"M%d %dh18\" stroke=\"" FAVORIS_BLANC
         "\" stroke-width=\"4\"/>\n<path d=\"M%d %dh18\" stroke=\"" FAVORIS_NOIR
         "\" stroke-width=\"2\"/>\n<text x=\"%d\" y=\"%d\">mean count</text>\n"
         "</g>\n",
         x, y1 + 51, x, y1 + 51, mots, y1 + 56);
}

}  // namespace

std::string carte(const Recensement& r) {
  const Carte g = disposer_carte(r);
  std::vector<std::uint64_t> moyennes;
  moyennes.reserve(r.distributions.size());
  for (const fcm::Distribution& d : r.distributions)
    moyennes.push_back(fcm::moyenne_millioniemes(d));
  std::string svg;
  titre(r, entete_carte(r, moyennes), g.largeur, g.hauteur, &svg);
  cases(r, g, moyennes, &svg);
  axes(r, g, &svg);
  legende_carte(g, &svg);
  svg += "</svg>\n";
  return svg;
}

}  // namespace favoris_plot
