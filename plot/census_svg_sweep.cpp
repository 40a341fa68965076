// A sweep's means against the swept switch: the geometry first, every
// position an integer worked out from the counts' millionths, then the
// drawing of it.
#include "plot/census_svg_sweep.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "commun/intervalles.h"
#include "commun/recensement_valeurs.h"
#include "plot/census_svg.h"
#include "plot/census_svg_parts.h"
#include "plot/dessin.h"
#include "plot/palette.h"

namespace favoris_plot {

namespace fcm = favoris_commun;

namespace {

constexpr int COLONNES = 3;  // panels a row
// Pixels: HAUT leaves room for the heading and the model and sample lines at y 98 and 118. GAUCHE
// holds the scale's labels and its name, and ENTRE_Y holds a panel's values and axis name as well
// as the title of the panel below it.
constexpr int GAUCHE = 90, HAUT = 160, ENTRE_X = 60, ENTRE_Y = 90;

// Rounds to the nearest millionth, so 0.4 gives 400000. A negative x is raised to 0 first, because
// the result is unsigned.
std::uint64_t millioniemes(double x) {
  return static_cast<std::uint64_t>(std::llround(std::max(0.0, x) * fcm::UN));
}

// The least of 1, 2 and 5 times a power of ten, from a tenth up, that is
// at least m millionths, and its step between labels.
void echelle_y(std::uint64_t m, std::uint64_t* haut, int* pas) {
  // The candidates rise 0.1, 0.2, 0.5, 1, 2, 5 and so on, so the first that reaches m is the
  // least. For m = 2300000 that is 5000000 in 5 steps of 1. A top of 2 takes 4 steps of 0.5. Each
  // top divides exactly by its steps, which cadre relies on for its labels, and even m = 0 gives a
  // top of 100000, so ligne never divides by zero.
  for (std::uint64_t p = fcm::UN / 10;; p *= 10)
    for (const std::uint64_t k : {1, 2, 5})
      if (k * p >= m) {
        *haut = k * p;
        *pas = k == 2 ? 4 : 5;
        return;
      }
}

// The value v, in millionths, as its shortest decimal: "0.4", "10".
std::string nombre(std::uint64_t v) {
  // The zeros come off only as far as the point, so "10.000000" becomes "10." and then "10",
  // keeping the zero of its whole part.
  std::string t = fcm::avec_decimales(v, 6);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t;
}

// The pixel row of v in panel p: the height above the foot is v * h / y_max, rounded to nearest by
// doubling both sides and adding y_max. With h = 240, y_max = 2000000 and y0 = 160, v = 500000
// lies 60 above the foot, at 340. Rows grow downwards, so a larger v gives a smaller result; v
// must not exceed y_max if it is to stay inside the panel.
int ligne(const GeometrieBalayage& g, const Panneau& p, std::uint64_t v) {
  const std::uint64_t h = static_cast<std::uint64_t>(g.hauteur_panneau);
  return p.y0 + g.hauteur_panneau -
         static_cast<int>((2 * v * h + g.y_max) / (2 * g.y_max));
}

}  // namespace

// Works in two passes: the first places the panels and each point's x while finding the highest
// value, the second turns values into rows once the shared scale is known. When there are too many
// sizes, *g has already been reset and partly filled, so it is to be read only after true.
bool disposer_balayage(const fcm::Recensement& r, GeometrieBalayage* g,
                       std::string* erreur) {
  const std::vector<fcm::RecensementDUnModele> m = fcm::par_modele(r);
  std::vector<int> varient;
  // A switch counts as swept as soon as one model differs from the first. Going by index puts the
  // lower switch on the x axis and the higher one in the panels. Without models nothing varies,
  // and the check below refuses the census.
  for (int s = 0; s < fcm::NOMBRE_INTERRUPTEURS; s++)
    for (const fcm::RecensementDUnModele& x : m)
      if (x.provenance.valeurs[s] != m[0].provenance.valeurs[s]) {
        varient.push_back(s);
        break;
      }
  if (varient.empty() || varient.size() > 2) {
    *erreur = "expected a sweep of one or two switches, got " +
              std::to_string(varient.size()) + " switches swept";
    return false;
  }
  *g = GeometrieBalayage{};
  g->balaye = varient[0];
  g->second = varient.size() == 2 ? varient[1] : -1;
  // Sets, so that values shared by several models count once and come out ascending.
  std::set<int> valeurs, panneaux, tailles;
  for (const fcm::RecensementDUnModele& x : m) {
    valeurs.insert(x.provenance.valeurs[g->balaye]);
    // With a single swept switch every model falls under 0, which makes exactly one panel.
    panneaux.insert(g->second < 0 ? 0 : x.provenance.valeurs[g->second]);
    tailles.insert(x.tailles.begin(), x.tailles.end());
  }
  // courbe and the legend index LIGNES by size, so this cap must not exceed the number of its
  // colours.
  if (tailles.size() > TAILLES_DE_BALAYAGE) {
    *erreur = "expected at most " + std::to_string(TAILLES_DE_BALAYAGE) +
              " table sizes in a sweep's picture, got " +
              std::to_string(tailles.size());
    return false;
  }
  g->valeurs.assign(valeurs.begin(), valeurs.end());
  g->tailles.assign(tailles.begin(), tailles.end());
  const int n = static_cast<int>(panneaux.size());
  const int colonnes = std::min(n, COLONNES);
  g->largeur_panneau = n == 1 ? 600 : 240;
  g->hauteur_panneau = 240;
  std::uint64_t plus_haut = 1;
  int i = 0;
  for (const int v : panneaux) {
    Panneau p;
    p.valeur = v;
    // Panels fill row by row: in a grid of several, i = 4 is column 1 of row 1, at x0 = 90 + 300 =
    // 390 and y0 = 160 + 330 = 490.
    p.x0 = GAUCHE + (i % COLONNES) * (g->largeur_panneau + ENTRE_X);
    p.y0 = HAUT + (i / COLONNES) * (g->hauteur_panneau + ENTRE_Y);
    // courbe joins the points in the order they are added here: size by size, and within a size as
    // par_modele orders the models.
    for (const int t : g->tailles)
      for (const fcm::RecensementDUnModele& x : m) {
        if (g->second >= 0 && x.provenance.valeurs[g->second] != v) continue;
        const auto k = std::find(x.tailles.begin(), x.tailles.end(), t);
        // A model without this size adds no point, and the line then runs straight between its
        // neighbours.
        if (k == x.tailles.end()) continue;
        const fcm::Moyenne s =
            fcm::moyenne(x.distributions[k - x.tailles.begin()]);
        PointDeBalayage q{};
        q.taille = t;
        q.moyenne = millioniemes(s.valeur);
        // Only a sample with a defined interval gets one. Otherwise both ends equal the mean,
        // which courbe takes as no bar to draw.
        const bool intervalle = s.defini && x.provenance.echantillon > 0;
        q.bas = intervalle ? millioniemes(s.intervalle.bas) : q.moyenne;
        q.haut = intervalle ? millioniemes(s.intervalle.haut) : q.moyenne;
        // The scale must reach the tops of the intervals, not just the means.
        plus_haut = std::max(plus_haut, q.haut);
        // The rank of the model's value among the sorted values; it is always found, since valeurs
        // was gathered from these same models.
        const int j = static_cast<int>(
            std::lower_bound(g->valeurs.begin(), g->valeurs.end(),
                             x.provenance.valeurs[g->balaye]) -
            g->valeurs.begin());
        const int m1 = static_cast<int>(g->valeurs.size()) - 1;
        // Points are spaced evenly by rank, not by value: 1, 2 and 10 in a panel 240 wide stand
        // 20, 120 and 220 from its left edge. A lone value goes in the middle, which also avoids
        // dividing by zero. cadre repeats this formula for its labels, so the two must change
        // together.
        q.x = p.x0 + (m1 == 0 ? g->largeur_panneau / 2
                              : 20 + j * (g->largeur_panneau - 40) / m1);
        p.points.push_back(q);
      }
    g->panneaux.push_back(p);
    i++;
  }
  // Rows wait until every panel has been gathered, because one y_max serves them all and keeps the
  // panels comparable.
  echelle_y(plus_haut, &g->y_max, &g->pas_y);
  for (Panneau& p : g->panneaux)
    for (PointDeBalayage& q : p.points) {
      q.y = ligne(*g, p, q.moyenne);
      q.y_bas = ligne(*g, p, q.bas);
      q.y_haut = ligne(*g, p, q.haut);
    }
  // Rounded up: 4 panels take 2 rows, which puts the legend at 160 + 2 * 330 - 20 = 800.
  const int rangs = (n + COLONNES - 1) / COLONNES;
  g->legende = HAUT + rangs * (g->hauteur_panneau + ENTRE_Y) - 20;
  g->largeur = std::max(LARGEUR_MODELE,
                        GAUCHE + colonnes * (g->largeur_panneau + ENTRE_X));
  // The legend has four sizes a row, 24 pixels each, as dessiner_balayage lays it out: 5 sizes
  // need 2 rows.
  g->hauteur =
      g->legende + 24 * ((static_cast<int>(g->tailles.size()) + 3) / 4) + 16;
  return true;
}

namespace {

// A panel's frame, its scale's steps and labels, its values below and its
// title above.
void cadre(const fcm::Recensement& r, const GeometrieBalayage& g,
           const Panneau& p, std::string* svg) {
  const fcm::Interrupteur& x = fcm::INTERRUPTEURS[g.balaye];
  ecrire(svg, "<g font-size=\"12\" fill=\"" FAVORIS_GRIS "\">\n");
  ecrire(svg, "<path fill=\"none\" stroke=\"" FAVORIS_GRILLE "\" d=\"");
  // All the grid lines go into one path, from the foot at k = 0 to y_max at k = pas_y.
  for (int k = 0; k <= g.pas_y; k++)
    ecrire(svg, "M%d %dh%d", p.x0,
           ligne(g, p,
                 g.y_max / static_cast<std::uint64_t>(g.pas_y) *
                     static_cast<std::uint64_t>(k)),
           g.largeur_panneau);
  *svg += "\"/>\n";
  for (int k = 0; k <= g.pas_y; k++) {
    const std::uint64_t v = g.y_max / static_cast<std::uint64_t>(g.pas_y) *
                            static_cast<std::uint64_t>(k);
    // The baseline sits 4 pixels below the grid line so that the digits straddle it.
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text>\n",
           p.x0 - 6, ligne(g, p, v) + 4, nombre(v).c_str());
  }
  const int bas = p.y0 + g.hauteur_panneau;
  for (std::size_t j = 0; j < g.valeurs.size(); j++) {
    const int m1 = static_cast<int>(g.valeurs.size()) - 1;
    const int xj = p.x0 + (m1 == 0 ? g.largeur_panneau / 2
                                   : 20 + static_cast<int>(j) *
                                              (g.largeur_panneau - 40) / m1);
    ecrire(svg, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n",
           xj, bas + 16, g.valeurs[j]);
  }
  ecrire(svg,
         "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"13\">"
         "%s</text>\n",
         p.x0 + g.largeur_panneau / 2, bas + 36, x.axe);
  if (p.x0 == GAUCHE)  // the first of a row names the scale
    ecrire(svg,
           "<text transform=\"translate(%d %d) rotate(-90)\" "
           "text-anchor=\"middle\" font-size=\"13\">mean count</text>\n",
           p.x0 - 44, p.y0 + g.hauteur_panneau / 2);
  if (g.second >= 0) {
    const fcm::Interrupteur& s = fcm::INTERRUPTEURS[g.second];
    ecrire(svg,
           "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-size=\"13\" "
           "fill=\"" FAVORIS_TEXTE "\">%d %s</text>\n",
           p.x0 + g.largeur_panneau / 2, p.y0 - 10, p.valeur,
           p.valeur == 1 ? s.un : s.plusieurs);
  }
  // Only the left side and the foot, drawn after the grid so that the axis covers the grid line at
  // zero.
  ecrire(svg,
         "<path fill=\"none\" stroke=\"" FAVORIS_GRIS
         "\" d=\"M%d %dV%dH%d\"/>\n",
         p.x0, p.y0, bas, p.x0 + g.largeur_panneau);
  *svg += "</g>\n";
  (void)r;
}

// A size's line through its means, each point a dot and its interval.
void courbe(const GeometrieBalayage& g, const Panneau& p, std::size_t t,
            std::string* svg) {
  const char* couleur = LIGNES[t];
  // Gathered apart in one pass over the points, then written as line, bars and dots, since SVG
  // paints later elements over earlier ones.
  std::string d, dots, barres;
  for (const PointDeBalayage& q : p.points) {
    if (q.taille != g.tailles[t]) continue;
    ecrire(&d, "%s%d %d", d.empty() ? "M" : "L", q.x, q.y);
    ecrire(&dots,
           "<circle cx=\"%d\" cy=\"%d\" r=\"3\"><title>%s: mean %s, 95%% "
           "interval %s to %s</title></circle>\n",
           q.x, q.y, fcm::favoris_de(q.taille).c_str(),
           nombre(q.moyenne).c_str(), nombre(q.bas).c_str(),
           nombre(q.haut).c_str());
    // No bar when both ends fall on the same row, be it for want of an interval or because it is
    // under a pixel high. The caps are 8 pixels wide, centred on the point.
    if (q.y_haut < q.y_bas)
      ecrire(&barres, "M%d %dV%dM%d %dh8M%d %dh8", q.x, q.y_haut, q.y_bas,
             q.x - 4, q.y_haut, q.x - 4, q.y_bas);
  }
  ecrire(svg, "<g fill=\"%s\" stroke=\"%s\">\n", couleur, couleur);
  ecrire(svg, "<path fill=\"none\" stroke-width=\"2\" d=\"%s\"/>\n", d.c_str());
  if (!barres.empty())
    ecrire(svg, "<path fill=\"none\" d=\"%s\"/>\n", barres.c_str());
  *svg += dots + "</g>\n";
}

}  // namespace

