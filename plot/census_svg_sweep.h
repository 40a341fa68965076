// Draws a sweep that the census's one picture cannot: the mean count with
// its 95% interval against each value of the swept switch, a line for each
// table size, and small multiples, a panel each value of a second switch
// where two vary. Its geometry is worked out first and can be read alone.
#ifndef FAVORIS_PLOT_CENSUS_SVG_SWEEP_H_
#define FAVORIS_PLOT_CENSUS_SVG_SWEEP_H_

#include <cstdint>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"

namespace favoris_plot {

// One point: a model's mean count at one size, and its interval, in
// millionths and in pixels.
struct PointDeBalayage {
  int taille;
  std::uint64_t moyenne, bas, haut;  // millionths; bas == haut: no interval
  int x, y, y_bas, y_haut;
};

// One panel: the second switch's value (0 with one panel), its left edge,
// and its points, by size then by value of the swept switch.
struct Panneau {
  int valeur;
  int x0, y0;  // its plot's top left corner
  std::vector<PointDeBalayage> points;
};

struct GeometrieBalayage {
  int balaye;                // the swept switch (favoris_commun::Quel)
  int second;                // the panels' switch, or -1
  std::vector<int> valeurs;  // of the swept switch, ascending
  std::vector<int> tailles;  // the table sizes, ascending
  std::uint64_t y_max;       // the top of the scale, in millionths
  int pas_y;                 // its steps, labelled
  int largeur_panneau, hauteur_panneau;
  std::vector<Panneau> panneaux;
  int legende;  // the top of the legend
  int largeur, hauteur;
};

// The most table sizes drawn as lines in one panel, each its own colour.
constexpr std::size_t TAILLES_DE_BALAYAGE = 8;

// The geometry of r, read with every sweep (lire_recensement's
// tous_balayages), or "" and why there is none in *erreur.
bool disposer_balayage(const favoris_commun::Recensement& r,
                       GeometrieBalayage* g, std::string* erreur);

// REQUIRES: disposer_balayage(r) holds.
std::string dessiner_balayage(const favoris_commun::Recensement& r);

// A census as values drawn as favoris-plot draws its CSV: its one picture
// where it gives one table size a value (d_une_taille_par_valeur), else a
// sweep's means; "" where neither draws it, with why in *pourquoi.
std::string dessiner_le_recensement(favoris_commun::Recensement r,
                                    std::string* pourquoi);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_CENSUS_SVG_SWEEP_H_
