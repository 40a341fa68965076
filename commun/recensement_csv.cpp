#include "recensement_csv.h"

#include "intervalles.h"
#include "lignes.h"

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
  texte += "favourites,count,populations";
  if (forme == Forme::echantillon)
    texte += ",share,share_low,share_high,mean,mean_low,mean_high";
  return texte;
}

std::string decimales_de_part(const Distribution& d, std::size_t c) {
  const std::uint64_t n = total(d);
  const Intervalle w = wilson(d[c], n);
  return "," + decimal(static_cast<double>(d[c]) / static_cast<double>(n), 8) +
         "," + decimal(w.bas, 8) + "," + decimal(w.haut, 8);
}

std::string decimales_de_moyenne(const Distribution& d) {
  const Moyenne m = moyenne(d);
  return "," + decimal(m.valeur, 6) + "," + decimal(m.intervalle.bas, 6) + "," +
         decimal(m.intervalle.haut, 6);
}

std::uint64_t populations_de(const Provenance& p) {
  if (p.echantillon > 0) return p.echantillon;
  const std::size_t points = p.graines.find("..");
  return std::stoull(p.graines.substr(points + 2)) -
         std::stoull(p.graines.substr(0, points)) + 1;
}

std::string rangees(Forme forme, const Provenance& p,
                    const std::vector<int>& tailles,
                    const std::vector<Distribution>& distributions) {
  std::string debut;
  if (forme != Forme::defauts) {
    for (const int v : p.valeurs) debut += std::to_string(v) + ",";
    debut += std::string(nom_de(p.mesure)) + "," + p.graines + ",";
  }
  const bool echantillon = forme == Forme::echantillon;
  if (echantillon)
    debut += std::to_string(p.echantillon) + "," + p.graine_echantillon + ",";
  std::string texte;
  for (std::size_t i = 0; i < tailles.size(); i++) {
    const Distribution& dist = distributions[i];
    const bool decimales = echantillon && total(dist) > 0;
    const std::string moyenne = decimales ? decimales_de_moyenne(dist) : "";
    for (std::size_t c = 0; c < dist.size(); c++) {
      texte += debut + std::to_string(tailles[i]) + "," + std::to_string(c) +
               "," + std::to_string(dist[c]) +
               (decimales ? decimales_de_part(dist, c) + moyenne : "") + "\n";
    }
  }
  return texte;
}

bool est_un_recensement(std::string_view texte) {
  return !texte.empty() && texte[0] != '\n' && texte.substr(0, 2) != "\r\n";
}

}  // namespace favoris_commun
