/*
 * Words a census's heading and chooses the picture that shows it. Counts, seeds and shares are
 * first turned into short phrases, which titre sets line by line at the top of the SVG. The
 * drawing entry points then hand the census to barres or carte. The two that set a sample beside
 * an exact census first go through one shared check, which either prepares the exact census at the
 * sample's size or returns the reason for refusing; an empty reason means success.
 */
#include "plot/census_svg.h"

#include "commun/recensement_valeurs.h"
#include "plot/census_svg_parts.h"
#include "plot/dessin.h"
#include "plot/palette.h"

namespace favoris_plot {

namespace fcm = favoris_commun;

// Only the two exact totals get the wording "all"; any other total is given as a plain number,
// with the singular kept for 1.
std::string populations(std::uint64_t total) {
  if (total == fcm::POPULATIONS)
    return "all " + fcm::groupe(total) + " populations";
  if (total == 2 * fcm::POPULATIONS)
    return "all " + fcm::groupe(fcm::POPULATIONS) +
           " populations, each counted twice";
  return fcm::groupe(total) + (total == 1 ? " population" : " populations");
}

// Picks the smallest step whose labels lie at least pas_min pixels apart, with pixels the width of
// one unit. At 7 pixels and a minimum of 30, steps 1 and 2 give 7 and 14, and 5 gives 35, so the
// result is 5. When even 50 falls short the answer is 100, whatever its spacing.
int pas_etiquettes(int pixels, int pas_min) {
  for (const int pas : {1, 2, 5, 10, 20, 50})
    if (pas * pixels >= pas_min) return pas;
  return 100;
}

// Scales pixels by millioniemes / UN and rounds half up in integers alone, so no floating point
// affects the picture. Half of UN over 5 pixels gives (5 UN + UN) / (2 UN) = 3. pixels must not be
// negative, as the product is unsigned.
int pixel(std::uint64_t millioniemes, int pixels) {
  constexpr std::uint64_t un = fcm::UN;
  return static_cast<int>((2 * millioniemes * pixels + un) / (2 * un));
}

namespace {

// ", share 2/3" or ", shares 1+3/3" of a census of some shares, else "".
// A heading's runs: a merge of many pieces may hold thousands, which no
// line of a picture can show, so beyond a few they are said in a few words.
constexpr std::size_t RUNS_MONTRES = 2;

// "2,000 seeds in 1,000 runs from 0 to 3998": e in a few words.
std::string resume(const fcm::Ensemble& e, const std::string& quoi) {
  // front() and back() need a non-empty e, which both callers ensure by coming here only above
  // RUNS_MONTRES runs. The span is right only if the runs are in ascending order.
  return fcm::groupe(fcm::taille(e)) + " " + quoi + " in " +
         fcm::groupe(e.size()) + " runs from " +
         std::to_string(e.front().premiere) + " to " +
         std::to_string(e.back().derniere);
}

// The long form depends on the number of runs, the plural on the number of shares: a single run
// 1..3 is written out in full, yet says "shares".
std::string les_parts(const fcm::Provenance& p) {
  if (p.parts == 0) return "";
  if (p.numeros.size() > RUNS_MONTRES)
    return ", " + resume(p.numeros, "shares of " + std::to_string(p.parts));
  return (fcm::taille(p.numeros) == 1 ? ", share " : ", shares ") +
         fcm::texte_des_parts(p);
}

// "seeds 0..99", "seeds 0..9+20..29", or many runs in a few words.
std::string les_graines(const fcm::Provenance& p) {
  if (p.graines.size() > RUNS_MONTRES) return resume(p.graines, "seeds");
  return "seeds " + fcm::texte_des_graines(p);
}

}  // namespace

// Opens the SVG and writes the heading, so it has to run before anything else is drawn into *svg.
// The model line needs a provenance, and the sample line a provenance with a sample size above 0.
void titre(const Recensement& r, const Entete& e, int largeur, int hauteur,
           std::string* svg) {
  const std::string combien = populations(r.total);
  ouvrir(svg, largeur, hauteur);
  ecrire(svg, "<title>A census of favoris: %s, %s</title>\n", e.quoi.c_str(),
         combien.c_str());
  svg->append("<desc>" + e.description + "</desc>\n");
  // SVG paints in document order, so the background must come before the text it would otherwise
  // cover.
  ecrire(svg,
         "<rect width=\"%d\" height=\"%d\" fill=\"" FAVORIS_BLANC
         "\"/>\n"
         "<text x=\"20\" y=\"30\" font-size=\"20\" font-weight=\"bold\">"
         "A census of favoris: %s</text>\n"
         "<text id=\"counted\" x=\"20\" y=\"54\" font-size=\"15\">%s%s"
         "</text>\n<text x=\"20\" y=\"76\" fill=\"" FAVORIS_GRIS
         "\">%s</text>\n",
         largeur, hauteur, e.quoi.c_str(), combien.c_str(), e.suite.c_str(),
         e.lecture.c_str());
  if (!r.provenance) return;
  const fcm::Provenance& i = *r.provenance;
  // For a sample, seeds and shares are left out here because the sample line below gives them.
  const std::string modele =
      fcm::le_modele(i.valeurs, r.balaye, r.valeurs) + "; " +
      (i.mesure == fcm::Mesure::reelle ? "the count without placeholders"
                                       : "the count printed") +
      (i.echantillon > 0 ? "" : "; " + les_graines(i)) +
      (i.echantillon == 0 ? les_parts(i) : "");
  ecrire(svg,
         "<text id=\"model\" x=\"20\" y=\"98\" fill=\"" FAVORIS_GRIS
         "\">%s</text>\n",
         modele.c_str());
  if (i.echantillon == 0) return;
  // Intervals are announced as drawn only for a single table size, the case that dessiner gives to
  // barres; otherwise the reader is sent to the CSV.
  const std::string echantillon =
      "A sample of " + fcm::groupe(i.echantillon) +
      (i.echantillon == 1 ? " seed" : " seeds") + " drawn from " +
      fcm::texte_des_graines(i) + " with sampling seed " +
      i.graine_echantillon + les_parts(i) +
      (r.tailles.size() == 1 ? ", with 95% intervals"
                             : "; the CSV gives 95% intervals");
  ecrire(svg,
         "<text id=\"sample\" x=\"20\" y=\"118\" fill=\"" FAVORIS_GRIS
         "\">%s</text>\n",
         echantillon.c_str());
}

// A sweep has one entry in tailles for each of its values, so it goes to carte even if those sizes
// are equal.
std::string dessiner(const Recensement& r) {
  return r.tailles.size() == 1 ? barres(r) : carte(r);
}

std::string dessiner_en_cours(const Recensement& r, std::uint64_t tous) {
  return barres(r, nullptr, tous);
}

namespace {

// The exact census tout at the sample e's size into *x, or why the two
// cannot share a picture.
std::string aupres_de_l_exact(const Recensement& e, const Recensement& tout,
                              Recensement* x) {
  // The cheap refusals come first, so that *x is filled only from one sample and one exact census,
  // each of a single model.
  if (!e.provenance || e.provenance->echantillon == 0)
    return "expected a sample beside the exact census, got every seed of a "
           "range";
  if (tout.provenance && tout.provenance->echantillon > 0)
    return "expected the exact census, got a sample";
  if (e.modeles.size() > 1 || tout.modeles.size() > 1)
    return "expected one model in each census, got a sweep";
  *x = e.tailles.size() == 1 ? fcm::aux_tailles(tout, e.tailles) : tout;
  // Compared after the narrowing, which shows whether the exact census has the sample's size: if
  // *x comes back with no size, the message ends "got 1 and 0".
  if (e.tailles.size() != 1 || x->tailles != e.tailles)
    return "expected the sample's one table size in both, got " +
           std::to_string(e.tailles.size()) + " and " +
           std::to_string(x->tailles.size());
  // A census without provenance stands for the default model and the printed count, so it can
  // still be matched with a sample of that model.
  const fcm::Valeurs vx =
      x->provenance ? x->provenance->valeurs : fcm::defauts();
  const fcm::Mesure mx =
      x->provenance ? x->provenance->mesure : fcm::Mesure::imprimee;
  if (vx != e.provenance->valeurs || mx != e.provenance->mesure)
    return "expected the exact census of the sample's model, got another";
  return "";
}

}  // namespace

// Returns the reason for a refusal, leaving *svg as it was, or "" once *svg holds the picture.
std::string dessiner_avec_exact(const Recensement& e, const Recensement& tout,
                                std::string* svg) {
  Recensement x;
  std::string pourquoi = aupres_de_l_exact(e, tout, &x);
  if (pourquoi.empty()) *svg = barres(e, &x);
  return pourquoi;
}

std::string disposer_avec_exact(const Recensement& e, const Recensement& tout,
                                NombresEtTraits* g) {
  Recensement x;
  std::string pourquoi = aupres_de_l_exact(e, tout, &x);
  if (pourquoi.empty()) *g = nombres_et_traits(e, x);
  return pourquoi;
}

}  // namespace favoris_plot
