/*
 * Checks a request stage by stage and builds the Demande as it goes, stopping at the first
 * message. The order of the stages matters: the sweep comes first because later stages read its
 * first combination, then the seed range is set, a sample is drawn from it, and a share is taken
 * of what remains. Those last three hand their work on through d->graines. After a failure *d is
 * partly filled and must not be used. A report has its own check, which accepts a single value of
 * each switch.
 */
#include "census/requete.h"

#include <algorithm>

#include "census/partage.h"

namespace favoris_census {

namespace fc = favoris_commun;

namespace {

std::string attendu(const char* option, const std::string& texte,
                    std::int64_t min, std::int64_t max,
                    const std::string& borne = "") {
  return std::string(option) + ": expected " + std::to_string(min) + " to " +
         std::to_string(max) + borne + ", got \"" + texte + "\"";
}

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

// The text a message quotes for field c: as it was given if it was given as
// text, else its value in the command line's form, made by ecrire.
template <typename Ecrire>
std::string cite(const Requete& r, Champ c, Ecrire ecrire) {
  // ecrire runs only when there is no text. Callers rely on this to dereference an optional that
  // stays empty after an unread text.
  const auto i = r.textes.find(c);
  return i != r.textes.end() ? i->second.texte : ecrire();
}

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
std::string verifier_balayage(const Requete& r, Balayage* b) {
  b->valeurs.assign(fc::NOMBRE_INTERRUPTEURS, {});
  for (std::size_t i = 0; i < b->valeurs.size(); i++) {
    const fc::Interrupteur& s = fc::INTERRUPTEURS[i];
    const std::vector<std::int64_t>& v = r.interrupteurs[i];
    // The unread test is needed besides the range: a switch whose text failed still holds its
    // earlier values, which may well be in range.
    if (r.illisible(interrupteur(i)) || !dans(v, s.min, s.max))
      return attendu(s.option,
                     cite(r, interrupteur(i), [&] { return en_texte(v); }),
                     s.min, s.max);
    // The values have passed the range check, which is what en_ordre requires. 4,2,4 becomes 2,4.
    b->valeurs[i] = en_ordre(v);
  }
  b->toutes = r.toutes_les_tailles;
  b->tailles_donnees.reset();
  // An unread list leaves favourites empty, which would otherwise pass for sizes not given and
  // quietly select the default.
  const bool illisibles = r.illisible(Champ::favourites);
  // Every population's sizes checked now, so that a sweep fails before
  // its first combination rather than at the one it cannot make.
  const std::vector<int>& populations = b->valeurs[fc::POPULATION];
  // Populations are in ascending order, so the smallest one that cannot hold the sizes is named.
  // With populations 20 and 100 and a size of 50, the message is about 20.
  for (const int individus : populations) {
    if (b->toutes || (!illisibles && !r.favourites) ||
        (!illisibles && dans(*r.favourites, 1, individus)))
      continue;
    return "--favourites: expected sizes from 1 to " +
           std::to_string(individus) +
           (populations.size() > 1
                ? " (the population " + std::to_string(individus) + ")"
                : "") +
           ", each alone or a range A..B, separated by commas, or all, "
           "got \"" +
           cite(r, Champ::favourites, [&] { return en_texte(*r.favourites); }) +
           "\"";
  }
  // Stays absent both for all sizes and for the default; toutes tells the two apart.
  if (!b->toutes && r.favourites) b->tailles_donnees = en_ordre(*r.favourites);
  return "";
}

std::string verifier_graines(const Requete& r, Demande* d) {
  const auto plage = [&] {
    return std::to_string(r.premiere) + ".." + std::to_string(r.derniere);
  };
  // With FIRST no greater than LAST, bounding LAST is enough for both casts to 32 bits below.
  if (r.illisible(Champ::seeds) || r.premiere > r.derniere ||
      r.derniere > 0xFFFFFFFF)
    return "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, "
           "got \"" +
           cite(r, Champ::seeds, plage) + "\"";
  Plage p;
  p.premiere = static_cast<std::uint32_t>(r.premiere);
  p.derniere = static_cast<std::uint32_t>(r.derniere);
  d->graines = Graines(p);
  return "";
}

// The sample asked, if any, of d->graines.
std::string verifier_echantillon(const Requete& r, Demande* d) {
  if (!r.donne(Champ::sample)) return "";
  const Plage plage = d->graines.plage;
  const std::uint64_t seeds = plage.nombre();
  // S and S + 2^31 draw one population: a sample of a larger range could
  // count one twice.
  if (seeds > POPULATIONS)
    return "--sample: expected a range of at most " +
           std::to_string(POPULATIONS) +
           " seeds, each a population of its own, got " +
           std::to_string(seeds) + " (" + plage.en_texte() + ")";
  const auto taille = [&] { return std::to_string(*r.echantillon); };
  // The empty case is tested before the value is read. The range 0..999 accepts a sample of 1 to
  // 1000.
  if (!r.echantillon || *r.echantillon == 0 || *r.echantillon > seeds)
    return "--sample: expected 1 to " + std::to_string(seeds) +
           " (the seeds of the range), got \"" +
           cite(r, Champ::sample, taille) + "\"";
  // An unread field has an entry in textes, so at() finds it.
  if (r.illisible(Champ::sample_seed))
    return "--sample-seed: expected 0 to 18446744073709551615, got \"" +
           r.textes.at(Champ::sample_seed).texte + "\"";
  // Replaces the whole range set by verifier_graines, and keeps that range as the one drawn from.
  d->graines = Graines(
      plage, Echantillon(plage, *r.echantillon,
                         r.graine_echantillon.value_or(GRAINE_ECHANTILLON)));
  return "";
}

// The share asked, if any, of d->graines.
std::string verifier_part(const Requete& r, Demande* d) {
  if (!r.donne(Champ::share)) return "";
  // Counted after the sample has been applied: a sample of 1000 seeds can be cut into at most 1000
  // shares, however wide its range.
  const std::uint64_t tout = d->graines.nombre();
  const auto texte = [&] {
    return std::to_string(r.part->numero) + "/" +
           std::to_string(r.part->nombre);
  };
  // The part must exist before its numbers are read, and texte is called only for a part that was
  // set by value. Numbering starts at 1, so 0/4 and 5/4 are both refused.
  if (!r.part || r.part->nombre == 0 || r.part->nombre > tout ||
      r.part->numero == 0 || r.part->numero > r.part->nombre)
    return "--share: expected I/N, 1 <= I <= N <= " + std::to_string(tout) +
           (d->graines.echantillon ? " (the sample's draws)"
                                   : " (the seeds of the range)") +
           ", got \"" + cite(r, Champ::share, texte) + "\"";
  if (!r.part->entiere()) d->graines = d->graines.de_la_part(*r.part);
  return "";
}

// What the list, the check and the threads ask, against *d, into *d.
std::string verifier_taches(const Requete& r, Demande* d) {
  d->liste = r.donne(Champ::list);
  d->verification = r.verification;
  // Two populations with three soft values make six combinations, which neither a list nor a check
  // accepts.
  if ((d->liste || d->verification) && d->balayage.nombre() > 1)
    return std::string(d->liste ? "--list" : "--check") +
           ": expected one value of each switch, got " +
           std::to_string(d->balayage.nombre()) + " combinations";
  // For a list or a check this is the sole combination left. In a sweep it is just the first, and
  // the tests on sizes below do not apply.
  const std::vector<int> tailles = d->premiere().tailles;
  const int taille = tailles[0];
  const std::size_t n = tailles.size();
  if (d->liste && n != 1)
    return "--list: expected one table size, got " + std::to_string(n);
  // A count cannot exceed the table it is taken in: a table of 30 allows 0 to 30.
  if (d->liste && (!r.liste || *r.liste < 0 || *r.liste > taille))
    return "--list: expected a count from 0 to " + std::to_string(taille) +
           ", got \"" +
           cite(r, Champ::list, [&] { return std::to_string(*r.liste); }) +
           "\"";
  d->cible = d->liste ? static_cast<int>(*r.liste) : 0;
  if (d->verification && n > 2)
    return "--check: expected one or two table sizes, got " + std::to_string(n);
  // The upper bound is tested on the 64-bit value, before it is narrowed to int.
  if (r.illisible(Champ::threads) || r.fils < 1 || r.fils > FILS_MAX)
    return attendu(
        "--threads",
        cite(r, Champ::threads, [&] { return std::to_string(r.fils); }), 1,
        FILS_MAX);
  d->fils = static_cast<int>(r.fils);
  return "";
}

}  // namespace

std::string verifier(const Requete& r, Demande* d) {
  // As the command line has it: no sampling seed without a sample.
  if (r.donne(Champ::sample_seed) && !r.donne(Champ::sample))
    return "--sample-seed requires --sample";
  // Must precede every use of d->premiere() below, which needs a filled sweep.
  if (std::string e = verifier_balayage(r, &d->balayage); !e.empty()) return e;
  // An unread text leaves r.mesure at its previous value, so the value alone would not show the
  // mistake.
  if (r.illisible(Champ::measure))
    return "--measure: expected printed or real, got \"" +
           r.textes.at(Champ::measure).texte + "\"";
  d->mesure = r.mesure;
  if (std::string e = verifier_graines(r, d); !e.empty()) return e;
  if (std::string e = verifier_echantillon(r, d); !e.empty()) return e;
  if (std::string e = verifier_part(r, d); !e.empty()) return e;
  const fc::Valeurs v = d->premiere().reglages.valeurs();
  // True for a single combination with every switch at its default, the printed count and no
  // sample. A narrower seed range or a share does not change it.
  d->de_favoris = d->balayage.nombre() == 1 && v == fc::defauts() &&
                  d->mesure == fc::Mesure::imprimee && !d->graines.echantillon;
  return verifier_taches(r, d);
}

std::string verifier_rapport(const Requete& r, favoris_modele::Reglages* m,
                             std::uint32_t* graine) {
  // Covers a report seed that was never set as well as one that was unread or does not fit 32
  // bits.
  if (!r.rapport || *r.rapport < 0 || *r.rapport > 0xFFFFFFFF)
    return "--report: expected a seed from 0 to 4294967295, got \"" +
           cite(r, Champ::report,
                [&] { return std::to_string(r.rapport.value_or(0)); }) +
           "\"";
  *graine = static_cast<std::uint32_t>(*r.rapport);
  // A comma marks a list such as "1,2" and a dot a range such as "1..8".
  const auto plusieurs = [](const std::string& texte) {
    return texte.find_first_of(",.") != std::string::npos;
  };
  fc::Valeurs v{};
  for (std::size_t i = 0; i < v.size(); i++) {
    const fc::Interrupteur& s = fc::INTERRUPTEURS[i];
    const std::vector<std::int64_t>& valeurs = r.interrupteurs[i];
    // Made before the test because the refusal both quotes it and looks in it for several values.
    const std::string texte =
        cite(r, interrupteur(i), [&] { return en_texte(valeurs); });
    // A list or a range says what it is refused for.
    if (r.illisible(interrupteur(i)) || valeurs.size() != 1 ||
        !dans(valeurs, s.min, s.max))
      return attendu(s.option, texte, s.min, s.max,
                     plusieurs(texte) ? " (one value for --report)" : "");
    // Exactly one value is left here. Values 4,4 set as a list are refused, although a census
    // would merge them.
    v[i] = static_cast<int>(valeurs[0]);
  }
  // The population bounds the table size, so it has to be checked first. *m then holds the default
  // size, which stands unless another is given.
  const int n = v[fc::POPULATION];
  *m = favoris_modele::reglages(v, std::min(fc::FAVORIS_DEFAUT, n));
  if (!r.donne(Champ::favourites)) return "";
  // All sizes set by value has no text and may leave favourites empty, hence the test before the
  // dereference.
  const std::string texte = cite(r, Champ::favourites, [&] {
    return r.toutes_les_tailles ? std::string("all") : en_texte(*r.favourites);
  });
  if (plusieurs(texte))
    return "--favourites: expected one size from 1 to " + std::to_string(n) +
           " for --report, got \"" + texte + "\"";
  // "all" holds no comma or dot, so it gets past the test above and is refused here. The first two
  // conditions also keep favourites from being read while empty.
  if (r.toutes_les_tailles || r.illisible(Champ::favourites) ||
      !dans(*r.favourites, 1, n) || r.favourites->size() != 1)
    return attendu("--favourites", texte, 1, n, " (the population)");
  m->favoris = static_cast<int>((*r.favourites)[0]);
  return "";
}

}  // namespace favoris_census
