// One table size: a bar for each count, its height the share on a log
// scale.
#include <algorithm>

#include "commun/intervalles.h"
#include "plot/census_svg_parts.h"
#include "plot/dessin.h"
#include "plot/echelle.h"
#include "plot/palette.h"

namespace favoris_plot {

namespace fcm = favoris_commun;

namespace {

// Where everything of the bars goes, worked out before anything is drawn.
struct Barres {
  int f;             // the table size: counts 0 to f
  int dec;           // decades of the scale
  int par_decennie;  // pixels a decade
  int pas;           // a count's slot
  int barre;         // a bar's width, centred in its slot
  bool nombres;      // whether the populations are written above each bar
  int x0;            // the scale's left edge
  int haut, bas;     // the scale's top, a share of 1, and its bottom
  bool intervalles;  // a sample's: a whisker over each bar
  // With the exact census beside a sample: a mark over each bar at the
  // count's exact share, the scale then reaching the lower of the two.
  const Recensement* exact;
  int releve;  // pixels a bar of the sample stands above its own scale's foot
  // A census under way over every seed of a range of tous populations: the
  // whiskers the bounds that those still undecided can move a share to.
  std::uint64_t tous;
  int legende;  // the top of the legend's first row
  int colonne;  // the left edge of the legend's second column
  int largeur, hauteur;
  int milieu(int c) const { return x0 + c * pas + pas / 2; }
};

// The legend's marks, each followed by a gap and its words.
constexpr int CARRE = 14, TRAIT = 28, ESPACE = 6;

Barres disposer_barres(const Recensement& r, const Recensement* exact,
                       std::uint64_t tous) {
  Barres g{};
  g.f = r.tailles[0];
  g.exact = exact;
  g.tous = tous;
  g.dec = decennies(r.total);
  if (exact) g.dec = std::max(g.dec, decennies(exact->total));
  if (tous) g.dec = std::max(g.dec, decennies(tous));
  g.par_decennie = 36;
  g.pas = std::max(6, 640 / (g.f + 1));
  g.barre = std::min(48, g.pas - std::max(1, g.pas / 5));
  g.nombres = g.pas >= 12;
  g.x0 = 100;
  g.haut = 190;
  g.bas = g.haut + g.dec * g.par_decennie;
  g.releve = (g.dec - decennies(r.total)) * g.par_decennie;
  g.intervalles = (r.provenance && r.provenance->echantillon > 0) || tous;
  g.legende = g.bas + 76;
  g.colonne = g.x0 + 360;
  g.largeur = std::max(r.provenance ? LARGEUR_MODELE : 760,
                       g.x0 + g.pas * (g.f + 1) + 40);
  g.hauteur = g.legende + (g.intervalles ? 81 : 60) + (exact ? 21 : 0);
  return g;
}

// The height of the exact share of count c, above the scale's foot; 0
// where no population has it.
int hauteur_exacte(const Barres& g, int c) {
  const fcm::Distribution& d = g.exact->distributions[0];
  if (d[c] == 0) return 0;
  return hauteur_log(d[c], g.exact->total, g.par_decennie) +
         (g.dec - decennies(g.exact->total)) * g.par_decennie;
}

// What the heading and the legend say of one size's distribution.
struct Resume {
  std::uint64_t moyenne;  // in millionths
  int mediane;
  int vides;  // counts that no population has
};

Resume resumer(const fcm::Distribution& d) {
  int vides = 0;
  for (const std::uint64_t n : d) vides += n == 0;
  return {fcm::moyenne_millioniemes(d), fcm::mediane(d), vides};
}

// Count c's whisker: a sample's 95% interval of its share, or, under way,
// its share of all g.tous populations with none or all of the undecided.
fcm::Intervalle intervalle(const Recensement& r, const Barres& g, int c) {
  const std::uint64_t n = r.distributions[0][c];
  if (g.tous == 0) return fcm::wilson(n, r.total);
  const double tous = static_cast<double>(g.tous);
  return {static_cast<double>(n) / tous,
          static_cast<double>(n + (g.tous - r.total)) / tous};
}

// A number over a bar, written a quarter turn up from (x, y).
struct Nombre {
  int x, y;
  std::string texte;
};

// The numbers over the bars, each above its bar, its whisker and its
// exact share's mark.
std::vector<Nombre> nombres(const Recensement& r, const Barres& g) {
  std::vector<Nombre> n;
  if (!g.nombres) return n;
  const fcm::Distribution& d = r.distributions[0];
  for (int c = 0; c <= g.f; c++) {
    if (d[c] == 0) continue;
    const int x = g.x0 + c * g.pas + (g.pas - g.barre) / 2;
    int dessus = hauteur_log(d[c], r.total, g.par_decennie) + g.releve;
    if (g.intervalles)
      dessus = std::max(dessus, hauteur_part(intervalle(r, g, c).haut, g.dec,
                                             g.par_decennie));
    if (g.exact) dessus = std::max(dessus, hauteur_exacte(g, c) + 2);
    n.push_back({x + g.barre / 2 + 3, g.bas - dessus - 4, fcm::groupe(d[c])});
  }
  return n;
}

// A number's box, in 10 px type edged 1.5 px in white: 7 px a digit and 4
// a comma along it (wider than common sans faces), 9 px left of its
// baseline (a digit's height and the edge), 3 right (a comma's tail).
Boite boite(const Nombre& n) {
  int longueur = 0;
  for (const char c : n.texte) longueur += c == ',' ? 4 : 7;
  return {n.x - 9, n.y - longueur - 2, n.x + 3, n.y + 2};
}

// The pieces, top to bottom, of a line 2 px wide down x over the scale:
// whole, or beside the exact census, whose deeper scale brings the numbers
// down among the lines, broken where a number's box stands across it.
std::vector<Boite> morceaux(const Barres& g, int x,
                            const std::vector<Boite>& autour) {
  std::vector<Boite> m = {{x - 1, g.haut, x + 1, g.bas}};
  if (!g.exact) return m;
  for (const Boite& b : autour) {
    if (b.droite <= x - 1 || b.gauche >= x + 1) continue;
    std::vector<Boite> reste;
    for (const Boite& t : m) {
      if (b.bas <= t.haut || b.haut >= t.bas) {
        reste.push_back(t);
        continue;
      }
      if (b.haut > t.haut)
        reste.push_back({t.gauche, t.haut, t.droite, b.haut});
      if (b.bas < t.bas) reste.push_back({t.gauche, b.bas, t.droite, t.bas});
    }
    m = reste;
  }
  return m;
}

// The numbers' boxes, and the mean's and the median's lines around them.
NombresEtTraits disposer_traits(const Recensement& r, const Barres& g,
                                const Resume& s) {
  NombresEtTraits t;
  for (const Nombre& n : nombres(r, g)) t.nombres.push_back(boite(n));
  t.moyenne =
      morceaux(g, g.x0 + pixel(s.moyenne, g.pas) + g.pas / 2, t.nombres);
  t.mediane = morceaux(g, g.milieu(s.mediane), t.nombres);
  return t;
}

Entete entete_barres(const Recensement& r, const Resume& s,
                     const Recensement* exact) {
  const std::string f = std::to_string(r.tailles[0]);
  const std::string moyenne = fcm::avec_decimales(s.moyenne, 6);
  const std::string mediane = std::to_string(s.mediane);
  return {"tables of " + fcm::favoris_de(r.tailles[0]),
          ": mean " + moyenne + ", median " + mediane,
          "For each count of individual 0's favourites that list it back, "
          "the share of populations",
          "Bars give, for each count from 0 to " + f +
              " of individual 0's favourites that list it back, the share "
              "of " +
              populations(r.total) +
              " with that count, on a logarithmic scale from " +
              puissance(decennies(r.total)) + " to 1. The mean count is " +
              moyenne + " and the median " + mediane + "; " +
              std::to_string(s.vides) +
              (s.vides == 1 ? " count has" : " counts have") +
              " no population." +
              (r.provenance && r.provenance->echantillon > 0
                   ? " The populations are a sample; a whisker over each "
                     "bar gives the 95% interval of its share (Wilson's)."
                   : "") +
              (exact ? " A mark across each bar gives that count's exact "
                       "share, of " +
                           populations(exact->total) + "."
                     : "")};
}

// A sample's: for each count, its share's 95% interval as a whisker, a
// line with a cap at each end, down to the scale's foot when it reaches
// below; under way, the bounds of its share.
void moustaches(const Recensement& r, const Barres& g, std::string* svg) {
  ecrire(svg, "<path id=\"intervals\" fill=\"none\" stroke=\"" FAVORIS_NOIR
              "\" stroke-width=\"1\" d=\"");
  const int cap = std::max(1, std::min(4, g.barre / 4));
  for (int c = 0; c <= g.f; c++) {
    const fcm::Intervalle i = intervalle(r, g, c);
    const int haut = g.bas - hauteur_part(i.haut, g.dec, g.par_decennie);
    const int bas = g.bas - hauteur_part(i.bas, g.dec, g.par_decennie);
    const int x = g.milieu(c);
    ecrire(svg, "M%d %dV%dM%d %dh%d", x, haut, bas, x - cap, haut, 2 * cap);
    if (bas < g.bas) ecrire(svg, "M%d %dh%d", x - cap, bas, 2 * cap);
  }
  *svg += "\"/>\n";
}

// The exact census's: for each count that a population has, a mark across
// its bar at the exact share, wider than the bar so that it shows where it
// falls inside it.
void marques(const Barres& g, std::string* svg) {
  ecrire(svg, "<path id=\"exact\" fill=\"none\" stroke=\"" FAVORIS_EXACT
              "\" stroke-width=\"3\" d=\"");
  const int l = std::min(g.pas - 1, g.barre + 8);
  for (int c = 0; c <= g.f; c++) {
    const int h = hauteur_exacte(g, c);
    if (h == 0) continue;
    ecrire(svg, "M%d %dh%d", g.milieu(c) - l / 2, g.bas - h, l);
  }
  *svg += "\"/>\n";
}

// The decades, as lines across and their labels, and the counts below.
void echelle(const Barres& g, std::string* svg) {
  ecrire(svg, "<g id=\"scale\" font-size=\"11\" fill=\"" FAVORIS_GRIS "\">\n");
  ecrire(svg, "<path id=\"decades\" fill=\"none\" stroke=\"" FAVORIS_GRILLE
              "\" d=\"");
  for (int k = 0; k <= g.dec; k++)
    ecrire(svg, "M%d %dh%d", g.x0, g.haut + k * g.par_decennie,
           g.pas * (g.f + 1));
  *svg += "\"/>\n";
  for (int k = 0; k <= g.dec; k++)
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text>\n",
           g.x0 - 6, g.haut + k * g.par_decennie + 4, puissance(k).c_str());
  ecrire(svg,
         "<text transform=\"translate(%d %d) rotate(-90)\" "
         "text-anchor=\"middle\" font-size=\"13\">share of populations "
         "(logarithmic)</text>\n",
         g.x0 - 56, (g.haut + g.bas) / 2);
  const int tous = pas_etiquettes(g.pas, 24);
  for (int c = 0; c <= g.f; c += tous)
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
           g.milieu(c), g.bas + 16, c);
  ecrire(svg,
         "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"13\">"
         "count: individual 0's favourites that list it back</text>\n</g>\n",
         g.x0 + g.pas * (g.f + 1) / 2, g.bas + 40);
}

