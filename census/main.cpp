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

// A decimal number, digits only, no larger than max.
bool nombre(std::string_view texte, std::uint64_t max, std::uint64_t* n) {
  if (texte.empty() || texte.size() > 20) return false;
  const char* fin = texte.data() + texte.size();
  std::uint64_t valeur = 0;
  const auto [ou, err] = std::from_chars(texte.data(), fin, valeur);
  *n = valeur;
  return err == std::errc() && ou == fin && valeur <= max;
}

bool lire_plage(const std::string& texte, fc::Plage* plage) {
  const std::size_t points = texte.find("..");
  std::uint64_t premiere, derniere;
  if (points == std::string::npos ||
      !nombre(std::string_view(texte).substr(0, points), 0xFFFFFFFF,
              &premiere) ||
      !nombre(std::string_view(texte).substr(points + 2), 0xFFFFFFFF,
              &derniere) ||
      premiere > derniere)
    return false;
  plage->premiere = static_cast<std::uint32_t>(premiere);
  plage->derniere = static_cast<std::uint32_t>(derniere);
  return true;
}

bool lire_tailles(const std::string& texte, std::vector<int>* tailles) {
  tailles->clear();
  if (texte == "all") {
    for (int f = 1; f <= fc::TAILLE_MAX; f++) tailles->push_back(f);
    return true;
  }
  std::size_t debut = 0;
  while (true) {
    const std::size_t virgule = std::min(texte.find(',', debut), texte.size());
    std::uint64_t f;
    if (!nombre(std::string_view(texte).substr(debut, virgule - debut),
                fc::TAILLE_MAX, &f) ||
        f == 0)
      return false;
    tailles->push_back(static_cast<int>(f));
    if (virgule == texte.size()) break;
    debut = virgule + 1;
  }
  std::sort(tailles->begin(), tailles->end());
  tailles->erase(std::unique(tailles->begin(), tailles->end()), tailles->end());
  return true;
}

