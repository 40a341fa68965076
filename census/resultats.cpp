/*
 * Writes a census's tallies out through two sinks, one giving text to a callback and the other
 * filling a Recensement. A sink gets commencer once, before the first model, then recevoir for
 * each model in turn. The readable table is built by en_tableau, which joins one bloc for each
 * table size, while CSV rows come from fcm::rangees. Both take their account of what was counted
 * from a Provenance, which provenance() makes from the settings and seeds and origine puts into
 * words.
 */
#include "census/resultats.h"

#include <cmath>

#include "commun/distribution.h"
#include "commun/intervalles.h"
#include "commun/recensement_csv.h"
#include "commun/recensement_valeurs.h"

namespace favoris_census {

namespace {

namespace fcm = favoris_commun;

std::string a_droite(const std::string& texte, std::size_t largeur) {
  // The sizes are unsigned, so the difference is taken only when it is positive; a text wider than
  // its column is kept whole.
  return std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ') +
         texte;
}

// Rounds to nearest in integers alone, halves up: 1 over 2 gives (2 + 2) / 4 = 1, and 1 over 3
// gives (2 + 3) / 6 = 0. The denominator must not be zero, and the sums must fit in 64 bits.
std::uint64_t arrondi(std::uint64_t numerateur, std::uint64_t denominateur) {
  return (2 * numerateur + denominateur) / (2 * denominateur);
}

// A share as a percentage with four decimals; a share too small to show
// is written as such rather than as 0.
std::string part(std::uint64_t n, std::uint64_t sur) {
  // Leaving here on zero also keeps an empty tally, where sur is 0 as well, from a division by
  // zero.
  if (n == 0) return "0%";
  // 1 of 3 gives 333333, shown as "33.3333%"; 1 of 3,000,000 rounds to 0 and is shown as
  // "<0.0001%".
  const std::uint64_t q = arrondi(n * 1000000, sur);  // of 10^-4 percent
  if (q == 0) return "<0.0001%";
  return fcm::avec_decimales(q, 4) + "%";
}

}  // namespace

namespace {

// Runs of numbers as people read them: "0 to 999, 5000 to 5999".
std::string en_mots(const fcm::Ensemble& e) {
  std::string texte;
  // A run of a single number is still written with both ends, as "5 to 5".
  for (const fcm::Bornes& b : e)
    texte += (texte.empty() ? "" : ", ") + std::to_string(b.premiere) + " to " +
             std::to_string(b.derniere);
  return texte;
}

// Which shares, "share 3 of 64" or "shares 1..3+5 of 64".
std::string les_parts(const fcm::Provenance& p) {
  // The numbers are counted, not the runs, so 1..3 is plural though it is one run.
  const bool une = fcm::taille(p.numeros) == 1;
  return (une ? "share " : "shares ") +
         fcm::en_texte(p.numeros, fcm::Ecriture::numeros) + " of " +
         std::to_string(p.parts);
}

// Where a block's populations come from: every population, a range of
// consecutive seeds, a sample, or some shares of them.
std::string origine(const fcm::Provenance& p) {
  const std::string bornes = en_mots(p.graines);
  // The sample is tested first because it may be split into shares too; its shares are then told
  // as draws, not as seeds.
  if (p.echantillon > 0)
    return "a sample of " + fcm::groupe(p.echantillon) +
           (p.echantillon == 1 ? " seed" : " seeds") + " from " + bornes +
           " (sampling seed " + p.graine_echantillon + ")" +
           (p.parts > 0
                ? ", " + les_parts(p) + ": draws " + en_mots(fcm::comptees(p))
                : "");
  if (p.parts > 0)
    return les_parts(p) + " of seeds " + bornes + ": seeds " +
           en_mots(fcm::comptees(p)) + " (not a sample)";
  // Several runs are settled before the size is looked at, so the full range below goes without a
  // remark only when it is one run.
  if (p.graines.size() > 1) return "seeds " + bornes + " (not a sample)";
  if (fcm::taille(p.graines) >= POPULATIONS) return "seeds " + bornes;
  return "consecutive seeds " + bornes + " (a range, not a sample)";
}

// A share in [0, 1] as a percentage with four decimals, rounded to nearest.
// (x * 1e6 as one product, so that it rounds once.)
std::string pourcentage(double x) {
  // 0.5 becomes 500000, then "50.0000%". The cast to unsigned relies on x not being negative.
  return fcm::avec_decimales(static_cast<std::uint64_t>(std::llround(x * 1e6)),
                             4) +
         "%";
}

// One size's block of the table: its heading, every count, the summary; a
// sample's shares and mean with their 95% intervals.
std::string bloc(int f, const fcm::Distribution& dist,
                 const fcm::Provenance& g) {
  const std::uint64_t n = fcm::total(dist);
  std::string texte = "Tables of " + fcm::favoris_de(f) + ", " + origine(g) +
                      ": " + fcm::groupe(n) +
                      (n == 1 ? " population\n\n" : " populations\n\n");
  const bool echantillon = g.echantillon > 0;
  texte += echantillon ? "count    populations      share            95% "
                         "interval\n"
                       : "count    populations      share\n";
  // c reaches f itself, so dist is read at f + 1 places. The widths 5, 15 and 11 end each column
  // under the last letter of its heading, and an interval fills 11 + 4 + 9 = 24 more.
  for (int c = 0; c <= f; c++) {
    const std::uint64_t p = dist[c];
    texte += a_droite(std::to_string(c), 5) + a_droite(fcm::groupe(p), 15) +
             a_droite(part(p, n), 11);
    if (echantillon && n > 0) {
      const fcm::Intervalle i = fcm::wilson(p, n);
      texte += a_droite(pourcentage(i.bas), 11) + " to " +
               a_droite(pourcentage(i.haut), 9);
    }
    texte += "\n";
  }
  texte += "total " + fcm::groupe(n) + ", mean " +
           fcm::avec_decimales(fcm::moyenne_millioniemes(dist), 6);
  // An empty sample gets neither the intervals of its rows nor this one; a sample of one has a
  // mean but no interval for it, which the line says.
  if (echantillon && n > 0) {
    const fcm::Moyenne m = fcm::moyenne(dist);
    texte += m.defini ? " (95% interval " + fcm::decimal(m.intervalle.bas, 4) +
                            " to " + fcm::decimal(m.intervalle.haut, 4) + ")"
                      : " (no interval for a sample of one)";
  }
  return texte + ", median " + std::to_string(fcm::mediane(dist)) + "\n";
}

}  // namespace

fcm::Provenance provenance(const favoris_modele::Reglages& r,
                           fcm::Mesure mesure, const Graines& g) {
  fcm::Provenance p;
  p.valeurs = r.valeurs();
  p.mesure = mesure;
  // The whole range is recorded even when a sample or a share narrows it; those go in their own
  // fields, and share 3 of 64 becomes parts 64 with the single run 3 to 3.
  p.graines = {{g.entiere.premiere, g.entiere.derniere}};
  if (g.echantillon) {
    p.echantillon = g.echantillon->taille();
    p.graine_echantillon = std::to_string(g.echantillon->graine_echantillon());
  }
  if (!g.part.entiere()) {
    p.parts = g.part.nombre;
    p.numeros = {{g.part.numero, g.part.numero}};
  }
  return p;
}

std::string en_tableau(const Resultat& r) {
  const fcm::Provenance& p = r.provenance;
  std::string texte;
  if (r.forme != fcm::Forme::defauts)
    texte =
        fcm::le_modele(p.valeurs) + "; " +
        (p.mesure == fcm::Mesure::imprimee ? "the count that the run prints"
                                           : "the count without placeholders") +
        "\n\n";
  // tailles and distributions run in parallel: entry i of one belongs to entry i of the other.
  for (std::size_t i = 0; i < r.tailles.size(); i++) {
    if (i > 0) texte += "\n";
    texte += bloc(r.tailles[i], r.distributions[i], p);
  }
  return texte;
}

namespace {

class EnTexte : public Puits {
 public:
  EnTexte(bool csv, std::function<bool(const std::string&)> ecrire)
      : csv_(csv), ecrire_(std::move(ecrire)) {}

