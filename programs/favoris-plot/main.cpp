// favoris-plot: reads a report of favoris, or a census that favoris-census
// wrote as CSV, and draws it as one SVG picture. Exit status 0 when drawn, 2
// for a bad input or bad usage, 1 when the picture could not be written, 4
// out of memory, 130, 143 or 129 when stopped by Ctrl-C, SIGTERM or SIGHUP
// as the census is; every failure is one line on standard error.
#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <new>
#include <string>

#include "commun/arret.h"
#include "commun/echec.h"
#include "commun/lecture.h"
#include "commun/lignes.h"
#include "commun/options.h"
#include "commun/recensement_csv.h"
#include "commun/sortie.h"
#include "plot/census_svg.h"
#include "plot/census_svg_sweep.h"
#include "plot/report.h"
#include "plot/report_svg.h"

namespace {

int echec(int statut, const std::string& message) {
  return favoris_commun::echec("favoris-plot", statut, message);
}

// A census that the one picture refuses may be a sweep that the sweep's
// picture draws: read again with every sweep, drawn if it is one, else
// the first refusal stands.
bool balayage(const std::string& nom, const std::string& texte,
              std::string* svg) {
  favoris_commun::Recensement lu;
  std::string e;
  favoris_plot::GeometrieBalayage g;
  if (!favoris_commun::lire_recensement(nom, texte, &lu, &e, true) ||
      !favoris_plot::disposer_balayage(lu, &g, &e))
    return false;
  *svg = favoris_plot::dessiner_balayage(lu);
  return true;
}

// The sample of *lu with the exact census of the file exact marked over
// it, or the message.
std::string avec_exact(const std::string& exact,
                       const favoris_commun::Recensement& lu,
                       std::string* svg) {
  const std::string nom = exact == "-" ? "<stdin>" : exact;
  std::string texte, e;
  if (!favoris_commun::lire_tout(exact, favoris_commun::taille_max_d_entree,
                                 &texte, &e))
    return nom + ": " + e;
  favoris_commun::Recensement x;
  if (!favoris_commun::lire_recensement(nom, texte, &x, &e)) return e;
  e = favoris_plot::dessiner_avec_exact(lu, x, svg);
  return e.empty() ? "" : "--exact: " + e;
}

int dessine(int argc, char** argv) {
  CLI::App app(
      "Draws a report of favoris as an SVG picture: who lists whom, "
      "and which of individual 0's favourites list it back. Given the CSV "
      "of favoris-census instead, draws the census: the share of "
      "populations at each count, by table size.",
      "favoris-plot");
  std::string rapport = "-";
  std::string sortie = "-";
  app.add_option("INPUT", rapport,
                 "The report or census CSV to draw; standard input when "
                 "absent or -");
  app.add_option("-o,--output", sortie,
                 "Write the picture to FILE, whole or not at all, instead of "
                 "standard output")
      ->option_text("FILE");
  std::string exact;
  app.add_option("--exact", exact,
                 "With a sample's census as INPUT, the exact census of its "
                 "model (favoris-census without --sample) to mark over its "
                 "bars, each count's exact share on the same scale")
      ->option_text("FILE");
  const int statut = favoris_commun::lire_options(
      app, argc, argv, "favoris-plot", FAVORIS_VERSION);
  if (statut >= 0) return statut;

  // Looked at between the steps, each at most a second or so, and after a
  // read that a signal cut short, when the input is a pipe that waits: a
  // stop leaves the output as it was.
  const std::atomic<bool>& arret =
      favoris_commun::intercepter_interruption(true);
  const auto arrete = [] {
    return favoris_commun::echec_d_arret("favoris-plot");
  };
  const std::string nom = rapport == "-" ? "<stdin>" : rapport;
  std::string texte, erreur;
  if (!favoris_commun::lire_tout(rapport, favoris_commun::taille_max_d_entree,
                                 &texte, &erreur)) {
    if (arret) return arrete();
    std::string forme;
    if (favoris_commun::refus_avant_le_plafond(nom, &texte, &forme))
      return echec(2, forme);
    return echec(2, nom + ": " + erreur);
  }
  if (arret) return arrete();
  std::string svg;
  if (favoris_commun::est_un_recensement(texte)) {
    favoris_commun::Recensement lu;
    if (!favoris_commun::lire_recensement(nom, texte, &lu, &erreur)) {
      if (!exact.empty() || !balayage(nom, texte, &svg))
        return echec(2, erreur);
    } else if (!exact.empty()) {
      erreur = avec_exact(exact, lu, &svg);
      if (!erreur.empty()) return echec(2, erreur);
    } else {
      svg = favoris_plot::dessiner(lu);
    }
  } else if (!exact.empty()) {
    return echec(2, "--exact: expected a census as INPUT, got a report");
  } else {
    favoris_plot::Rapport lu;
    if (!favoris_plot::lire_rapport(nom, texte, &lu, &erreur))
      return echec(2, erreur);
    svg = favoris_plot::dessiner(lu);
  }
  if (arret) return arrete();

  erreur = favoris_commun::ecrire_tout(sortie, svg);
  if (!erreur.empty() && arret) return arrete();  // a write it cut short
  if (!erreur.empty())
    return echec(1, "the picture could not be written" +
                        (sortie == "-" ? "" : " to " + sortie) + ": " + erreur);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  favoris_commun::flux_binaires();
  favoris_commun::taille_limitee_en_erreur();
  try {
    return dessine(argc, argv);
  } catch (const std::bad_alloc&) {
    // An input near the cap, under a limit on memory, say.
    return favoris_commun::echec_de_memoire("favoris-plot");
  } catch (const std::exception& e) {
    return echec(1, e.what());
  }
}
