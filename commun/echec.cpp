/*
 * Formats a failure as one line on standard error and hands the exit status back, so that a caller
 * can end with return echec(...).
 */
#include "commun/echec.h"

#include <cstdio>
#include <cstring>

namespace favoris_commun {

int echec(const char* programme, int statut, const std::string& message) {
  std::string ligne = std::string(programme) + ": " + message;
  for (char& c : ligne) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "%s\n", ligne.c_str());
  return statut;
}

int echec_de_memoire(const char* programme, const std::string& suite) {
  return echec(programme, STATUT_MEMOIRE, "out of memory" + suite);
}

std::string raison(int erreur) {
  // With errno at 0, strerror would describe a success.
  return erreur != 0 ? std::strerror(erreur) : "input/output error";
}

}  // namespace favoris_commun
