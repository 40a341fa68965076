#include "census/requete.h"

#include "census/fils.h"
#include "commun/limites.h"

namespace favoris_census {

namespace fcm = favoris_commun;

bool Requete::illisible(Champ c) const {
  const auto i = textes.find(c);
  return i != textes.end() && !i->second.lu;
}

bool Requete::donne(Champ c) const {
  if (illisible(c)) return true;
  switch (c) {
    case Champ::sample:
      return echantillon.has_value();
    case Champ::share:
      return part.has_value();
    case Champ::sample_seed:
      return graine_echantillon.has_value();
    case Champ::list:
      return liste.has_value();
    case Champ::report:
      return rapport.has_value();
    case Champ::favourites:
      return favourites.has_value() || toutes_les_tailles;
    default:
      return true;  // every other field has a value
  }
}

Requete::Interrupteurs Requete::par_defaut() {
  Interrupteurs v;
  for (std::size_t i = 0; i < v.size(); i++)
    v[i] = {fcm::INTERRUPTEURS[i].defaut};
  return v;
}

namespace {

// Values as the command line writes them, in their order: a run of three
// or more that go up by one as "A..B".
std::string en_texte(const std::vector<std::int64_t>& v) {
  std::string texte;
  for (std::size_t i = 0; i < v.size();) {
    // i is the first index of a run and j its last.
    std::size_t j = i;
    while (j + 1 < v.size() && v[j + 1] == v[j] + 1) j++;
    if (!texte.empty()) texte += ",";
    // A difference of two means three values. 1,2,3,5,6 becomes "1..3,5,6": the pair 5,6 is too
    // short, so 5 is written alone and the next turn starts at 6.
    if (j - i >= 2) {
      texte += std::to_string(v[i]) + ".." + std::to_string(v[j]);
      i = j + 1;
    } else {
      texte += std::to_string(v[i++]);
    }
  }
  return texte;
}

// "1 to 16".
std::string de(std::int64_t min, std::int64_t max) {
  return std::to_string(min) + " to " + std::to_string(max);
}

// The messages of one request's check, in the words of its front end:
// every one "NAME: expected WHAT, got VALUE", but the one of a field that
// needs another. "r" must remain live while this is in use.
class Redaction {
 public:
  explicit Redaction(const Requete& r) : r_(r) {}

  std::string nom(Champ c) const { return nom_de(c, r_.facade); }

  // The one shape of a refusal.
  static std::string attendu(const std::string& nom, const std::string& quoi,
                             const std::string& recu) {
    return nom + ": expected " + quoi + ", got " + recu;
  }
  std::string attendu(Champ c, const std::string& quoi,
                      const std::string& recu) const {
    return attendu(nom(c), quoi, recu);
  }

  // Field c refused, its value quoted: as its front end wrote it, else as
  // the text it was given, else its value in the command line's form,
  // written by ecrire.
  template <typename Ecrire>
  std::string refus(Champ c, const std::string& quoi, Ecrire ecrire) const {
    if (const auto i = r_.citations.find(c); i != r_.citations.end())
      return attendu(c, quoi, i->second);
    const auto i = r_.textes.find(c);
    return attendu(c, quoi,
                   citer_texte(i != r_.textes.end() ? i->second.texte
                                                    : std::string(ecrire())));
  }

  // a given without b, which it needs.
  std::string exige(Champ a, Champ b) const {
    return nom(a) + " requires " + nom(b);
  }

