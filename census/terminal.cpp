/*
 * Answers the census's questions about its platform, once for Windows and once for POSIX systems,
 * and draws the progress line. A Progression starts its clock when constructed; montrer then goes
 * through par_dessus to ligne, and the width kept between calls lets a shorter line cover a longer
 * one.
 */
#include "census/terminal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace favoris_census {

#if defined(_WIN32)

bool erreur_est_un_terminal() { return _isatty(_fileno(stderr)) != 0; }

bool memoire_virtuelle_limitee() { return false; }

int processeurs_permis() {
  DWORD_PTR processus = 0, systeme = 0;
  // Each turn clears the lowest set bit, so a mask of binary 1011 counts 3. A failed call or an
  // empty mask falls through to the count below.
  if (GetProcessAffinityMask(GetCurrentProcess(), &processus, &systeme)) {
    int n = 0;
    for (; processus != 0; processus &= processus - 1) n++;
    if (n > 0) return n;
  }
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

#else

bool erreur_est_un_terminal() { return isatty(STDERR_FILENO) != 0; }

bool memoire_virtuelle_limitee() {
  struct rlimit limite {};
  // Only the soft limit counts, and a failed query is taken as no limit.
  return getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY;
}

int processeurs_permis() {
#if defined(__linux__)
  cpu_set_t permis;
  // The call can fail where the kernel's mask is larger than cpu_set_t; the general count then
  // serves.
  if (sched_getaffinity(0, sizeof permis, &permis) == 0) {
    const int n = CPU_COUNT(&permis);
    if (n > 0) return n;
  }
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

#endif

namespace {

std::string duree(double secondes) {
  // Rounding comes before the split, so 59.6 seconds gives "1:00" and not "0:60"; 3725 gives
  // "1:02:05".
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
  // A total of zero counts as finished and shows 100%.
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
  // With no rate yet there is nothing to divide by, so the time left is omitted. With 30 of 120
  // done in 10 seconds, 90 at 3 a second leave "0:30". faites must not exceed total_, as the
  // subtraction is unsigned.
  if (rythme > 0)
    ligne +=
        "  " + duree(static_cast<double>(total_ - faites) / rythme) + " left";
  return ligne;
}

std::string Progression::par_dessus(std::uint64_t faites) {
  std::string ligne = this->ligne(faites);
  const std::size_t largeur = ligne.size();
  if (ligne.size() < largeur_) ligne.append(largeur_ - ligne.size(), ' ');
  // The width before padding is kept: after 50 characters, a line of 46 is padded to 50 but leaves
  // 46, since the blanks need no covering.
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
  // Back at zero, a second call writes nothing, and the next line needs no padding.
  largeur_ = 0;
}

}  // namespace favoris_census
