// One build of the simulation with the sizes its build defines (population,
// table, soft characteristics, accepted hard values), entered in the test
// program's simulations. Its build defines favoris as a name of its own, so
// that builds of several sizes live in one program.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "src/gros_tableau.h"
#include "src/random.h"
#include "tests/simulation_builds.h"

namespace {

constexpr int N = favoris::NB_INDIVIDUS;
constexpr int F = favoris::NB_FAVORIS;

// The population of seed with every table filled, as the run fills them.
std::unique_ptr<favoris::gros_tableau> filled(std::uint32_t seed) {
  favoris::srand(seed);
  auto t = std::make_unique<favoris::gros_tableau>();
  for (int a = 0; a < N; a++) {
    for (int b = 0; b < N; b++) {
      if (t->compatible(a, b)) t->individus[a].favoris.add(b, t->valeur1(a, b));
    }
  }
  return t;
}

int count(std::uint32_t seed) {
  const auto t = filled(seed);
  int n = 0;
  for (int p = 0; p < F; p++)
    n += t->individus[t->individus[0].favoris.num[p]].favoris.exist(0);
  return n;
}

int real_count(std::uint32_t seed) {
  const auto t = filled(seed);
  const favoris::Tab_Favoris& zero = t->individus[0].favoris;
  int n = 0;
  for (int p = 0; p < F; p++) {
    if (!(zero.score[p] > 0.0f)) continue;
    const favoris::Tab_Favoris& f = t->individus[zero.num[p]].favoris;
    bool holds = false;
    for (int q = 0; q < F; q++)
      holds = holds || (f.num[q] == 0 && f.score[q] > 0.0f);
    n += holds;
  }
  return n;
}

// Standard output is sent to a temporary file for the run, then read back.
std::string report(std::uint32_t seed) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "";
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
  return text;
}

int printed(std::uint32_t seed) {
  const std::string text = report(seed);
  if (text.size() < 2) return -1;
  const std::size_t last = text.rfind('\n', text.size() - 2);
  return std::stoi(text.substr(last + 1));
}

[[maybe_unused]] const bool entered = favoris_test::enter_simulation(
    {N, F, favoris::NB_CAR_SOUPLES, favoris::NB_PREF_DURES},
    {count, printed, report, real_count});

}  // namespace
