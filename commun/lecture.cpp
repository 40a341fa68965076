/*
 * Reads a file or standard input into one string, under a cap on its size. The fixed cap is passed
 * on as a function that returns the same value each time. The other form asks plafond again as the
 * first line ends arrive, since the opening lines may change the limit.
 */
#include "commun/lecture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "commun/echec.h"

namespace favoris_commun {

#if defined(_WIN32)
void flux_binaires() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
#else
void flux_binaires() {}
#endif

bool lire_tout(const std::string& chemin, std::size_t max, std::string* texte,
               std::string* erreur) {
  return lire_tout(
      chemin, [max](const std::string&) { return max; }, texte, erreur);
}

bool lire_tout(const std::string& chemin,
               const std::function<std::size_t(const std::string&)>& plafond,
               std::string* texte, std::string* erreur) {
  const bool entree = chemin == "-";
  std::FILE* f = entree ? stdin : std::fopen(chemin.c_str(), "rb");
  if (f == nullptr) {
    *erreur = raison(errno);
    return false;
  }
  // Read straight into the text, a block at a time, up to one byte past
  // max.
  constexpr std::size_t BLOC = 1 << 16;
  texte->clear();
  std::size_t n = BLOC;
  std::size_t max = plafond(*texte);
  std::ptrdiff_t fins = 0;  // line ends read, counted up to the second
  // Cleared so that a read error that sets no errno gets raison's general message, not a stale
  // one.
  errno = 0;
  // A block shorter than BLOC means the end of the input or an error.
  while (n == BLOC && texte->size() <= max) {
    const std::size_t avant = texte->size();
    texte->resize(avant + BLOC);
    n = std::fread(&(*texte)[avant], 1, BLOC, f);
    // Drops the part of the block that fread did not fill.
    texte->resize(avant + n);
    if (fins < 2) {
      const std::ptrdiff_t nouvelles =
          std::count(texte->begin() + static_cast<std::ptrdiff_t>(avant),
                     texte->end(), '\n');
      fins += nouvelles;
      if (nouvelles > 0) max = plafond(*texte);
    }
  }
  // Saved before fclose, which may change errno.
  const int lecture = std::ferror(f) ? errno : 0;
  const bool echec = std::ferror(f) != 0;
  if (!entree) std::fclose(f);
  if (echec) {
    *erreur = raison(lecture);
    return false;
  }
  // Checked after the loop, against the last cap plafond gave.
  if (texte->size() > max) {
    *erreur = "expected an input of at most " + std::to_string(max >> 20) +
              " MiB, got more";
    return false;
  }
  return true;
}

}  // namespace favoris_commun
