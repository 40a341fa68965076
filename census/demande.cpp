#include "census/demande.h"

#include <algorithm>
#include <cstdint>

#include "census/arguments.h"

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
    // A list or a range says what it is refused for.
    const bool plusieurs =
        t.valeurs[i].find_first_of(",.") != std::string::npos;
    if (std::string e = lire(s.option, t.valeurs[i], s.min, s.max, &v[i],
                             plusieurs ? " (one value for --report)" : "");
        !e.empty())
      return e;
  }
  const int n = v[fc::POPULATION];
  *r = fm::reglages(v, favoris_par_defaut(n));
  if (t.favourites && t.favourites->find_first_of(",.") != std::string::npos)
    return "--favourites: expected one size from 1 to " + std::to_string(n) +
           " for --report, got \"" + *t.favourites + "\"";
  if (!t.favourites) return "";
  return lire("--favourites", *t.favourites, 1, n, &r->favoris,
              " (the population)");
}

std::uint64_t Balayage::nombre() const {
  std::uint64_t n = 1;
  for (const std::vector<int>& v : valeurs) n *= v.size();
  return n;
}

std::string Balayage::texte_des_tailles(int individus) const {
  return favourites ? *favourites
                    : std::to_string(favoris_par_defaut(individus));
}

std::vector<int> Balayage::tailles(int individus) const {
  std::vector<int> t;
  lire_tailles(texte_des_tailles(individus), individus, &t);
  return t;
}

// The k-th, the last switch moving fastest: k's digits in the mixed radix
// of the switches' numbers of values.
Combinaison Balayage::combinaison(std::uint64_t k) const {
  fc::Valeurs v{};
  for (std::size_t i = valeurs.size(); i-- > 0;) {
    v[i] = valeurs[i][k % valeurs[i].size()];
    k /= valeurs[i].size();
  }
  std::vector<int> t = tailles(v[fc::POPULATION]);
  const int plus_grande = t.back();
  return {fm::reglages(v, plus_grande), std::move(t)};
}

std::string lire_balayage(const TextesReglages& t, Balayage* b) {
  b->valeurs.assign(fc::NOMBRE_INTERRUPTEURS, {});
  b->favourites = t.favourites;
  for (std::size_t i = 0; i < b->valeurs.size(); i++) {
    const fc::Interrupteur& s = fc::INTERRUPTEURS[i];
    if (!lire_valeurs(t.valeurs[i], s.min, s.max, &b->valeurs[i]))
      return attendu(s.option, t.valeurs[i], s.min, s.max);
  }
  // Every population's sizes checked now, so that a sweep fails before
  // its first combination rather than at the one it cannot make.
  const std::vector<int>& populations = b->valeurs[fc::POPULATION];
  for (const int individus : populations) {
    std::vector<int> tailles;
    const std::string f = b->texte_des_tailles(individus);
    if (!lire_tailles(f, individus, &tailles))
      return "--favourites: expected sizes from 1 to " +
             std::to_string(individus) +
             (populations.size() > 1
                  ? " (the population " + std::to_string(individus) + ")"
                  : "") +
             ", each alone or a range A..B, separated by commas, or all, "
             "got \"" +
             f + "\"";
  }
  return "";
}

fc::Forme Demande::forme() const {
  const bool toutes = graines.part.entiere() && graines.plage.premiere == 0 &&
                      graines.plage.nombre() == POPULATIONS;
  return de_favoris && toutes  ? fc::Forme::defauts
         : graines.echantillon ? fc::Forme::echantillon
                               : fc::Forme::modele;
}

