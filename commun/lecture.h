// Reading an input whole: with commun/sortie.h, the only code of
// favoris-plot and favoris-census that knows the platform's files. Standard
// input and output can be made binary, so that an output has the same bytes
// everywhere and an input's CR LF reach its reader as they are.
#ifndef FAVORIS_COMMUN_LECTURE_H_
#define FAVORIS_COMMUN_LECTURE_H_

#include <cstddef>
#include <functional>
#include <string>

namespace favoris_commun {

// Puts standard input and output in binary mode (only Windows has another).
void flux_binaires();

// Reads the whole of chemin, or standard input for "-", refusing more than
// max bytes. On failure returns false with the reason in *erreur.
bool lire_tout(const std::string& chemin, std::size_t max, std::string* texte,
               std::string* erreur);
// The same with a cap that the input's first two lines set: asked of what
// was read at the start and again after each block that ends one of them,
// never after, so it may look at the whole text it is given.
bool lire_tout(const std::string& chemin,
               const std::function<std::size_t(const std::string&)>& max,
               std::string* texte, std::string* erreur);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_LECTURE_H_
