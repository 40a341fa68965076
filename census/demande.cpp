#include "demande.h"

#include <cstdint>

#include "arguments.h"

namespace favoris_census {

namespace fc = favoris_commun;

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
