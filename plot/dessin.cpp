/*
 * Appends SVG text to the caller's string and keeps nothing between calls, so the order of calls
 * is the order of the output.
 */
#include "plot/dessin.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

#include "plot/palette.h"

namespace favoris_plot {

void ecrire(std::string* svg, const char* format, ...) {
  char tampon[512];
  va_list args, copie;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(copie, args);
  const int n = std::vsnprintf(tampon, sizeof tampon, format, args);
  va_end(args);
  // n leaves out the terminating null: 511 characters fit, while 512 take the second pass, whose
  // extra byte for the null is then trimmed.
  if (n >= static_cast<int>(sizeof tampon)) {
    const std::size_t avant = svg->size();
    svg->resize(avant + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(&(*svg)[avant], static_cast<std::size_t>(n) + 1, format,
                   copie);
    svg->resize(avant + static_cast<std::size_t>(n));
  } else if (n > 0) {
    svg->append(tampon, static_cast<std::size_t>(n));
  }
  va_end(copie);
}

void cellule(std::string* d, int x, int y, int largeur, int hauteur) {
  // Holds the longest case, 62 characters: five ints of up to 11 each and seven other characters.
  char texte[64];
  char* const fin = texte + sizeof texte;
  char* p = texte;
  *p++ = 'M';
  p = std::to_chars(p, fin, x).ptr;
  *p++ = ' ';
  p = std::to_chars(p, fin, y).ptr;
  *p++ = 'h';
  p = std::to_chars(p, fin, largeur).ptr;
  *p++ = 'v';
  p = std::to_chars(p, fin, hauteur).ptr;
  *p++ = 'h';
  *p++ = '-';
  // The minus sign is already written, so largeur must not be negative.
  p = std::to_chars(p, fin, largeur).ptr;
  *p++ = 'z';
  d->append(texte, static_cast<std::size_t>(p - texte));
}

void ouvrir(std::string* svg, int largeur, int hauteur) {
  ecrire(svg,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
         "height=\"%d\" viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" "
         "font-size=\"13\" fill=\"%s\">\n",
         largeur, hauteur, largeur, hauteur, FAVORIS_TEXTE);
}

}  // namespace favoris_plot
