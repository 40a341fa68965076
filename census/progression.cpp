/*
 * Turns a count of work done and the time since construction into a line of text. ligne() only
 * computes it; par_dessus() pads it and records its width in largeur_, which montrer() relies on
 * to overwrite and effacer() to blank.
 */
#include "census/progression.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace favoris_census {

namespace {

std::string duree(double secondes) {
  // Rounded before it is split, so that carries come out right: 3599.6 gives 1:00:00.
  const long long s = std::llround(secondes);
  char texte[32];
  if (s >= 3600)
    std::snprintf(texte, sizeof texte, "%lld:%02lld:%02lld", s / 3600,
                  s / 60 % 60, s % 60);
  else
    std::snprintf(texte, sizeof texte, "%lld:%02lld", s / 60, s % 60);
  return texte;
}

}  // namespace

Progression::Progression(std::uint64_t total)
    : total_(total), debut_(std::chrono::steady_clock::now()) {}

std::string Progression::ligne(std::uint64_t faites) const {
  const double ecoule =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_)
          .count();
  // An empty total counts as all done, which avoids 0 / 0.
  const double part =
      total_ > 0 ? static_cast<double>(faites) / static_cast<double>(total_)
                 : 1;
  const double rythme = ecoule > 0 ? static_cast<double>(faites) / ecoule : 0;
  std::string ligne;
  char texte[96];
  // Millions a second at the defaults, a few hundred at a population of
  // 1,000: each in a unit that shows it.
  if (rythme >= 1e5)
    std::snprintf(texte, sizeof texte, "%5.1f%%  %.1f M populations/s  ",
                  100 * part, rythme / 1e6);
  else
    std::snprintf(texte, sizeof texte, "%5.1f%%  %.0f populations/s  ",
                  100 * part, rythme);
  ligne = texte;
  ligne += duree(ecoule) + " elapsed";
  // With nothing done there is no rate to divide by, so no estimate is given. The subtraction is
  // unsigned: faites must not exceed total_.
  if (rythme > 0)
    ligne +=
        "  " + duree(static_cast<double>(total_ - faites) / rythme) + " left";
  return ligne;
}

std::string Progression::par_dessus(std::uint64_t faites) {
  std::string ligne = this->ligne(faites);
  const std::size_t largeur = ligne.size();
  if (ligne.size() < largeur_) ligne.append(largeur_ - ligne.size(), ' ');
  // The width without padding: 40 characters after 43 get 3 blanks, and the next line need cover
  // only 40.
  largeur_ = largeur;
  return ligne;
}

void Progression::montrer(std::uint64_t faites) {
  std::fprintf(stderr, "\r%s", par_dessus(faites).c_str());
  std::fflush(stderr);
}

void Progression::effacer() {
  if (largeur_ == 0) return;
  std::fprintf(stderr, "\r%s\r", std::string(largeur_, ' ').c_str());
  std::fflush(stderr);
  largeur_ = 0;
}

}  // namespace favoris_census
