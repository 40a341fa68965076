// A request's fields given as text, in the command line's form.
#include "census/arguments.h"
#include "census/requete.h"

namespace favoris_census {

namespace fcm = favoris_commun;

namespace {

// A number from 0 to max into *v, absent until read.
template <typename T>
bool lire_nombre(const std::string& texte, std::uint64_t max,
                 std::optional<T>* v) {
  std::uint64_t n = 0;
  // *v is untouched on failure. The callers choose max to fit T, INT64_MAX for the signed fields,
  // so the cast keeps the value.
  if (!nombre(texte, max, &n)) return false;
  *v = static_cast<T>(n);
  return true;
}

bool lire_tailles_donnees(Requete* r, const std::string& texte) {
  std::vector<int> valeurs;
  r->toutes_les_tailles = texte == "all";
  r->favourites.reset();
  if (r->toutes_les_tailles) return true;
  if (!lire_valeurs(texte, 1, fcm::INTERRUPTEURS[fcm::POPULATION].max,
                    &valeurs))
    return false;
  r->favourites.emplace(valeurs.begin(), valeurs.end());
  return true;
}

bool lire_mesure(Requete* r, const std::string& texte) {
  for (const fcm::Mesure m : {fcm::Mesure::imprimee, fcm::Mesure::reelle})
    if (texte == fcm::nom_de(m)) {
      r->mesure = m;
      return true;
    }
  return false;
}

bool lire_graines(Requete* r, const std::string& texte) {
  Plage p;
  if (!lire_plage(texte, &p)) return false;
  r->premiere = p.premiere;
  r->derniere = p.derniere;
  return true;
}

bool lire_part(Requete* r, const std::string& texte) {
  const std::size_t barre = texte.find('/');
  Part p;
  // The missing slash is tested first, since the substr calls depend on its position. Only the
  // form is read here: "0/4" and "5/4" get through and are left to verifier_part.
  if (barre == std::string::npos ||
      !nombre(texte.substr(0, barre), UINT64_MAX, &p.numero) ||
      !nombre(texte.substr(barre + 1), UINT64_MAX, &p.nombre))
    return false;
  r->part = p;
  return true;
}

// Field c of *r from texte; false when texte is none of its values. A
// switch's values out of its range are not read, so that no range is
// ever expanded.
bool lire_champ(Requete* r, Champ c, const std::string& texte) {
  const auto i = static_cast<std::size_t>(c);
  if (est_un_interrupteur(c)) {
    std::vector<int> valeurs;
    const fcm::Interrupteur& s = fcm::INTERRUPTEURS[i];
    if (!lire_valeurs(texte, s.min, s.max, &valeurs)) return false;
    r->interrupteurs[i].assign(valeurs.begin(), valeurs.end());
    return true;
  }
  std::optional<std::int64_t> fils;
  switch (c) {
    case Champ::favourites:
      return lire_tailles_donnees(r, texte);
    case Champ::measure:
      return lire_mesure(r, texte);
    case Champ::seeds:
      return lire_graines(r, texte);
    case Champ::sample:
      return lire_nombre(texte, UINT64_MAX, &r->echantillon);
    case Champ::sample_seed:
      return lire_nombre(texte, UINT64_MAX, &r->graine_echantillon);
    case Champ::share:
      return lire_part(r, texte);
    case Champ::list:
      return lire_nombre(texte, INT64_MAX, &r->liste);
    case Champ::report:
      return lire_nombre(texte, INT64_MAX, &r->rapport);
    case Champ::threads:
      if (!lire_nombre(texte, INT64_MAX, &fils)) return false;
      r->fils = *fils;
      return true;
  }
  return false;
}

}  // namespace

void lire_texte(Requete* r, Champ c, const std::string& texte) {
  r->textes[c] = {texte, lire_champ(r, c, texte)};
  r->citations.erase(c);  // the text is quoted now
}

}  // namespace favoris_census
