// What the two census pictures share: their heading and the arithmetic of
// their axes. Only census_svg*.cpp include it.
#ifndef FAVORIS_PLOT_CENSUS_SVG_PARTS_H_
#define FAVORIS_PLOT_CENSUS_SVG_PARTS_H_

#include <cstdint>
#include <string>

#include "plot/census_svg.h"

namespace favoris_plot {

// The least width of a picture that names the model with switches, whose
// line is long.
constexpr int LARGEUR_MODELE = 900;

// "all 2,147,483,648 populations" when the census took every one; else
// how many, "1 population", "12 populations".
std::string populations(std::uint64_t total);

// A number of steps between labels that keeps them pas_min pixels apart.
int pas_etiquettes(int pixels, int pas_min);

// The pixel of a value given in millionths, on a scale of pixels a unit,
// rounded to nearest.
int pixel(std::uint64_t millioniemes, int pixels);

// What a picture says of itself: its heading and its description.
struct Entete {
  std::string quoi;         // what was counted
  std::string suite;        // written after how many populations
  std::string lecture;      // how to read the picture
  std::string description;  // the picture in words
};

// The picture's opening, its title and description, and the heading's
// three lines: what was counted, how many populations, how to read it.
void titre(const Recensement& r, const Entete& e, int largeur, int hauteur,
           std::string* svg);

// REQUIRES: r holds one table size, and exact, if given, the same one.
// Bars, a count's share on a log scale; with exact, its shares marked over
// them on the same scale; with tous, of a census under way, the bounds of
// each share over all tous populations.
std::string barres(const Recensement& r, const Recensement* exact = nullptr,
                   std::uint64_t tous = 0);

// REQUIRES: r holds one table size, and exact the same one. What
// barres(r, exact) keeps apart: its numbers' boxes and its lines' pieces.
NombresEtTraits nombres_et_traits(const Recensement& r,
                                  const Recensement& exact);

// REQUIRES: r holds several table sizes. A heat map of count by size.
std::string carte(const Recensement& r);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_CENSUS_SVG_PARTS_H_
