// favoris-plot: reads a report of favoris, or a census that favoris-census
// wrote as CSV, and draws it as one SVG picture. Exit status 0 when drawn, 2
// for a bad input or bad usage, 1 when the picture could not be written;
// every failure is one line on standard error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "commun/echec.h"
#include "commun/entree.h"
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

// A census too large to read whole can hold no picture, but its form may
// already say why (a sweep of two switches, say, or several sizes a
// value): the reader's message at the first of its lines that do not fit,
// if it comes before the cap. REQUIRES: *texte, what was read of it.
bool refus_de_forme(const std::string& nom, std::string* texte,
                    std::string* message) {
  const std::size_t max = favoris_commun::taille_max_d_entree(*texte);
  if (texte->size() <= max || !favoris_commun::est_un_recensement(*texte))
    return false;
  texte->resize(texte->rfind('\n', max) + 1);
  favoris_commun::Recensement lu;
  return !favoris_commun::lire_recensement(nom, *texte, &lu, message) &&
         message->find("got the end of the census") == std::string::npos;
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

  const std::string nom = rapport == "-" ? "<stdin>" : rapport;
  std::string texte, erreur;
  if (!favoris_commun::lire_tout(rapport, favoris_commun::taille_max_d_entree,
                                 &texte, &erreur)) {
    std::string forme;
    if (refus_de_forme(nom, &texte, &forme)) return echec(2, forme);
    return echec(2, nom + ": " + erreur);
  }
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

  erreur = favoris_commun::ecrire_tout(sortie, svg);
  if (!erreur.empty())
    return echec(1, "the picture could not be written" +
                        (sortie == "-" ? "" : " to " + sortie) + ": " + erreur);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  favoris_commun::flux_binaires();
  try {
    return dessine(argc, argv);
  } catch (const std::exception& e) {
    // Out of memory for a report near the size cap, say.
    std::fprintf(stderr, "favoris-plot: %s\n", e.what());
    return 1;
  }
}