namespace {

// The sample of --sample and --sample-seed, if asked, into *d.
std::string lire_echantillon(const Options& o, Demande* d) {
  if (!o.echantillon) return "";
  const Plage plage = d->graines.plage;
  const std::uint64_t seeds = plage.nombre();
  std::uint64_t taille = 0, graine = 0;
  // S and S + 2^31 draw one population: a sample of a larger range could
  // count one twice.
  if (seeds > POPULATIONS)
    return "--sample: expected a range of at most " +
           std::to_string(POPULATIONS) +
           " seeds, each a population of its own, got " +
           std::to_string(seeds) + " (" + plage.en_texte() + ")";
  if (!nombre(o.sample, seeds, &taille) || taille == 0)
    return "--sample: expected 1 to " + std::to_string(seeds) +
           " (the seeds of the range), got \"" + o.sample + "\"";
  if (!nombre(o.sample_seed, UINT64_MAX, &graine))
    return "--sample-seed: expected 0 to 18446744073709551615, got \"" +
           o.sample_seed + "\"";
  d->graines = Graines(plage, Echantillon(plage, taille, graine));
  return "";
}

// The share of --share, if asked, of d->graines.
std::string lire_part(const Options& o, Demande* d) {
  if (!o.part) return "";
  const std::uint64_t tout = d->graines.nombre();
  const std::size_t barre = o.share.find('/');
  Part p;
  if (barre == std::string::npos ||
      !nombre(o.share.substr(barre + 1), tout, &p.nombre) || p.nombre == 0 ||
      !nombre(o.share.substr(0, barre), p.nombre, &p.numero) || p.numero == 0)
    return "--share: expected I/N, 1 <= I <= N <= " + std::to_string(tout) +
           (d->graines.echantillon ? " (the sample's draws)"
                                   : " (the seeds of the range)") +
           ", got \"" + o.share + "\"";
  if (!p.entiere()) d->graines = d->graines.de_la_part(p);
  return "";
}

// What --list and --check and --threads ask, against *d, into *d.
std::string lire_taches(const Options& o, Demande* d) {
  if ((o.liste || o.check) && d->balayage.nombre() > 1)
    return std::string(o.liste ? "--list" : "--check") +
           ": expected one value of each switch, got " +
           std::to_string(d->balayage.nombre()) + " combinations";
  const std::vector<int> tailles = d->premiere().tailles;
  const int taille = tailles[0];
  const std::size_t n = tailles.size();
  if (o.liste && n != 1)
    return "--list: expected one table size, got " + std::to_string(n);
  std::uint64_t v = 0;
  if (o.liste && !nombre(o.list, static_cast<std::uint64_t>(taille), &v))
    return "--list: expected a count from 0 to " + std::to_string(taille) +
           ", got \"" + o.list + "\"";
  d->cible = static_cast<int>(v);
  if (o.check && n > 2)
    return "--check: expected one or two table sizes, got " + std::to_string(n);
  if (!nombre(o.threads, FILS_MAX, &v) || v < 1)
    return "--threads: expected 1 to " + std::to_string(FILS_MAX) + ", got \"" +
           o.threads + "\"";
  d->fils = static_cast<int>(v);
  return "";
}

}  // namespace

std::string lire_demande(const Options& o, Demande* d) {
  if (std::string e = lire_balayage(o.reglages, &d->balayage); !e.empty())
    return e;
  if (o.measure != fc::nom_de(fc::Mesure::imprimee) &&
      o.measure != fc::nom_de(fc::Mesure::reelle))
    return "--measure: expected printed or real, got \"" + o.measure + "\"";
  if (o.measure == fc::nom_de(fc::Mesure::reelle))
    d->mesure = fc::Mesure::reelle;
  Plage plage;
  if (!lire_plage(o.seeds, &plage))
    return "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, "
           "got \"" +
           o.seeds + "\"";
  d->graines = Graines(plage);
  if (std::string e = lire_echantillon(o, d); !e.empty()) return e;
  if (std::string e = lire_part(o, d); !e.empty()) return e;
  const fc::Valeurs v = d->premiere().reglages.valeurs();
  d->de_favoris = d->balayage.nombre() == 1 && v == fc::defauts() &&
                  d->mesure == fc::Mesure::imprimee && !o.echantillon;
  return lire_taches(o, d);
}

}  // namespace favoris_census
