// One build of the simulation with tables of FAVORIS_NB_FAVORIS favourites,
// entered in the test program's simulations. Its build defines favoris as a
// name of its own, so that builds for several sizes live in one program.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "simulations.h"
#include "src/gros_tableau.h"
#include "src/random.h"

namespace {

constexpr int N = favoris::NB_INDIVIDUS;
constexpr int F = favoris::NB_FAVORIS;

int count(std::uint32_t seed) {
  favoris::srand(seed);
  auto t = std::make_unique<favoris::gros_tableau>();
  for (int a = 0; a < N; a++) {
    for (int b = 0; b < N; b++) {
      if (t->compatible(a, b)) t->individus[a].favoris.add(b, t->valeur1(a, b));
    }
  }
  int n = 0;
  for (int p = 0; p < F; p++)
    n += t->individus[t->individus[0].favoris.num[p]].favoris.exist(0);
  return n;
}

// Standard output is sent to a temporary file for the run, then read back.
int printed(std::uint32_t seed) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return -1;
  std::fflush(stdout);
  const int saved = dup(1);
  dup2(fileno(file), 1);
  favoris::srand(seed);
  auto t = std::make_unique<favoris::gros_tableau>();
  t->test();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::rewind(file);
  std::string text;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, n);
  std::fclose(file);
  if (text.size() < 2) return -1;
  const std::size_t last = text.rfind('\n', text.size() - 2);
  return std::stoi(text.substr(last + 1));
}

[[maybe_unused]] const bool entered =
    favoris_test::enter_simulation(F, {count, printed});

}  // namespace
