// What the two pictures of favoris-plot are drawn with. Only integers are
// formatted, so a picture has the same bytes on every platform.
#ifndef FAVORIS_PLOT_DESSIN_H_
#define FAVORIS_PLOT_DESSIN_H_

#include <string>

namespace favoris_plot {

// Appends printf-formatted text, of any length; only integers
// and our own words go through it.
#if defined(__GNUC__)
void ecrire(std::string* svg, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
#endif
void ecrire(std::string* svg, const char* format, ...);

// Appends a rectangle to path data, "M{x} {y}h{l}v{h}h-{l}z", without a
// format: cells are the bulk of a picture.
void cellule(std::string* d, int x, int y, int largeur, int hauteur);

// The XML declaration and the opening <svg> tag of a picture of that size.
void ouvrir(std::string* svg, int largeur, int hauteur);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_DESSIN_H_
