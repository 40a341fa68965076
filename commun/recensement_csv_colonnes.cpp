// The census's columns in one table, and what follows from it: each form's
// and version's columns, their header, a field's text and its motif.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commun/intervalles.h"
#include "commun/lignes.h"
#include "commun/recensement_csv.h"

namespace favoris_commun {

namespace {

constexpr unsigned DEFAUTS = 1u << static_cast<int>(Forme::defauts);
constexpr unsigned MODELE = 1u << static_cast<int>(Forme::interrupteurs);
constexpr unsigned ECHANTILLON = 1u << static_cast<int>(Forme::echantillon);
constexpr unsigned AVEC_INTERRUPTEURS = MODELE | ECHANTILLON;

Valeur entier(std::uint64_t n) { return {n, "", false}; }
Valeur texte(std::string t) { return {0, std::move(t), false}; }

// A sample's decimal, at index i of the share's three and the mean's.
Valeur decimale(const Rangee& r, int i) {
  if (i > 3 && !r.intervalle_de_moyenne) return {0, "", true};
  return entier(i < 3 ? r.part[i] : r.moyenne[i - 3]);
}

template <int I>
Valeur decimale_de(const Colonne&, const Rangee& r) {
  return decimale(r, I);
}

// Each column's field of a row.
Valeur interrupteur(const Colonne& c, const Rangee& r) {
  return entier(static_cast<std::uint64_t>(
      r.provenance->valeurs[static_cast<std::size_t>(c.interrupteur)]));
}
Valeur mesure(const Colonne&, const Rangee& r) {
  return texte(nom_de(r.provenance->mesure));
}
Valeur graines(const Colonne&, const Rangee& r) {
  return texte(texte_des_graines(*r.provenance));
}
Valeur echantillon(const Colonne&, const Rangee& r) {
  return entier(r.provenance->echantillon);
}
Valeur graine_echantillon(const Colonne&, const Rangee& r) {
  return entier(std::stoull(r.provenance->graine_echantillon));
}
Valeur parts(const Colonne&, const Rangee& r) {
  return texte(texte_des_parts(*r.provenance));
}
Valeur taille(const Colonne&, const Rangee& r) {
  return entier(static_cast<std::uint64_t>(r.taille));
}
Valeur compte(const Colonne&, const Rangee& r) { return entier(r.compte); }
Valeur populations(const Colonne&, const Rangee& r) {
  return entier(r.populations);
}

// Each model's column's field read, into *p, each after those before it.
bool lire_interrupteur(const Colonne& c, std::string_view champ,
                       Provenance* p) {
  const Interrupteur& i = INTERRUPTEURS[c.interrupteur];
  const long long n = valeur(chiffres(&champ), i.max);
  if (!champ.empty() || n < i.min) return false;
  p->valeurs[static_cast<std::size_t>(c.interrupteur)] = static_cast<int>(n);
  return true;
}
bool lire_mesure(const Colonne&, std::string_view champ, Provenance* p) {
  for (const Mesure m : {Mesure::imprimee, Mesure::reelle}) {
    p->mesure = m;
    if (champ == nom_de(m)) return true;
  }
  return false;
}
// "FIRST..LAST" or runs "A..B+C..D", seeds to 2^32 - 1.
bool lire_graines(const Colonne&, std::string_view champ, Provenance* p) {
  return lire_ensemble(champ, Ecriture::graines, 0, 0xFFFFFFFF, &p->graines);
}
// 1 <= M <= 2^32.
bool lire_echantillon(const Colonne&, std::string_view champ, Provenance* p) {
  const long long m = valeur(chiffres(&champ), 0x100000000LL);
  if (m < 1 || !champ.empty()) return false;
  p->echantillon = static_cast<std::uint64_t>(m);
  return true;
}
// A 64-bit number, written without leading zeros.
bool lire_graine_echantillon(const Colonne&, std::string_view champ,
                             Provenance* p) {
  std::string_view reste = champ;
  const std::string_view s = chiffres(&reste);
  const bool nombre =
      !s.empty() && reste.empty() && (s.size() == 1 || s[0] != '0') &&
      (s.size() < 20 || (s.size() == 20 && s <= "18446744073709551615"));
  if (nombre) p->graine_echantillon = std::string(s);
  return nombre;
}
// "" or "I/N" or "1..3+5/N": some of N >= 2 shares of what p counts, not
// all of them, and of one range.
bool lire_parts(const Colonne&, std::string_view champ, Provenance* p) {
  if (champ.empty()) return true;
  const std::size_t barre = champ.rfind('/');
  if (barre == std::string_view::npos) return false;
  std::string_view n = champ.substr(barre + 1);
  const std::uint64_t tout =
      p->echantillon > 0 ? p->echantillon : taille(p->graines);
  const long long parts = valeur(chiffres(&n), static_cast<long long>(tout));
  if (!n.empty() || parts < 2 || p->graines.size() != 1) return false;
  p->parts = static_cast<std::uint64_t>(parts);
  return lire_ensemble(champ.substr(0, barre), Ecriture::numeros, 1, p->parts,
                       &p->numeros) &&
         taille(p->numeros) < p->parts;
}

constexpr unsigned TOUTES = DEFAUTS | AVEC_INTERRUPTEURS;

// Every column but the switches', which lead the model's forms: name, the
// version that brought it, kind, digits, whether it says what the census
// counted, its field, the forms that have it, and a model's column's
// reader and motif.
// clang-format off
const Colonne APRES_LES_INTERRUPTEURS[] = {
    {"measure",     "1.1", Nature::texte,   0, true,  mesure,             -1, AVEC_INTERRUPTEURS, lire_mesure,             "printed|real"},
    {"seeds",       "1.1", Nature::texte,   0, true,  graines,            -1, AVEC_INTERRUPTEURS, lire_graines,            "FIRST..LAST[+...]"},
    {"sample",      "1.1", Nature::entier,  0, true,  echantillon,        -1, ECHANTILLON,        lire_echantillon,        ""},
    {"sample_seed", "1.1", Nature::entier,  0, true,  graine_echantillon, -1, ECHANTILLON,        lire_graine_echantillon, ""},
    {"shares",      "1.2", Nature::texte,   0, true,  parts,              -1, AVEC_INTERRUPTEURS, lire_parts,              "[SHARES/N]"},
    {"favourites",  "1.0", Nature::entier,  0, false, taille,             -1, TOUTES,             nullptr,                 ""},
    {"count",       "1.0", Nature::entier,  0, false, compte,             -1, TOUTES,             nullptr,                 ""},
    {"populations", "1.0", Nature::entier,  0, false, populations,        -1, TOUTES,             nullptr,                 ""},
    {"share",       "1.1", Nature::decimal, 8, false, decimale_de<0>,     -1, ECHANTILLON,        nullptr,                 ""},
    {"share_low",   "1.1", Nature::decimal, 8, false, decimale_de<1>,     -1, ECHANTILLON,        nullptr,                 ""},
    {"share_high",  "1.1", Nature::decimal, 8, false, decimale_de<2>,     -1, ECHANTILLON,        nullptr,                 ""},
    {"mean",        "1.1", Nature::decimal, 6, false, decimale_de<3>,     -1, ECHANTILLON,        nullptr,                 ""},
    {"mean_low",    "1.1", Nature::decimal, 6, false, decimale_de<4>,     -1, ECHANTILLON,        nullptr,                 ""},
    {"mean_high",   "1.1", Nature::decimal, 6, false, decimale_de<5>,     -1, ECHANTILLON,        nullptr,                 ""},
};
// clang-format on

// Every column, in the order of every form's: the switches', from their
// table, then the others.
std::vector<Colonne> faire_les_colonnes() {
  std::vector<Colonne> c;
  c.reserve(NOMBRE_INTERRUPTEURS + std::size(APRES_LES_INTERRUPTEURS));
  for (int i = 0; i < NOMBRE_INTERRUPTEURS; i++)
    c.push_back({INTERRUPTEURS[i].colonne, "1.1", Nature::entier, 0, true,
                 interrupteur, i, AVEC_INTERRUPTEURS, lire_interrupteur, ""});
  c.insert(c.end(), std::begin(APRES_LES_INTERRUPTEURS),
           std::end(APRES_LES_INTERRUPTEURS));
  return c;
}

// A version's number as two, for comparing: "1.10" after "1.9".
std::pair<int, int> numero(const char* version) {
  const std::string v(version);
  const std::size_t point = v.find('.');
  return {std::stoi(v.substr(0, point)), std::stoi(v.substr(point + 1))};
}

}  // namespace

std::string motif_de(const Colonne& c) {
  std::string m = c.motif;
  if (!m.empty()) return m;
  for (const char* n = c.nom; *n != '\0'; n++)
    m += static_cast<char>(*n >= 'a' && *n <= 'z' ? *n - 'a' + 'A' : *n);
  return m;
}

void ecrire(const Colonne& c, const Valeur& v, std::string* ligne) {
  if (v.vide) return;
  if (c.nature == Nature::texte) {
    *ligne += v.texte;
  } else if (c.nature == Nature::decimal) {
    *ligne += avec_decimales(v.entier, c.chiffres);
  } else {
    *ligne += std::to_string(v.entier);
  }
}

std::vector<const Colonne*> colonnes(Forme forme, const char* version) {
  static const std::vector<Colonne> toutes = faire_les_colonnes();
  std::vector<const Colonne*> c;
  for (const Colonne& k : toutes)
    if ((k.formes & (1u << static_cast<int>(forme))) != 0 &&
        numero(k.depuis) <= numero(version))
      c.push_back(&k);
  return c;
}

std::string en_tete(Forme forme, const char* version) {
  std::string texte;
  for (const Colonne* c : colonnes(forme, version))
    texte += (texte.empty() ? "" : ",") + std::string(c->nom);
  return texte;
}

}  // namespace favoris_commun
