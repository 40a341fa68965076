// Writing an output whole or not at all: with commun/lecture.h, the only
// code of favoris-plot and favoris-census that knows the platform's files.
#ifndef FAVORIS_COMMUN_SORTIE_H_
#define FAVORIS_COMMUN_SORTIE_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace favoris_commun {

// An output written piece by piece: standard output for "-", else the file
// chemin, which is replaced only when terminer() succeeds, whole. The
// pieces go to a new file in its folder: on Linux an unnamed one, linked
// to its name at the end; elsewhere a named one, renamed over it. No
// signal but a kill that cannot be caught leaves anything beside chemin,
// and what such a kill left the next Sortie to chemin removes (the top of
// sortie.cpp says how; FAVORIS_SORTIE_PAUSE holds it for a test). A device
// or a pipe is written in place, since renaming over it would replace the
// device itself; through a symbolic link, the file it points to is replaced,
// or made where the link dangles. A file replaced keeps its permissions.
// Each call returns "" or the reason it failed; after a failure every call
// returns that reason again. Destroyed before terminer() succeeded, it
// removes its new file, so chemin is as it was.
class Sortie {
 public:
  explicit Sortie(const std::string& chemin);
  ~Sortie();
  Sortie(const Sortie&) = delete;
  Sortie& operator=(const Sortie&) = delete;

  // "" while every step so far succeeded, from the making of the new file
  // on, else the reason: an output that cannot be made is known before any
  // of it is written.
  const std::string& erreur() const { return erreur_; }

  std::string ecrire(std::string_view donnees);
  // Flushes and syncs everything, then gives the file its name.
  std::string terminer();

 private:
  void abandonner();

  std::string erreur_;
  std::FILE* flux_ = nullptr;  // standard output, or a file written in place
  bool standard_ = false;
  int fd_ = -1;                      // the new file
  std::string chemin_, temporaire_;  // temporaire_ "" for an unnamed file
};

// donnees written whole to chemin ("-": standard output) by a Sortie.
std::string ecrire_tout(const std::string& chemin, std::string_view donnees);

// From now on a write past the limit on file size (ulimit -f) fails with
// EFBIG, which a Sortie reports as any failed write, where the signal
// SIGXFSZ would end the process without a word.
void taille_limitee_en_erreur();

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_SORTIE_H_
