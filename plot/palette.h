// Every colour of favoris-plot's pictures, named once. The single
// colours are string literals, so that a format string holds them as they
// stand.
#ifndef FAVORIS_PLOT_PALETTE_H_
#define FAVORIS_PLOT_PALETTE_H_

#define FAVORIS_TEXTE "#222222"         // headings and numbers
#define FAVORIS_GRIS "#555555"          // axes, scales and their words
#define FAVORIS_NOIR "#000000"          // outlines, the mean and the median
#define FAVORIS_BLANC "#ffffff"         // backgrounds, edges that set lines off
#define FAVORIS_BORD "#bbbbbb"          // the frame of the report's grid
#define FAVORIS_GRILLE "#cccccc"        // the decades of a log scale
#define FAVORIS_IMPOSSIBLE "#dddddd"    // counts above a table's size
#define FAVORIS_BLEU_BARRE "#3182bd"    // a bar, a one-way choice
#define FAVORIS_ORANGE_BARRE "#e6550d"  // a bar listed back, the mean
#define FAVORIS_EXACT "#a63603"         // an exact share over a sample's bar

namespace favoris_plot {

// Sequential blues for a one-way choice and oranges for a pair that list
// each other (ColorBrewer's, lightest first): the two hues stay apart for
// every common kind of colour blindness, and within a hue only lightness
// changes.
inline constexpr const char* BLEUS[] = {"#c6dbef", "#9ecae1", "#6baed6",
                                        "#3182bd", "#08519c"};
inline constexpr const char* ORANGES[] = {"#fdd0a2", "#fdae6b", "#fd8d3c",
                                          "#e6550d", "#a63603"};

// Shades by decade of share, highest share first: viridis, which stays
// ordered in lightness for every common kind of colour blindness.
inline constexpr const char* VIRIDIS[] = {
    "#fde725", "#b5de2b", "#6ece58", "#35b779", "#1f9e89",
    "#26828e", "#31688e", "#3e4989", "#482878", "#440154"};

// A sweep's lines, one a table size: Okabe and Ito's colours, told apart
// in every common kind of colour blindness, without their yellow, too
// light on white.
inline constexpr const char* LIGNES[] = {"#0072b2", "#d55e00", "#009e73",
                                         "#cc79a7", "#56b4e9", "#e69f00",
                                         "#000000", "#777777"};

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_PALETTE_H_