// Works the geometry out again from r and ignores the result, so the caller must already know that
// disposer_balayage accepts r. That also ensures a first model exists for m[0], whose provenance
// speaks for all of them in the texts.
std::string dessiner_balayage(const fcm::Recensement& r) {
  GeometrieBalayage g;
  std::string erreur;
  disposer_balayage(r, &g, &erreur);
  const fcm::Interrupteur& x = fcm::INTERRUPTEURS[g.balaye];
  const std::vector<fcm::RecensementDUnModele> m = fcm::par_modele(r);
  const fcm::Provenance& p = m[0].provenance;
  const bool echantillon = p.echantillon > 0;
  std::string sizes;
  // Joins the sizes as words: "5, 10 and 20".
  for (std::size_t t = 0; t < g.tailles.size(); t++)
    sizes += (t == 0                      ? ""
              : t + 1 == g.tailles.size() ? " and "
                                          : ", ") +
             std::to_string(g.tailles[t]);
  Entete e;
  e.quoi = std::string("the mean count by ") + x.axe;
  e.suite = " for each of " + std::to_string(m.size()) + " models";
  e.lecture = std::string("The mean count") +
              (echantillon ? " with its 95% interval" : "") +
              ", a line for each table size";
  e.description =
      "Lines give, for each table size (" + sizes +
      " favourites), the mean count of individual 0's favourites that list "
      "it back against " +
      x.axe + " from " + std::to_string(g.valeurs.front()) + " to " +
      std::to_string(g.valeurs.back()) +
      (g.second >= 0 ? std::string(", a panel for each value of ") +
                           fcm::INTERRUPTEURS[g.second].axe
                     : "") +
      (echantillon ? "; a bar through each point gives the 95% interval of "
                     "the mean."
                   : ".");
  // Only this copy loses its provenance. The model and sample lines below are written here
  // instead, from p, which refers into m and is not affected.
  fcm::Recensement entete = r;
  entete.provenance.reset();
  std::string svg;
  titre(entete, e, g.largeur, g.hauteur, &svg);
  std::vector<int> autres;
  for (const Panneau& q : g.panneaux) autres.push_back(q.valeur);
  std::string modele = fcm::le_modele(p.valeurs, x.colonne, g.valeurs);
  if (g.second >= 0) {
    // The first model's value of the second switch stands for them all.
    const fcm::Interrupteur& s = fcm::INTERRUPTEURS[g.second];
    const int v = p.valeurs[g.second];
    const std::string un =
        std::to_string(v) + " " + (v == 1 ? s.un : s.plusieurs);
    const std::size_t at = modele.find(un);
    // The second switch's single value in the sentence gives way to the range over the panels; if
    // the wording is not found, the sentence stays as it is.
    if (at != std::string::npos)
      modele.replace(
          at, un.size(),
          fcm::etendue(autres) + " " + s.plusieurs + ", a panel each");
  }
  modele += p.mesure == fcm::Mesure::reelle ? "; the count without placeholders"
                                            : "; the count printed";
  ecrire(&svg,
         "<text id=\"model\" x=\"20\" y=\"98\" fill=\"" FAVORIS_GRIS
         "\">%s</text>\n",
         modele.c_str());
  const std::string combien =
      echantillon
          ? "A sample of " + fcm::groupe(p.echantillon) +
                " seeds a model, drawn from " + fcm::texte_des_graines(p) +
                " with sampling seed " + p.graine_echantillon
          : "Every seed of " + fcm::texte_des_graines(p) + ", each model";
  ecrire(&svg,
         "<text id=\"sample\" x=\"20\" y=\"118\" fill=\"" FAVORIS_GRIS
         "\">%s</text>\n",
         combien.c_str());
  svg += "<g id=\"panels\">\n";
  for (const Panneau& q : g.panneaux) {
    // The frame goes first so that the lines lie over its grid.
    cadre(r, g, q, &svg);
    for (std::size_t t = 0; t < g.tailles.size(); t++) courbe(g, q, t, &svg);
  }
  svg += "</g>\n";
  ecrire(&svg, "<g id=\"legend\" font-size=\"12\">\n<title>Legend</title>\n");
  for (std::size_t t = 0; t < g.tailles.size(); t++) {
    // Four entries a row, 180 pixels apart: t = 5 stands at x = 270 in the second row.
    const int xl = GAUCHE + static_cast<int>(t % 4) * 180;
    const int yl = g.legende + 24 * static_cast<int>(t / 4);
    ecrire(&svg,
           "<path d=\"M%d %dh28\" stroke=\"%s\" stroke-width=\"2\"/>\n"
           "<circle cx=\"%d\" cy=\"%d\" r=\"3\" fill=\"%s\"/>\n"
           "<text x=\"%d\" y=\"%d\">%s</text>\n",
           xl, yl - 4, LIGNES[t], xl + 14, yl - 4, LIGNES[t], xl + 34, yl,
           fcm::favoris_de(g.tailles[t]).c_str());
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

// Takes r by value because d_une_taille_par_valeur is given a pointer to it, so the caller's
// census stays untouched. When the sweep is drawn, *pourquoi still holds the first refusal; an
// empty result, not an empty *pourquoi, is the sign that nothing was drawn.
std::string dessiner_le_recensement(favoris_commun::Recensement r,
                                    std::string* pourquoi) {
  *pourquoi = favoris_commun::d_une_taille_par_valeur(&r);
  if (pourquoi->empty()) return dessiner(r);
  GeometrieBalayage g;
  if (disposer_balayage(r, &g, pourquoi)) return dessiner_balayage(r);
  return "";
}

}  // namespace favoris_plot
