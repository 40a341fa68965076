/*
 * Builds the census's CSV text and works out, from a Provenance, which seeds or sample positions
 * it counted. en_tete and rangees branch on the same Forme and have to keep their columns in the
 * same order. comptees settles the counted runs, and populations_de measures them. The cap on an
 * input's size is worked out from its first two lines.
 */
#include "commun/recensement_csv.h"

#include <algorithm>

#include "commun/intervalles.h"
#include "commun/lignes.h"

namespace favoris_commun {

static_assert(RANGEES_MAX * RANGEE_MAX <= TAILLE_MAX_ENTREE,
              "every census a picture draws is read");

std::string en_tete(Forme forme) {
  if (forme == Forme::defauts) return "favourites,count,populations";
  std::string texte;
  for (const Interrupteur& i : INTERRUPTEURS)
    texte += std::string(i.colonne) + ",";
  texte += "measure,seeds,";
  if (forme == Forme::echantillon) texte += "sample,sample_seed,";
  texte += "shares,favourites,count,populations";
  if (forme == Forme::echantillon)
    texte += ",share,share_low,share_high,mean,mean_low,mean_high";
  return texte;
}

// Each field brings its own leading comma, to be appended to a row. d needs at least one
// population, as its total is the divisor.
std::string decimales_de_part(const Distribution& d, std::size_t c) {
  const std::uint64_t n = total(d);
  const Intervalle w = wilson(d[c], n);
  return "," + decimal(static_cast<double>(d[c]) / static_cast<double>(n), 8) +
         "," + decimal(w.bas, 8) + "," + decimal(w.haut, 8);
}

std::string decimales_de_moyenne(const Distribution& d) {
  const Moyenne m = moyenne(d);
  // The two commas keep the columns of the bounds in place, empty.
  if (!m.defini) return "," + decimal(m.valeur, 6) + ",,";  // no interval
  return "," + decimal(m.valeur, 6) + "," + decimal(m.intervalle.bas, 6) + "," +
         decimal(m.intervalle.haut, 6);
}

bool Provenance::operator==(const Provenance& p) const {
  return valeurs == p.valeurs && mesure == p.mesure && graines == p.graines &&
         echantillon == p.echantillon &&
         graine_echantillon == p.graine_echantillon && parts == p.parts &&
         numeros == p.numeros;
}

std::string texte_des_graines(const Provenance& p) {
  return en_texte(p.graines, Ecriture::graines);
}

std::string texte_des_parts(const Provenance& p) {
  if (p.parts == 0) return "";
  // Share numbers 1 to 3 and 5 of 8 give "1..3+5/8".
  return en_texte(p.numeros, Ecriture::numeros) + "/" + std::to_string(p.parts);
}

// For a sample the runs are positions in its list, from 0; otherwise they are seeds.
Ensemble comptees(const Provenance& p) {
  const std::uint64_t tout =
      p.echantillon > 0 ? p.echantillon : taille(p.graines);
  if (p.parts == 0)
    return p.echantillon > 0 ? Ensemble{{0, tout - 1}} : p.graines;
  Ensemble e = positions_des_parts(tout, p.parts, p.numeros);
  if (p.echantillon == 0)
    for (Bornes& b : e) {
      // Shares are cut on positions from 0, so the first seed is added back: share 2 of 4 of seeds
      // 100..199 is positions 25..49, hence seeds 125..149. This holds for seeds in a single run,
      // as only graines[0] is used.
      b.premiere += p.graines[0].premiere;
      b.derniere += p.graines[0].premiere;
    }
  return e;
}

std::uint64_t populations_de(const Provenance& p) {
  return taille(comptees(p));
}

std::string rangees(Forme forme, const Provenance& p,
                    const std::vector<int>& tailles,
                    const std::vector<Distribution>& distributions) {
  // The fields that every row repeats, built once.
  std::string debut;
  if (forme != Forme::defauts) {
    for (const int v : p.valeurs) debut += std::to_string(v) + ",";
    debut += std::string(nom_de(p.mesure)) + "," + texte_des_graines(p) + ",";
  }
  const bool echantillon = forme == Forme::echantillon;
  if (echantillon)
    debut += std::to_string(p.echantillon) + "," + p.graine_echantillon + ",";
  if (forme != Forme::defauts) debut += texte_des_parts(p) + ",";
  std::string texte;
  for (std::size_t i = 0; i < tailles.size(); i++) {
    const Distribution& dist = distributions[i];
    // Shares and means divide by the total, so a size with no population skips them.
    const bool decimales = echantillon && total(dist) > 0;
    // The mean belongs to the whole size, so it is computed once and repeated on each of its rows.
    const std::string moyenne = decimales ? decimales_de_moyenne(dist) : "";
    for (std::size_t c = 0; c < dist.size(); c++) {
      texte += debut + std::to_string(tailles[i]) + "," + std::to_string(c) +
               "," + std::to_string(dist[c]) +
               (decimales ? decimales_de_part(dist, c) + moyenne : "") + "\n";
    }
  }
  return texte;
}

std::size_t taille_max_d_entree(std::string_view debut) {
  const std::size_t tete = debut.find('\n');
  // With no first line end, tete + 1 would wrap to 0 and search from the start again.
  const std::size_t fin =
      tete == std::string_view::npos ? tete : debut.find('\n', tete + 1);
  if (!est_un_recensement(debut) || fin == std::string_view::npos)
    return TAILLE_MAX_ENTREE;
  const std::size_t rangee = fin - tete;  // with its line end
  // The cap grows with the length of the first row but does not drop below TAILLE_MAX_ENTREE.
  return std::max(TAILLE_MAX_ENTREE,
                  tete + 1 + RANGEES_MAX * (RANGEE_MAX + rangee));
}

// Looks only at whether the first line holds something, not at its columns.
bool est_un_recensement(std::string_view texte) {
  return !texte.empty() && texte[0] != '\n' && texte.substr(0, 2) != "\r\n";
}

}  // namespace favoris_commun
