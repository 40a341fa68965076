// favoris: draws a population, prints every favourites table, then examines
// individual 0. The report goes to standard output; if any of it could not be
// written, the run says so on standard error and exits with status 1.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gros_tableau.h"
#include "random.h"

int main() {
  favoris::taille_limitee_en_erreur();
  favoris::srand(favoris::graine());
  favoris::gros_tableau tableau;
  tableau.test();

  // A write error leaves errno set by the failed write; the flush may
  // fail again and set it anew.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int erreur = errno;
    std::fprintf(stderr, "favoris: the report could not be written: %s\n",
                 erreur != 0 ? std::strerror(erreur) : "write error");
    return 1;
  }
  return 0;
}
