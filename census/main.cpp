// favoris-census: for every seed of a range (every population by default),
// the count that favoris prints last, tallied by count for one table size
// or several; or the seeds of one count; or the report of one seed; or the
// check of a kernel on every seed against a second computation.
// Exit status 0 when done, 2 for bad usage, 1 when the output could not be
// written, 3 when the check finds a difference, 130 when stopped by Ctrl-C;
// every failure is one line on standard error.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "commun/echec.h"
#include "commun/sortie.h"
#include "implementation.h"
#include "modele/modele.h"
#include "options.h"
#include "rapport.h"
#include "recensement.h"
#include "recensement_modele.h"
#include "reglages.h"
#include "resultats.h"
#include "terminal.h"
#include "verification.h"

namespace fc = favoris_census;

namespace {

int echec(int statut, const std::string& message) {
  return favoris_commun::echec("favoris-census", statut, message);
}

// Bad usage: one line on standard error, exit status 2.
int usage(const std::string& message) {
  return echec(2, message + " (see --help)");
}

// The report of a seed, with the model's switches.
int rapport(const std::string& texte, const fc::TextesReglages& textes) {
  std::uint64_t graine;
  if (!fc::nombre(texte, 0xFFFFFFFF, &graine))
    return usage("--report: expected a seed from 0 to 4294967295, got \"" +
                 texte + "\"");
  favoris_modele::Reglages r;
  if (const std::string e = fc::lire_reglages(textes, &r); !e.empty())
    return usage(e);
  const std::string e =
      fc::ecrire_rapport(static_cast<std::uint32_t>(graine), r);
  return e.empty() ? 0 : echec(1, "the report could not be written: " + e);
}

// Seeds, one a line.
std::string en_lignes(const std::vector<std::uint32_t>& graines) {
  std::string texte;
  texte.reserve(graines.size() * 11);
  char chiffres[16];
  for (std::uint32_t g : graines) {
    const auto [fin, err] = std::to_chars(chiffres, chiffres + 16, g);
    static_cast<void>(err);
    texte.append(chiffres, fin);
    texte += '\n';
  }
  return texte;
}

// What the census is to run on, from the options: one combination of the
// switches, or several in their order.
struct Travail {
  fc::Graines graines;
  std::vector<fc::Combinaison> combinaisons;
  fc::Mesure mesure = fc::Mesure::imprimee;
  bool modele = false;  // not favoris's own model, count and range
  // The one combination's sizes, for --list and --check.
  const std::vector<int>& tailles() const { return combinaisons[0].tailles; }
};

// The sample of --sample and --sample-seed, if asked, into *t.
int lire_echantillon(const fc::Options& o, Travail* t) {
  if (!o.echantillon) return -1;
  const std::uint64_t nombre = t->graines.plage.nombre();
  std::uint64_t taille = 0, graine = 0;
  if (!fc::nombre(o.sample, nombre, &taille) || taille == 0)
    return usage("--sample: expected 1 to " + std::to_string(nombre) +
                 " (the seeds of the range), got \"" + o.sample + "\"");
  if (!fc::nombre(o.sample_seed, UINT64_MAX, &graine))
    return usage("--sample-seed: expected 0 to 18446744073709551615, got \"" +
                 o.sample_seed + "\"");
  t->graines.echantillon.emplace(t->graines.plage, taille, graine);
  return -1;
}

// Checks the options' values into *t. Returns -1 when they hold, else the
// exit status of bad usage.
int valider(const fc::Options& o, Travail* t) {
  if (const std::string e = fc::lire_combinaisons(o.reglages, &t->combinaisons);
      !e.empty())
    return usage(e);
  if (o.measure != "printed" && o.measure != "real")
    return usage("--measure: expected printed or real, got \"" + o.measure +
                 "\"");
  if (o.measure == "real") t->mesure = fc::Mesure::reelle;
  if (!fc::lire_plage(o.seeds, &t->graines.plage))
    return usage(
        "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, "
        "got \"" +
        o.seeds + "\"");
  if (const int statut = lire_echantillon(o, t); statut >= 0) return statut;
  const favoris_modele::Reglages& r = t->combinaisons[0].reglages;
  const bool defauts = t->combinaisons.size() == 1 && r.individus == 100 &&
                       r.souples == 1 && r.durs == 1 && r.acceptees == 1;
  t->modele = !defauts || t->mesure == fc::Mesure::reelle || o.echantillon;
  if ((o.liste || o.check) && t->combinaisons.size() > 1)
    return usage(std::string(o.liste ? "--list" : "--check") +
                 ": expected one value of each switch, got " +
                 std::to_string(t->combinaisons.size()) + " combinations");
  const std::size_t n = t->tailles().size();
  if (o.liste && n != 1)
    return usage("--list: expected one table size, got " + std::to_string(n));
  if (o.liste && (o.list < 0 || o.list > t->tailles()[0]))
    return usage("--list: expected a count from 0 to " +
                 std::to_string(t->tailles()[0]) + ", got " +
                 std::to_string(o.list));
  if (o.check && n > 2)
    return usage("--check: expected one or two table sizes, got " +
                 std::to_string(n));
  if (o.threads < 1 || o.threads > fc::FILS_MAX)
    return usage("--threads: expected 1 to " + std::to_string(fc::FILS_MAX) +
                 ", got " + std::to_string(o.threads));
  return -1;
}

// Each combination's census in turn, its text after the last's: in CSV
// one header over every row. Progress runs over them all.
bool recenser_combinaisons(const fc::Options& o, const Travail& t,
                           const fc::Suivi& suivi, std::string* texte) {
  fc::Suivi chacune = suivi;
  std::uint64_t avant = 0;
  if (suivi.progres)
    chacune.progres = [&](std::uint64_t faites) {
      suivi.progres(avant + faites);
    };
  for (const fc::Combinaison& c : t.combinaisons) {
    fc::DecompteModele d(c.tailles);
    if (!fc::recenser_modele(c.reglages, t.mesure, t.graines, o.threads, &d,
                             chacune))
      return false;
    avant += t.graines.nombre();
    if (!o.csv) {
      *texte += (texte->empty() ? "" : "\n") +
                fc::en_tableau(d, c.reglages, t.mesure, t.graines);
      continue;
    }
    const std::string rangees = fc::en_csv(d, c.reglages, t.mesure, t.graines);
    *texte += texte->empty() ? rangees : rangees.substr(rangees.find('\n') + 1);
  }
  return true;
}

// The tally, or the list, written to the output whole or not at all.
int ecrire(const fc::Implementation& impl, const fc::Options& o,
           const Travail& t, const fc::Suivi& suivi,
           fc::Progression* progression) {
  // Opened first, so that an output that cannot be made fails at once; on
  // any failure or Ctrl-C it is left as it was.
  favoris_commun::Sortie sortie(o.output);
  auto en_echec = [&](const std::string& raison) {
    return echec(1, "the census could not be written" +
                        (o.output == "-" ? "" : " to " + o.output) + ": " +
                        raison);
  };
  bool fini;
  std::string texte, erreur;
  const auto ecrire_lignes = [&](const std::vector<std::uint32_t>& graines) {
    erreur = sortie.ecrire(en_lignes(graines));
    return erreur.empty();
  };
  const fc::Plage& plage = t.graines.plage;
  if (o.liste && t.modele) {
    fini = fc::lister_modele(t.combinaisons[0].reglages, t.mesure, t.graines,
                             o.threads, t.tailles()[0], o.list, ecrire_lignes,
                             suivi);
  } else if (o.liste) {
    fini = fc::lister(impl, plage, o.threads, t.tailles()[0], o.list,
                      ecrire_lignes, suivi);
  } else if (t.modele) {
    fini = recenser_combinaisons(o, t, suivi, &texte);
  } else {
    auto d = std::make_unique<fc::Decompte>(t.tailles());
    fini = fc::recenser(impl, plage, o.threads, d.get(), suivi);
    texte = o.csv ? fc::en_csv(*d) : fc::en_tableau(*d, plage);
  }
  if (progression) progression->effacer();
  if (!erreur.empty()) return en_echec(erreur);
  if (!fini) return echec(130, "interrupted");
  if (!texte.empty()) erreur = sortie.ecrire(texte);
  if (erreur.empty()) erreur = sortie.terminer();
  if (!erreur.empty()) return en_echec(erreur);
  return 0;
}

int recenser(int argc, char** argv) {
  fc::Options o;
  if (const int statut = fc::lire_options(argc, argv, &o); statut >= 0)
    return statut;
  if (o.rapport) return rapport(o.report, o.reglages);
  favoris_commun::flux_binaires();
  Travail t;
  if (const int statut = valider(o, &t); statut >= 0) return statut;
  std::string erreur;
  const fc::Implementation& impl = fc::implementation_choisie(&erreur);
  if (!erreur.empty()) return echec(2, erreur);

  fc::Suivi suivi;
  suivi.arret = &fc::intercepter_interruption();
  std::unique_ptr<fc::Progression> progression;
  if (!o.no_progress && fc::erreur_est_un_terminal()) {
    progression = std::make_unique<fc::Progression>(
        t.graines.nombre() *
        (t.modele && !o.liste && !o.check ? t.combinaisons.size() : 1));
    suivi.progres = [&](std::uint64_t faites) { progression->montrer(faites); };
  }
  if (o.check && t.modele)
    return fc::verifier_modele(t.combinaisons[0].reglages, t.graines,
                               t.tailles(), o.threads, suivi,
                               progression.get());
  if (o.check)
    return fc::verifier(impl, t.graines.plage, t.tailles(), o.threads, suivi,
                        progression.get());
  return ecrire(impl, o, t, suivi, progression.get());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return recenser(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "favoris-census: %s\n", e.what());
    return 1;
  }
}
