/*
 * Turns the texts of the model's switches into checked numbers, as one model or as the product of
 * several lists of values. Both readers stop at the first text that fails and return its message,
 * so a caller must see an empty string before using the output. The population is read ahead of
 * the table sizes because it is both their upper bound and the source of their default.
 */
#include "reglages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "arguments.h"

namespace favoris_census {

namespace fm = favoris_modele;

namespace {

// "" when texte is a number from min to max, else the option's message.
std::string lire(const char* option, const std::string& texte, int min, int max,
                 int* valeur, const char* borne = "") {
  std::uint64_t n = 0;
  // nombre bounds only the top of the range, so min is tested here, and only once the text has
  // been read. On failure *valeur keeps what it held.
  if (nombre(texte, static_cast<std::uint64_t>(max), &n) &&
      n >= static_cast<std::uint64_t>(min)) {
    *valeur = static_cast<int>(n);
    return "";
  }
  return std::string(option) + ": expected " + std::to_string(min) + " to " +
         std::to_string(max) + borne + ", got \"" + texte + "\"";
}

}  // namespace

std::string lire_reglages(const TextesReglages& t, fm::Reglages* r) {
  // From here on a switch is read only while e is empty. After a failure the fields read earlier
  // have already been written to *r.
  std::string e =
      lire("--population", t.population, 2, fm::INDIVIDUS_MAX, &r->individus);
  if (e.empty()) e = lire("--soft", t.soft, 1, fm::SOUPLES_MAX, &r->souples);
  if (e.empty()) e = lire("--hard", t.hard, 1, fm::DURS_MAX, &r->durs);
  if (e.empty())
    e = lire("--accepted", t.accepted, 1, fm::ACCEPTEES_MAX, &r->acceptees);
  if (!e.empty()) return e;
  if (!t.favourites) {
    // A population of 20 gets a table of 20, one of 500 a table of 30.
    r->favoris = std::min(30, r->individus);
    return "";
  }
  return lire("--favourites", *t.favourites, 1, r->individus, &r->favoris,
              " (the population)");
}

std::string lire_combinaisons(const TextesReglages& t,
                              std::vector<Combinaison>* combinaisons) {
  combinaisons->clear();
  std::vector<int> n, k, h, p;
  // The order of the rows decides which bad option is reported first.
  const struct {
    const char* option;
    const std::string& texte;
    int min, max;
    std::vector<int>* valeurs;
  } interrupteurs[] = {{"--population", t.population, 2, fm::INDIVIDUS_MAX, &n},
                       {"--soft", t.soft, 1, fm::SOUPLES_MAX, &k},
                       {"--hard", t.hard, 1, fm::DURS_MAX, &h},
                       {"--accepted", t.accepted, 1, fm::ACCEPTEES_MAX, &p}};
  for (const auto& i : interrupteurs)
    if (!lire_valeurs(i.texte, i.min, i.max, i.valeurs))
      return std::string(i.option) + ": expected " + std::to_string(i.min) +
             " to " + std::to_string(i.max) + ", got \"" + i.texte + "\"";
  for (const int individus : n) {
    std::vector<int> tailles;
    // The default is made into text so that it takes the same path as sizes that were given.
    const std::string f =
        t.favourites ? *t.favourites : std::to_string(std::min(30, individus));
    // Combinations of earlier populations are already in the list when a later one fails here.
    if (!lire_tailles(f, individus, &tailles))
      return "--favourites: expected sizes from 1 to " +
             std::to_string(individus) +
             (n.size() > 1
                  ? " (the population " + std::to_string(individus) + ")"
                  : "") +
             " separated by commas, or all, got \"" + f + "\"";
    for (const int souples : k)
      for (const int durs : h)
        for (const int acceptees : p)
          combinaisons->push_back({fm::Reglages{individus, tailles.back(),
                                                souples, durs, acceptees},
                                   tailles});
  }
  return "";
}

bool par_defaut(const fm::Reglages& r) {
  const fm::Reglages d;
  return r.individus == d.individus && r.favoris == d.favoris &&
         r.souples == d.souples && r.durs == d.durs &&
         r.acceptees == d.acceptees;
}

}  // namespace favoris_census
