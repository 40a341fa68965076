#include "demande.h"

#include <algorithm>
#include <cstdint>

#include "arguments.h"

namespace favoris_census {

namespace fc = favoris_commun;
namespace fm = favoris_modele;

namespace {

std::string attendu(const char* option, const std::string& texte, int min,
                    int max, const std::string& borne = "") {
  return std::string(option) + ": expected " + std::to_string(min) + " to " +
         std::to_string(max) + borne + ", got \"" + texte + "\"";
}

// "" when texte is a number from min to max, else the option's message.
std::string lire(const char* option, const std::string& texte, int min, int max,
                 int* valeur, const std::string& borne = "") {
  std::uint64_t n = 0;
  if (nombre(texte, static_cast<std::uint64_t>(max), &n) &&
      n >= static_cast<std::uint64_t>(min)) {
    *valeur = static_cast<int>(n);
    return "";
  }
  return attendu(option, texte, min, max, borne);
}

int favoris_par_defaut(int individus) {
  return std::min(fc::FAVORIS_DEFAUT, individus);
}

}  // namespace

std::string lire_reglages(const TextesReglages& t, fm::Reglages* r) {
  fc::Valeurs v{};
  for (std::size_t i = 0; i < v.size(); i++) {
    const fc::Interrupteur& s = fc::INTERRUPTEURS[i];
    if (std::string e = lire(s.option, t.valeurs[i], s.min, s.max, &v[i]);
        !e.empty())
      return e;
  }
  const int n = v[fc::POPULATION];
  *r = fm::reglages(v, favoris_par_defaut(n));
  if (!t.favourites) return "";
  return lire("--favourites", *t.favourites, 1, n, &r->favoris,
              " (the population)");
}

namespace {

// Every combination of the values of the switches but the population,
// the last switch fastest, with v's population and the sizes tailles,
// appended to *combinaisons.
void combiner(const std::vector<std::vector<int>>& valeurs, fc::Valeurs v,
              const std::vector<int>& tailles,
              std::vector<Combinaison>* combinaisons) {
  std::vector<std::size_t> k(valeurs.size(), 0);
  for (;;) {
    for (std::size_t i = fc::POPULATION + 1; i < valeurs.size(); i++)
      v[i] = valeurs[i][k[i]];
    combinaisons->push_back({fm::reglages(v, tailles.back()), tailles});
    std::size_t i = valeurs.size() - 1;
    while (i > fc::POPULATION && ++k[i] == valeurs[i].size()) k[i--] = 0;
    if (i == fc::POPULATION) return;
  }
}

}  // namespace

std::string lire_combinaisons(const TextesReglages& t,
                              std::vector<Combinaison>* combinaisons) {
  combinaisons->clear();
  std::vector<std::vector<int>> valeurs(fc::NOMBRE_INTERRUPTEURS);
  for (std::size_t i = 0; i < valeurs.size(); i++) {
    const fc::Interrupteur& s = fc::INTERRUPTEURS[i];
    if (!lire_valeurs(t.valeurs[i], s.min, s.max, &valeurs[i]))
      return attendu(s.option, t.valeurs[i], s.min, s.max);
  }
  const std::vector<int>& populations = valeurs[fc::POPULATION];
  for (const int individus : populations) {
    std::vector<int> tailles;
    const std::string f = t.favourites
                              ? *t.favourites
                              : std::to_string(favoris_par_defaut(individus));
    if (!lire_tailles(f, individus, &tailles))
      return "--favourites: expected sizes from 1 to " +
             std::to_string(individus) +
             (populations.size() > 1
                  ? " (the population " + std::to_string(individus) + ")"
                  : "") +
             " separated by commas, or all, got \"" + f + "\"";
    fc::Valeurs v{};
    v[fc::POPULATION] = individus;
    combiner(valeurs, v, tailles, combinaisons);
  }
  return "";
}

fc::Forme Demande::forme() const {
  return de_favoris            ? fc::Forme::defauts
         : graines.echantillon ? fc::Forme::echantillon
                               : fc::Forme::modele;
}

namespace {

// The sample of --sample and --sample-seed, if asked, into *d.
std::string lire_echantillon(const Options& o, Demande* d) {
  if (!o.echantillon) return "";
  const std::uint64_t seeds = d->graines.plage.nombre();
  std::uint64_t taille = 0, graine = 0;
  if (!nombre(o.sample, seeds, &taille) || taille == 0)
    return "--sample: expected 1 to " + std::to_string(seeds) +
           " (the seeds of the range), got \"" + o.sample + "\"";
  if (!nombre(o.sample_seed, UINT64_MAX, &graine))
    return "--sample-seed: expected 0 to 18446744073709551615, got \"" +
           o.sample_seed + "\"";
  d->graines.echantillon.emplace(d->graines.plage, taille, graine);
  return "";
}

// What --list and --check and --threads ask, against *d.
std::string lire_taches(const Options& o, const Demande& d) {
  if ((o.liste || o.check) && d.combinaisons.size() > 1)
    return std::string(o.liste ? "--list" : "--check") +
           ": expected one value of each switch, got " +
           std::to_string(d.combinaisons.size()) + " combinations";
  const std::size_t n = d.tailles().size();
  if (o.liste && n != 1)
    return "--list: expected one table size, got " + std::to_string(n);
  if (o.liste && (o.list < 0 || o.list > d.tailles()[0]))
    return "--list: expected a count from 0 to " +
           std::to_string(d.tailles()[0]) + ", got " + std::to_string(o.list);
  if (o.check && n > 2)
    return "--check: expected one or two table sizes, got " + std::to_string(n);
  if (o.threads < 1 || o.threads > FILS_MAX)
    return "--threads: expected 1 to " + std::to_string(FILS_MAX) + ", got " +
           std::to_string(o.threads);
  return "";
}

}  // namespace

std::string lire_demande(const Options& o, Demande* d) {
  if (std::string e = lire_combinaisons(o.reglages, &d->combinaisons);
      !e.empty())
    return e;
  if (o.measure != fc::nom_de(fc::Mesure::imprimee) &&
      o.measure != fc::nom_de(fc::Mesure::reelle))
    return "--measure: expected printed or real, got \"" + o.measure + "\"";
  if (o.measure == fc::nom_de(fc::Mesure::reelle))
    d->mesure = fc::Mesure::reelle;
  if (!lire_plage(o.seeds, &d->graines.plage))
    return "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, "
           "got \"" +
           o.seeds + "\"";
  if (std::string e = lire_echantillon(o, d); !e.empty()) return e;
  const fc::Valeurs v = d->combinaisons[0].reglages.valeurs();
  d->de_favoris = d->combinaisons.size() == 1 && v == fc::defauts() &&
                  d->mesure == fc::Mesure::imprimee && !o.echantillon;
  return lire_taches(o, *d);
}

}  // namespace favoris_census