 private:
  const Requete& r_;
};

bool dans(const std::vector<std::int64_t>& v, std::int64_t min,
          std::int64_t max) {
  // all_of holds for an empty list, so emptiness is refused separately. Later code can then take
  // the first value without a test.
  return !v.empty() && std::all_of(v.begin(), v.end(), [&](std::int64_t x) {
    return x >= min && x <= max;
  });
}

// Ascending, without repeats. REQUIRES: each value fits an int.
std::vector<int> en_ordre(const std::vector<std::int64_t>& v) {
  std::vector<int> t(v.begin(), v.end());
  std::sort(t.begin(), t.end());
  t.erase(std::unique(t.begin(), t.end()), t.end());
  return t;
}

// The switches' values and the sizes asked of each population, into *b.
std::string valider_balayage(const Requete& r, const Redaction& m,
                             Balayage* b) {
  b->valeurs.assign(fcm::NOMBRE_INTERRUPTEURS, {});
  for (std::size_t i = 0; i < b->valeurs.size(); i++) {
    const fcm::Interrupteur& s = fcm::INTERRUPTEURS[i];
    const std::vector<std::int64_t>& v = r.interrupteurs[i];
    if (r.illisible(interrupteur(i)) || !dans(v, s.min, s.max))
      return m.refus(interrupteur(i), de(s.min, s.max),
                     [&] { return en_texte(v); });
    b->valeurs[i] = en_ordre(v);
  }
  b->toutes = r.toutes_les_tailles;
  b->tailles_donnees.reset();
  const bool illisibles = r.illisible(Champ::favourites);
  // Every population's sizes checked now, so that a sweep fails before
  // its first combination rather than at the one it cannot make.
  const std::vector<int>& populations = b->valeurs[fcm::POPULATION];
  for (const int individus : populations) {
    if (b->toutes || (!illisibles && !r.favourites) ||
        (!illisibles && dans(*r.favourites, 1, individus)))
      continue;
    return m.refus(
        Champ::favourites,
        "sizes from 1 to " + std::to_string(individus) +
            (populations.size() > 1
                 ? " (the population " + std::to_string(individus) + ")"
                 : "") +
            ", each alone or a range A..B, separated by commas, or all",
        [&] { return en_texte(*r.favourites); });
  }
  if (!b->toutes && r.favourites) b->tailles_donnees = en_ordre(*r.favourites);
  return "";
}

std::string valider_graines(const Requete& r, const Redaction& m, Demande* d) {
  if (r.illisible(Champ::seeds) || r.premiere > r.derniere ||
      r.derniere > 0xFFFFFFFF)
    return m.refus(
        Champ::seeds, "FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295", [&] {
          return std::to_string(r.premiere) + ".." + std::to_string(r.derniere);
        });
  Plage p;
  p.premiere = static_cast<std::uint32_t>(r.premiere);
  p.derniere = static_cast<std::uint32_t>(r.derniere);
  d->graines = Graines(p);
  return "";
}

// The sample asked, if any, of d->graines.
std::string valider_echantillon(const Requete& r, const Redaction& m,
                                Demande* d) {
  if (!r.donne(Champ::sample)) return "";
  const Plage plage = d->graines.plage;
  const std::uint64_t seeds = plage.nombre();
  // S and S + 2^31 draw one population: a sample of a larger range could
  // count one twice.
  if (seeds > POPULATIONS)
    return m.attendu(Champ::sample,
                     "a range of at most " + std::to_string(POPULATIONS) +
                         " seeds, each a population of its own",
                     std::to_string(seeds) + " (" + plage.en_texte() + ")");
  if (!r.echantillon || *r.echantillon == 0 || *r.echantillon > seeds)
    return m.refus(
        Champ::sample,
        "1 to " + std::to_string(seeds) + " (the seeds of the range)",
        [&] { return std::to_string(r.echantillon.value_or(0)); });
  if (r.illisible(Champ::sample_seed))
    return m.refus(Champ::sample_seed, "0 to 18446744073709551615",
                   [] { return std::string(); });
  d->graines = Graines(
      plage,
      Echantillon(plage, *r.echantillon,
                  r.graine_echantillon.value_or(fcm::GRAINE_ECHANTILLON)));
  return "";
}

// The share asked, if any, of d->graines.
std::string valider_part(const Requete& r, const Redaction& m, Demande* d) {
  if (!r.donne(Champ::share)) return "";
  const std::uint64_t tout = d->graines.nombre();
  if (!r.part || r.part->nombre == 0 || r.part->nombre > tout ||
      r.part->numero == 0 || r.part->numero > r.part->nombre)
    return m.refus(Champ::share,
                   "I/N, 1 <= I <= N <= " + std::to_string(tout) +
                       (d->graines.echantillon ? " (the sample's draws)"
                                               : " (the seeds of the range)"),
                   [&] {
                     return std::to_string(r.part->numero) + "/" +
                            std::to_string(r.part->nombre);
                   });
  if (!r.part->entiere()) d->graines = d->graines.de_la_part(*r.part);
  return "";
}

// What the list, the check and the threads ask, against *d, into *d. The
// check is the command line's alone.
std::string valider_taches(const Requete& r, const Redaction& m, Demande* d) {
  d->liste = r.donne(Champ::list);
  d->verification = r.verification;
  const std::string tache = d->liste ? m.nom(Champ::list) : "--check";
  if ((d->liste || d->verification) && d->balayage.nombre() > 1)
    return m.attendu(tache, "one value of each switch",
                     std::to_string(d->balayage.nombre()) + " combinations");
  const std::vector<int> tailles = d->premiere().tailles;
  const int taille = tailles[0];
  const std::size_t n = tailles.size();
  if (d->liste && n != 1)
    return m.attendu(tache, "one table size", std::to_string(n));
  if (d->liste && (!r.liste || *r.liste < 0 || *r.liste > taille))
    return m.refus(Champ::list, "a count from 0 to " + std::to_string(taille),
                   [&] { return std::to_string(r.liste.value_or(0)); });
  d->cible = d->liste ? static_cast<int>(*r.liste) : 0;
  if (d->verification && n > 2)
    return m.attendu(tache, "one or two table sizes", std::to_string(n));
  if (r.illisible(Champ::threads) || r.fils < 1 || r.fils > fcm::FILS_MAX)
    return m.refus(Champ::threads, de(1, fcm::FILS_MAX),
                   [&] { return std::to_string(r.fils); });
  d->fils = static_cast<int>(r.fils);
  return "";
}

}  // namespace

std::string valider(const Requete& r, Demande* d) {
  const Redaction m(r);
  // As the command line has it: no sampling seed without a sample.
  if (r.donne(Champ::sample_seed) && !r.donne(Champ::sample))
    return m.exige(Champ::sample_seed, Champ::sample);
  if (std::string e = valider_balayage(r, m, &d->balayage); !e.empty())
    return e;
  if (r.illisible(Champ::measure))
    return m.refus(Champ::measure, "printed or real",
                   [] { return std::string(); });
  d->mesure = r.mesure;
  if (std::string e = valider_graines(r, m, d); !e.empty()) return e;
  if (std::string e = valider_echantillon(r, m, d); !e.empty()) return e;
  if (std::string e = valider_part(r, m, d); !e.empty()) return e;
  const fcm::Valeurs v = d->premiere().reglages.valeurs();
  d->de_favoris = d->balayage.nombre() == 1 && v == fcm::defauts() &&
                  d->mesure == fcm::Mesure::imprimee && !d->graines.echantillon;
  return valider_taches(r, m, d);
}

std::string valider_rapport(const Requete& r, favoris_modele::Reglages* m,
                            std::uint32_t* graine) {
  const Redaction mots(r);
  if (!r.rapport || *r.rapport < 0 || *r.rapport > 0xFFFFFFFF)
    return mots.refus(Champ::report, "a seed from 0 to 4294967295",
                      [&] { return std::to_string(r.rapport.value_or(0)); });
  *graine = static_cast<std::uint32_t>(*r.rapport);
  // A list or a range says what it is refused for: its text, where it
  // was given as one, holds a comma or dots; else it holds more than one.
  const auto plusieurs = [&](Champ c, std::size_t valeurs) {
    const auto t = r.textes.find(c);
    return t != r.textes.end()
               ? t->second.texte.find_first_of(",.") != std::string::npos
               : valeurs > 1;
  };
  const std::string pour = mots.nom(Champ::report);
  fcm::Valeurs v{};
  for (std::size_t i = 0; i < v.size(); i++) {
    const fcm::Interrupteur& s = fcm::INTERRUPTEURS[i];
    const std::vector<std::int64_t>& valeurs = r.interrupteurs[i];
    if (r.illisible(interrupteur(i)) || valeurs.size() != 1 ||
        !dans(valeurs, s.min, s.max))
      return mots.refus(
          interrupteur(i),
          de(s.min, s.max) + (plusieurs(interrupteur(i), valeurs.size())
                                  ? " (one value for " + pour + ")"
                                  : ""),
          [&] { return en_texte(valeurs); });
    v[i] = static_cast<int>(valeurs[0]);
  }
  const int n = v[fcm::POPULATION];
  *m = favoris_modele::reglages(v, fcm::favoris_par_defaut(n));
  if (!r.donne(Champ::favourites)) return "";
  const auto tailles = [&] {
    return r.toutes_les_tailles ? std::string("all") : en_texte(*r.favourites);
  };
  const std::size_t combien = r.favourites ? r.favourites->size() : 0;
  if (!r.toutes_les_tailles && plusieurs(Champ::favourites, combien))
    return mots.refus(
        Champ::favourites,
        "one size from 1 to " + std::to_string(n) + " for " + pour, tailles);
  if (r.toutes_les_tailles || r.illisible(Champ::favourites) ||
      !dans(*r.favourites, 1, n) || r.favourites->size() != 1)
    return mots.refus(Champ::favourites, de(1, n) + " (the population)",
                      tailles);
  m->favoris = static_cast<int>((*r.favourites)[0]);
  return "";
}

}  // namespace favoris_census
