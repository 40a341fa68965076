// favoris-census: for every seed of a range (every population by default),
// the count that favoris prints last, tallied by count for one table size
// or several; or the seeds of one count; or the report of one seed; or the
// check of a kernel on every seed against a second computation.
// Exit status 0 when done, 2 for bad usage, 1 when the output could not be
// written, 3 when the check finds a difference, 130 when stopped by Ctrl-C;
// every failure is one line on standard error.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "arguments.h"
#include "commun/echec.h"
#include "commun/options.h"
#include "commun/sortie.h"
#include "implementation.h"
#include "recensement.h"
#include "resultats.h"
#include "src/gros_tableau.h"
#include "src/random.h"
#include "terminal.h"

namespace fc = favoris_census;

namespace {

constexpr int FILS_MAX = 1024;

int echec(int statut, const std::string& message) {
  return favoris_commun::echec("favoris-census", statut, message);
}

// Bad usage: one line on standard error, exit status 2.
int usage(const std::string& message) {
  return echec(2, message + " (see --help)");
}

// The report of favoris for a seed, by the simulation itself, on standard
// output in the platform's text mode, as favoris writes it.
int rapport(const std::string& texte) {
  std::uint64_t graine;
  if (!fc::nombre(texte, 0xFFFFFFFF, &graine))
    return usage("--report: expected a seed from 0 to 4294967295, got \"" +
                 texte + "\"");
  favoris::srand(static_cast<std::uint32_t>(graine));
  auto tableau = std::make_unique<favoris::gros_tableau>();
  tableau->test();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int erreur = errno;
    return echec(1, std::string("the report could not be written: ") +
                        (erreur != 0 ? std::strerror(erreur) : "write error"));
  }
  return 0;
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

// The exhaustive check of impl over plage: one line on standard output when
// every count agrees, else the first difference on standard error.
int verifier(const fc::Implementation& impl, const fc::Plage& plage,
             const std::vector<int>& seules, int threads,
             const fc::Suivi& suivi, fc::Progression* progression) {
  fc::Ecart e;
  const fc::Verification v =
      fc::verifier(impl, plage, threads, seules, suivi, &e);
  if (progression) progression->effacer();
  if (v == fc::Verification::arretee) return echec(130, "interrupted");
  const std::string noyau = std::string("the ") + impl.nom + " kernel";
  const std::string chemin =
      e.trie ? " (sorting, every size)" : " (not sorting, one or two sizes)";
  if (v == fc::Verification::ecart && !e.au_decompte)
    return echec(3, "seed " + std::to_string(e.graine) + ", " +
                        favoris_commun::favoris_de(e.taille) + ": " + noyau +
                        chemin + " gives " + std::to_string(e.rapide) +
                        ", the check " + std::to_string(e.verifie));
  if (v == fc::Verification::ecart)
    return echec(
        3, "count " + std::to_string(e.compte) + " at " +
               favoris_commun::favoris_de(e.taille) + ": " + noyau + chemin +
               " tallies " + favoris_commun::groupe(e.rapide) +
               " populations, the check " + favoris_commun::groupe(e.verifie));
  std::string tailles;
  for (std::size_t i = 0; i < seules.size(); i++)
    tailles += (i == 0 ? "" : " and ") + std::to_string(seules[i]);
  std::printf(
      "seeds %u to %u: %s populations, each count as the check gives it, "
      "with %s: at every size sorting, at %s favourites not sorting\n",
      static_cast<unsigned>(plage.premiere),
      static_cast<unsigned>(plage.derniere),
      favoris_commun::groupe(plage.nombre()).c_str(), noyau.c_str(),
      tailles.c_str());
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return echec(1, "the check could not be written");
  return 0;
}

// The command line, as given.
struct Options {
  std::string seeds = "0..2147483647", favourites = "30", report, output = "-";
  int list = -1, threads = fc::processeurs_permis();
  bool csv = false, no_progress = false, check = false;
  bool liste = false, rapport = false;  // --list, --report given
};

// What the census is to run on, from the options.
struct Travail {
  fc::Plage plage;
  std::vector<int> tailles;
};

// Reads the command line into *o. Returns -1 when the census is to go on,
// else the exit status to end with (--help, --version, bad usage).
int lire(int argc, char** argv, Options* o) {
  CLI::App app(
      "Decides, for every seed of a range, the count that favoris prints "
      "last (how many of individual 0's favourites list it back), and tallies "
      "the seeds by count. Seeds S and S + 2^31 draw the same population, so "
      "the default range, 0..2147483647, is every population.",
      "favoris-census");
  app.add_option("--seeds", o->seeds,
                 "The seeds FIRST to LAST, both included, 0 to 4294967295 "
                 "(default: 0..2147483647, every population)")
      ->option_text("FIRST..LAST");
  app.add_option("--favourites", o->favourites,
                 "Tables of F favourites instead of 30, 1 <= F <= " +
                     std::to_string(fc::TAILLE_MAX) +
                     ": one size, several (F,F,...) or all, in one pass")
      ->option_text("F[,F...]|all");
  auto* list = app.add_option("--list", o->list,
                              "Instead of the tally, every seed whose count "
                              "is K, one a line, ascending (one F only)")
                   ->option_text("K");
  app.add_option("--threads", o->threads,
                 "Threads to run (default: the processors this process may "
                 "use; at most " +
                     std::to_string(FILS_MAX) + ")")
      ->option_text("N");
  auto* csv = app.add_flag("--csv", o->csv,
                           "Rows favourites,count,populations instead of a "
                           "table");
  auto* output =
      app.add_option("-o,--output", o->output,
                     "Write to FILE, whole or not at all, instead of standard "
                     "output")
          ->option_text("FILE");
  app.add_flag("--no-progress", o->no_progress,
               "No progress line on a terminal's standard error");
  auto* report = app.add_option("--report", o->report,
                                "Instead of a census, print the report that "
                                "favoris writes when its clock gives SEED")
                     ->option_text("SEED");
  auto* check = app.add_flag("--check", o->check,
                             "Instead of the tally, check the kernel on every "
                             "seed against a second computation: at every "
                             "size by its path for many sizes, and at the one "
                             "or two sizes of --favourites by its path for "
                             "few");
  csv->excludes(list);
  check->excludes(list);
  check->excludes(csv);
  check->excludes(output);
  for (CLI::Option* autre : app.get_options()) {
    if (autre != report && autre->get_name() != "--help")
      report->excludes(autre);
  }
  const int statut = favoris_commun::lire_options(
      app, argc, argv, "favoris-census", FAVORIS_VERSION);
  o->liste = !list->empty();
  o->rapport = !report->empty();
  return statut;
}

// Checks the options' values into *t. Returns -1 when they hold, else the
// exit status of bad usage.
int valider(const Options& o, Travail* t) {
  if (!fc::lire_plage(o.seeds, &t->plage))
    return usage(
        "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= 4294967295, "
        "got \"" +
        o.seeds + "\"");
  if (!fc::lire_tailles(o.favourites, &t->tailles))
    return usage("--favourites: expected sizes from 1 to " +
                 std::to_string(fc::TAILLE_MAX) +
                 " separated by commas, or all, got \"" + o.favourites + "\"");
  const std::size_t n = t->tailles.size();
  if (o.liste && n != 1)
    return usage("--list: expected one table size, got " + std::to_string(n));
  if (o.liste && (o.list < 0 || o.list > t->tailles[0]))
    return usage("--list: expected a count from 0 to " +
                 std::to_string(t->tailles[0]) + ", got " +
                 std::to_string(o.list));
  if (o.check && n > 2)
    return usage("--check: expected one or two table sizes, got " +
                 std::to_string(n));
  if (o.threads < 1 || o.threads > FILS_MAX)
    return usage("--threads: expected 1 to " + std::to_string(FILS_MAX) +
                 ", got " + std::to_string(o.threads));
  return -1;
}

// The tally, or the list, written to the output whole or not at all.
int ecrire(const fc::Implementation& impl, const Options& o, const Travail& t,
           const fc::Suivi& suivi, fc::Progression* progression) {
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
  if (o.liste) {
    fini = fc::lister(
        impl, t.plage, o.threads, t.tailles[0], o.list,
        [&](const std::vector<std::uint32_t>& graines) {
          erreur = sortie.ecrire(en_lignes(graines));
          return erreur.empty();
        },
        suivi);
  } else {
    auto d = std::make_unique<fc::Decompte>(t.tailles);
    fini = fc::recenser(impl, t.plage, o.threads, d.get(), suivi);
    texte = o.csv ? fc::en_csv(*d) : fc::en_tableau(*d, t.plage);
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
  Options o;
  if (const int statut = lire(argc, argv, &o); statut >= 0) return statut;
  if (o.rapport) return rapport(o.report);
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
    progression = std::make_unique<fc::Progression>(t.plage.nombre());
    suivi.progres = [&](std::uint64_t faites) { progression->montrer(faites); };
  }
  if (o.check)
    return verifier(impl, t.plage, t.tailles, o.threads, suivi,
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
