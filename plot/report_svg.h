// Draws a report as one SVG picture: who lists whom as a grid, and
// individual 0's favourites as bars coloured by whether they list it back.
// Every coordinate is an integer, so a report gives the same bytes on every
// platform.
#ifndef FAVORIS_PLOT_REPORT_SVG_H_
#define FAVORIS_PLOT_REPORT_SVG_H_

#include <string>

#include "plot/report.h"

namespace favoris_plot {

// Shades of the grid, from the lowest positions of a table to the best.
constexpr int NB_TEINTES_MAX = 5;
// REQUIRES: 0 <= position < favoris. The shade, 0 (lightest) to
// teintes(favoris) - 1 (darkest, the best positions), of a cell whose
// column sits at that position of the row's table.
int teinte(int position, int favoris);
int teintes(int favoris);

// REQUIRES: rapport was filled by lire_rapport.
std::string dessiner(const Rapport& rapport);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_REPORT_SVG_H_
