// The only file that knows the platform: performance counter, generator
// and the signal of the limit on file size.
#include "random.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#else
#include <time.h>

#include <csignal>
#endif

namespace favoris {

namespace msvcrt {

// The runtime starts as if seeded with 1.
static std::uint32_t etat = 1;

void srand(std::uint32_t seed) { etat = seed; }

int rand() {
  etat = pas(etat);
  return static_cast<int>(tirage(etat));
}

}  // namespace msvcrt

#if defined(_WIN32)

void srand(std::uint32_t seed) { ::srand(seed); }
int rand() { return ::rand(); }

std::uint32_t graine() {
  LARGE_INTEGER compteur;
  compteur.QuadPart = 0;  // stays 0 if the counter cannot be read
  QueryPerformanceCounter(&compteur);
  return static_cast<std::uint32_t>(compteur.QuadPart);
}

#else

void srand(std::uint32_t seed) { msvcrt::srand(seed); }
int rand() { return msvcrt::rand(); }

std::uint32_t graine() {
  timespec t{};  // stays 0 if the clock cannot be read
  clock_gettime(CLOCK_MONOTONIC, &t);
  const auto ns = static_cast<std::uint64_t>(t.tv_sec) * 1000000000u +
                  static_cast<std::uint64_t>(t.tv_nsec);
  return static_cast<std::uint32_t>(ns);
}

#endif

void taille_limitee_en_erreur() {
#if defined(SIGXFSZ)
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

float rgen() {
  // Both operands are exact in float and IEEE division rounds once, to the
  // nearest float.
  return static_cast<float>(rand()) / static_cast<float>(TIRAGE_MAX);
}

}  // namespace favoris