// The bars, then the mean's and the median's lines over them, then the
// numbers over both, edged in white so that the lines do not cross them,
// and a thin mark for each count without a population.
void colonnes(const Recensement& r, const Barres& g, const Resume& s,
              std::string* svg) {
  const fcm::Distribution& d = r.distributions[0];
  ecrire(svg, "<g id=\"bars\" fill=\"" FAVORIS_BLEU_BARRE "\">\n");
  std::string vide, chiffres;
  for (int c = 0; c <= g.f; c++) {
    const int x = g.x0 + c * g.pas + (g.pas - g.barre) / 2;
    if (d[c] == 0) {
      cellule(&vide, x, g.bas - 2, g.barre, 2);
      continue;
    }
    const int h = hauteur_log(d[c], r.total, g.par_decennie) + g.releve;
    ecrire(svg,
           "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"><title>count "
           "%d: %s of %s</title></rect>\n",
           x, g.bas - h, g.barre, h, c, fcm::groupe(d[c]).c_str(),
           fcm::groupe(r.total).c_str());
  }
  *svg += "</g>\n";
  for (const Nombre& n : nombres(r, g))
    ecrire(&chiffres,
           "<text transform=\"translate(%d %d) rotate(-90)\">%s</text>\n", n.x,
           n.y, n.texte.c_str());
  if (g.intervalles) moustaches(r, g, svg);
  if (g.exact) marques(g, svg);
  const NombresEtTraits t = disposer_traits(r, g, s);
  std::string chemins[2];  // each line's pieces as a path's moves
  for (int i = 0; i < 2; i++)
    for (const Boite& m : i == 0 ? t.moyenne : t.mediane)
      ecrire(&chemins[i], "M%d %dV%d", m.gauche + 1, m.haut, m.bas);
  ecrire(svg,
         "<path id=\"mean\" d=\"%s\" stroke=\"" FAVORIS_ORANGE_BARRE
         "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n"
         "<path id=\"median\" d=\"%s\" stroke=\"" FAVORIS_NOIR
         "\" stroke-width=\"2\" stroke-dasharray=\"2 3\"/>\n",
         chemins[0].c_str(), chemins[1].c_str());
  if (!chiffres.empty())
    ecrire(svg,
           "<g id=\"numbers\" font-size=\"10\" fill=\"" FAVORIS_TEXTE
           "\" stroke=\"" FAVORIS_BLANC
           "\" stroke-width=\"3\" paint-order=\"stroke\">\n%s</g>\n",
           chiffres.c_str());
  if (!vide.empty())
    ecrire(svg, "<path id=\"none\" fill=\"" FAVORIS_GRIS "\" d=\"%s\"/>\n",
           vide.c_str());
}

