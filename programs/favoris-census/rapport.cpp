/*
 * Runs the model for one seed, writes the whole report at once and flushes it, so that a failure
 * held back by buffering still reaches the caller.
 */
#include "programs/favoris-census/rapport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace favoris_census {

std::string ecrire_rapport(std::uint32_t graine,
                           const favoris_modele::Reglages& r) {
  const std::string texte = favoris_modele::Population(r, graine).rapport();
  std::fwrite(texte.data(), 1, texte.size(), stdout);
  // ferror also catches a failed fwrite, whose result is not read; errno may then be 0, hence the
  // fixed text.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int erreur = errno;
    return erreur != 0 ? std::strerror(erreur) : "write error";
  }
  return "";
}

}  // namespace favoris_census