// The report of favoris for a seed, by the simulation itself, on standard
// output in the platform's text mode, as favoris writes it.
int rapport(const std::string& texte) {
  std::uint64_t graine;
  if (!nombre(texte, 0xFFFFFFFF, &graine))
    return echec(2, "--report: expected a seed from 0 to 4294967295, got \"" +
                        texte + "\" (see --help)");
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

int recenser(int argc, char** argv) {
  CLI::App app(
      "Decides, for every seed of a range, the count that favoris prints "
      "last (how many of individual 0's favourites list it back), and tallies "
      "the seeds by count. Seeds S and S + 2^31 draw the same population, so "
      "the default range, 0..2147483647, is every population.",
      "favoris-census");
  std::string seeds = "0..2147483647", favourites = "30", report, output = "-";
  int list = -1, threads = fc::processeurs_permis();
  bool csv = false, no_progress = false, check = false;
  app.add_option("--seeds", seeds,
                 "The seeds FIRST to LAST, both included, 0 to 4294967295 "
                 "(default: 0..2147483647, every population)")
      ->option_text("FIRST..LAST");
  app.add_option("--favourites", favourites,
                 "Tables of F favourites instead of 30, 1 <= F <= 100: one "
                 "size, several (F,F,...) or all, in one pass")
      ->option_text("F[,F...]|all");
  auto* l = app.add_option("--list", list,
                           "Instead of the tally, every seed whose count is "
                           "K, one a line, ascending (one F only)")
                ->option_text("K");
  app.add_option("--threads", threads,
                 "Threads to run (default: the processors this process may "
                 "use; at most 1024)")
      ->option_text("N");
  auto* c = app.add_flag("--csv", csv,
                         "Rows favourites,count,populations instead of a "
                         "table");
  auto* o =
      app.add_option("-o,--output", output,
                     "Write to FILE, whole or not at all, instead of standard "
                     "output")
          ->option_text("FILE");
  app.add_flag("--no-progress", no_progress,
               "No progress line on a terminal's standard error");
  auto* r = app.add_option("--report", report,
                           "Instead of a census, print the report that "
                           "favoris writes when its clock gives SEED")
                ->option_text("SEED");
  auto* k = app.add_flag("--check", check,
                         "Instead of the tally, check the kernel on every "
                         "seed against a second computation: at every size "
                         "by its path for many sizes, and at the one or two "
                         "sizes of --favourites by its path for few");
  c->excludes(l);
  k->excludes(l);
  k->excludes(c);
  k->excludes(o);
  for (CLI::Option* o : app.get_options()) {
    if (o != r && o->get_name() != "--help") r->excludes(o);
  }
  const int statut = favoris_commun::lire_options(
      app, argc, argv, "favoris-census", FAVORIS_VERSION);
  if (statut >= 0) return statut;
  if (!r->empty()) return rapport(report);

  favoris_commun::flux_binaires();
  fc::Plage plage;
  if (!lire_plage(seeds, &plage))
    return echec(2,
                 "--seeds: expected FIRST..LAST, 0 <= FIRST <= LAST <= "
                 "4294967295, got \"" +
                     seeds + "\" (see --help)");
  std::vector<int> tailles;
  if (!lire_tailles(favourites, &tailles))
    return echec(2,
                 "--favourites: expected sizes from 1 to 100 separated by "
                 "commas, or all, got \"" +
                     favourites + "\" (see --help)");
  const bool liste = !l->empty();
  if (liste && tailles.size() != 1)
    return echec(2, "--list: expected one table size, got " +
                        std::to_string(tailles.size()) + " (see --help)");
  if (liste && (list < 0 || list > tailles[0]))
    return echec(2, "--list: expected a count from 0 to " +
                        std::to_string(tailles[0]) + ", got " +
                        std::to_string(list) + " (see --help)");
  if (check && tailles.size() > 2)
    return echec(2, "--check: expected one or two table sizes, got " +
                        std::to_string(tailles.size()) + " (see --help)");
  if (threads < 1 || threads > FILS_MAX)
    return echec(2, "--threads: expected 1 to " + std::to_string(FILS_MAX) +
                        ", got " + std::to_string(threads) + " (see --help)");
  std::string erreur;
  const fc::Implementation& impl = fc::implementation_choisie(&erreur);
  if (!erreur.empty()) return echec(2, erreur);

  fc::Suivi suivi;
  suivi.arret = &fc::intercepter_interruption();
  std::unique_ptr<fc::Progression> progression;
  if (!no_progress && fc::erreur_est_un_terminal()) {
    progression = std::make_unique<fc::Progression>(plage.nombre());
    suivi.progres = [&](std::uint64_t faites) { progression->montrer(faites); };
  }
  if (check)
    return verifier(impl, plage, tailles, threads, suivi, progression.get());

  // Opened first, so that an output that cannot be made fails at once; on
  // any failure or Ctrl-C it is left as it was.
  favoris_commun::Sortie sortie(output);
  auto en_echec = [&](const std::string& raison) {
    return echec(1, "the census could not be written" +
                        (output == "-" ? "" : " to " + output) + ": " + raison);
  };
  bool fini;
  std::string texte;
  if (liste) {
    fini = fc::lister(
        impl, plage, threads, tailles[0], list,
        [&](const std::vector<std::uint32_t>& graines) {
          erreur = sortie.ecrire(en_lignes(graines));
          return erreur.empty();
        },
        suivi);
  } else {
    auto d = std::make_unique<fc::Decompte>(tailles);
    fini = fc::recenser(impl, plage, threads, d.get(), suivi);
    texte = csv ? fc::en_csv(*d) : fc::en_tableau(*d, plage);
  }
  if (progression) progression->effacer();
  if (!erreur.empty()) return en_echec(erreur);
  if (!fini) return echec(130, "interrupted");
  if (!texte.empty()) erreur = sortie.ecrire(texte);
  if (erreur.empty()) erreur = sortie.terminer();
  if (!erreur.empty()) return en_echec(erreur);
  return 0;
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