  bool commencer(fcm::Forme forme) override {
    // The table has no common header, so nothing is written and the census goes on.
    return !csv_ || ecrire_(fcm::en_tete(forme) + "\n");
  }
  bool recevoir(const Resultat& r) override {
    // The first table comes without a blank line before it and each later one with it; CSV rows
    // follow one another directly.
    const bool premier = !suivant_;
    suivant_ = true;
    return ecrire_(
        csv_ ? fcm::rangees(r.forme, r.provenance, r.tailles, r.distributions)
             : (premier ? "" : "\n") + en_tableau(r));
  }

 private:
  bool csv_, suivant_ = false;
  std::function<bool(const std::string&)> ecrire_;
};

}  // namespace

std::unique_ptr<Puits> en_texte(
    bool csv, std::function<bool(const std::string&)> ecrire) {
  return std::make_unique<EnTexte>(csv, std::move(ecrire));
}

namespace {

// Holds a pointer that it does not own, so the Recensement must outlive the sink. commencer
// empties it and sets its form before any model is added, and neither method ever stops the
// census.
class EnValeurs : public Puits {
 public:
  explicit EnValeurs(fcm::Recensement* r) : r_(r) {}

  bool commencer(fcm::Forme forme) override {
    *r_ = fcm::Recensement();
    r_->forme = forme;
    return true;
  }

  bool recevoir(const Resultat& r) override {
    fcm::ajouter({r.provenance, r.tailles, r.distributions}, r_);
    return true;
  }

 private:
  fcm::Recensement* r_;
};

}  // namespace

std::unique_ptr<Puits> en_valeurs(fcm::Recensement* r) {
  return std::make_unique<EnValeurs>(r);
}

}  // namespace favoris_census
