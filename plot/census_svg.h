// Draws a census as one SVG picture. At one table size, bars give the
// share of populations at each count on a logarithmic scale, so that
// counts held by a handful of populations out of billions still show; at
// several sizes, a heat map gives the count by table size, shaded by share
// in decades, with the mean drawn over it.
#ifndef FAVORIS_PLOT_CENSUS_SVG_H_
#define FAVORIS_PLOT_CENSUS_SVG_H_

#include <cstdint>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"

namespace favoris_plot {

using favoris_commun::Recensement;

// REQUIRES: recensement was filled by lire_recensement.
std::string dessiner(const Recensement& recensement);

// The sample echantillon's bars and intervals with each count's exact
// share, from exact, marked over its bar on one scale, so that a reader
// sees which intervals hold it, into *svg; exact may hold every size, of
// which the sample's is taken. Returns "" or why the two cannot share a
// picture: the first must be a sample and the second not, both of one
// model, the same, and of the sample's one table size.
std::string dessiner_avec_exact(const Recensement& echantillon,
                                const Recensement& exact, std::string* svg);

// A box of a picture in its pixels, from its left and top edges to its
// right and bottom ones.
struct Boite {
  int gauche, haut, droite, bas;
};

// What dessiner_avec_exact's picture keeps apart, as it draws them: the
// box of each number over a bar, and of each piece of the mean's and the
// median's lines (the line's width, from end to end), top to bottom.
struct NombresEtTraits {
  std::vector<Boite> nombres, moyenne, mediane;
};

// The layout of dessiner_avec_exact's picture into *g, with the same
// message where the two cannot share one.
std::string disposer_avec_exact(const Recensement& echantillon,
                                const Recensement& exact, NombresEtTraits* g);

// A census under way over every seed of a range of tous populations, r
// those decided so far: each count's bar its share so far, and its whisker
// the bounds that the undecided can still move its share of all tous to.
// REQUIRES: r holds one table size and is no sample; r.total <= tous.
std::string dessiner_en_cours(const Recensement& r, std::uint64_t tous);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_CENSUS_SVG_H_