// Two columns of two rows: the bars and the counts without a population,
// the mean and the median.
void legende_barres(const Recensement& r, const Barres& g, const Resume& s,
                    std::string* svg) {
  const int y1 = g.legende + 12, y2 = g.legende + 33;  // the rows' words
  ecrire(svg, "<g id=\"legend\" font-size=\"12\">\n<title>Legend</title>\n");
  ecrire(svg,
         "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" "
         "fill=\"" FAVORIS_BLEU_BARRE
         "\"/>\n<text x=\"%d\" y=\"%d\">populations with that count%s"
         "</text>\n",
         g.x0, y1 - CARRE + 2, CARRE, CARRE, g.x0 + CARRE + ESPACE, y1,
         g.nombres ? ", written above the bar" : "");
  ecrire(
      svg,
      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"2\" fill=\"" FAVORIS_GRIS
      "\"/>\n<text x=\"%d\" y=\"%d\">no population</text>\n",
      g.colonne, y1, CARRE, g.colonne + CARRE + ESPACE, y1);
  ecrire(svg,
         "<path d=\"M%d %dh%d\" stroke=\"" FAVORIS_ORANGE_BARRE
         "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n"
         "<text x=\"%d\" y=\"%d\">mean %s</text>\n",
         g.x0, y2 - 4, TRAIT, g.x0 + TRAIT + ESPACE, y2,
         fcm::avec_decimales(s.moyenne, 6).c_str());
  ecrire(svg,
         "<path d=\"M%d %dh%d\" stroke=\"" FAVORIS_NOIR
         "\" stroke-width=\"2\" stroke-dasharray=\"2 3\"/>\n"
         "<text x=\"%d\" y=\"%d\">median %d</text>\n",
         g.colonne, y2 - 4, TRAIT, g.colonne + TRAIT + ESPACE, y2, s.mediane);
  if (g.tous) {
    const int y3 = g.legende + 54;
    ecrire(svg,
           "<path d=\"M%d %dv%dM%d %dh6M%d %dh6\" fill=\"none\" "
           "stroke=\"" FAVORIS_NOIR
           "\"/>\n<text x=\"%d\" y=\"%d\">the share of all %s, whatever "
           "the %s undecided give</text>\n",
           g.x0 + 3, y3 - 12, 12, g.x0, y3 - 12, g.x0, y3,
           g.x0 + CARRE + ESPACE, y3, fcm::groupe(g.tous).c_str(),
           fcm::groupe(g.tous - r.total).c_str());
  } else if (g.intervalles) {
    const int y3 = g.legende + 54;
    ecrire(svg,
           "<path d=\"M%d %dv%dM%d %dh6M%d %dh6\" fill=\"none\" "
           "stroke=\"" FAVORIS_NOIR
           "\"/>\n<text x=\"%d\" y=\"%d\">95%% interval of the share "
           "(Wilson's)</text>\n",
           g.x0 + 3, y3 - 12, 12, g.x0, y3 - 12, g.x0, y3,
           g.x0 + CARRE + ESPACE, y3);
  }
  if (g.exact) {
    const int y4 = g.legende + (g.intervalles ? 75 : 54);
    ecrire(svg,
           "<path d=\"M%d %dh%d\" stroke=\"" FAVORIS_EXACT
           "\" stroke-width=\"3\"/>\n<text x=\"%d\" y=\"%d\">the exact "
           "share, of %s</text>\n",
           g.x0, y4 - 4, CARRE, g.x0 + CARRE + ESPACE, y4,
           populations(g.exact->total).c_str());
  }
  *svg += "</g>\n";
}

}  // namespace

NombresEtTraits nombres_et_traits(const Recensement& r,
                                  const Recensement& exact) {
  return disposer_traits(r, disposer_barres(r, &exact, 0),
                         resumer(r.distributions[0]));
}

std::string barres(const Recensement& r, const Recensement* exact,
                   std::uint64_t tous) {
  const Barres g = disposer_barres(r, exact, tous);
  const Resume s = resumer(r.distributions[0]);
  std::string svg;
  Entete e = entete_barres(r, s, exact);
  if (tous)
    e.description +=
        " The census is under way: a whisker over each bar "
        "gives the share of all " +
        fcm::groupe(tous) + " populations that the " +
        fcm::groupe(tous - r.total) +
        " still undecided can give it, from none of them to all.";
  titre(r, e, g.largeur, g.hauteur, &svg);
  echelle(g, &svg);
  colonnes(r, g, s, &svg);
  legende_barres(r, g, s, &svg);
  svg += "</svg>\n";
  return svg;
}

}  // namespace favoris_plot
