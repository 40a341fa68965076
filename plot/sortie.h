// Reading the report and writing the picture, the only part of favoris-plot
// that knows the platform. Standard input and output are binary, so a
// picture has the same bytes everywhere and a report's CR LF reach the
// reader as they are.
#ifndef FAVORIS_PLOT_SORTIE_H_
#define FAVORIS_PLOT_SORTIE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace favoris_plot {

// Puts standard input and output in binary mode (only Windows has another).
void flux_binaires();

// Reads the whole of chemin, or standard input for "-", refusing more than
// max bytes. On failure returns false with the reason in *erreur.
bool lire_tout(const std::string& chemin, std::size_t max, std::string* texte,
               std::string* erreur);

// Writes donnees to standard output and flushes it; returns "" or the reason
// it failed.
std::string ecrire_sortie(std::string_view donnees);

// Writes donnees to chemin whole or not at all: into a new file beside it,
// then renamed over it. On failure chemin is as it was, no temporary file
// stays, and the reason is returned; "" on success.
std::string ecrire_fichier(const std::string& chemin, std::string_view donnees);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_SORTIE_H_
