#include "census.h"

#include <utility>

#include "lignes.h"
#include "modele/modele.h"

namespace favoris_plot {

namespace {

namespace fc = favoris_commun;

// "FIRST..LAST," at the start of *l, FIRST <= LAST <= 2^32 - 1, taken off
// it, and its seeds into *texte.
bool graines(std::string_view* l, std::string* texte) {
  const std::string_view avant = *l;
  const long long a = valeur(chiffres(l), 0xFFFFFFFFLL);
  if (a < 0 || !prefixe(l, "..")) return false;
  const long long b = valeur(chiffres(l), 0xFFFFFFFFLL);
  if (b < a || !prefixe(l, ",")) return false;
  *texte = std::string(avant.substr(0, avant.size() - l->size() - 1));
  return true;
}

// "M,S," at the start of *l, 1 <= M <= 2^32 and S a 64-bit number, taken
// off it, into *i.
bool echantillon(std::string_view* l, Interrupteurs* i) {
  const long long m = valeur(chiffres(l), 0x100000000LL);
  if (m < 1 || !prefixe(l, ",")) return false;
  const std::string_view s = chiffres(l);
  const bool nombre =
      !s.empty() && (s.size() == 1 || s[0] != '0') &&
      (s.size() < 20 || (s.size() == 20 && s <= "18446744073709551615"));
  if (!nombre || !prefixe(l, ",")) return false;
  i->echantillon = static_cast<std::uint64_t>(m);
  i->graine_echantillon = std::string(s);
  return true;
}

// ",D.D" six times: what a sample's row ends with.
bool decimales_de_fin(std::string_view* l) {
  for (int k = 0; k < 6; k++) {
    if (!prefixe(l, ",") || chiffres(l).empty() || !prefixe(l, ".") ||
        chiffres(l).empty())
      return false;
  }
  return true;
}

class LectureRecensement {
 public:
  LectureRecensement(std::string_view nom, std::string_view texte,
                     Recensement* r, std::string* erreur)
      : lignes_(nom, texte, "census", erreur), r_(r) {}

  bool lire();

 private:
  // What the next row must be: count c of the size being read, or, once
  // that size is whole, count 0 of a larger one or the end.
  std::string attendu() const {
    if (taille_ > 0 && compte_ <= taille_)
      return "the row of count " + std::to_string(compte_) + " at tables of " +
             fc::favoris_de(taille_) + ", \"" + std::to_string(taille_) + "," +
             std::to_string(compte_) + ",POPULATIONS\"";
    const std::string suivante = "the row of count 0 at a table size from " +
                                 std::to_string(taille_ + 1) + " to " +
                                 std::to_string(max_) +
                                 ", \"SIZE,0,POPULATIONS\"";
    if (taille_ == max_) return fin_;
    return taille_ == 0 ? suivante : suivante + ", or " + fin_;
  }

  bool rangee(std::string_view l);
  bool lire_interrupteurs(std::string_view* l, Interrupteurs* i) const;
  bool interrupteurs(std::string_view* l);
  bool balayer(const Interrupteurs& i, std::string_view rangee);
  bool taille_entiere();

  Lignes lignes_;
  Recensement* r_;
  std::string fin_ = lignes_.fin_du_document();
  int taille_ = 0;            // the size being read, 0 before the first row
  int compte_ = 0;            // the count its next row must give
  int max_ = fc::TAILLE_MAX;  // the largest size, the population
  bool avec_interrupteurs_ = false;
  bool echantillon_ = false;  // a sample's rows
  bool nouvelle_ = false;     // the row starts a sweep's next column
  std::string_view debut_;    // the switches that begin every row
};

// "N,K,H,P,MEASURE,FIRST..LAST," (and a sample's "M,S,") at the start of
// *l, taken off it, each within its range, into *i.
bool LectureRecensement::lire_interrupteurs(std::string_view* l,
                                            Interrupteurs* i) const {
  namespace fm = favoris_modele;
  const auto champ = [&](long long min, long long max, int* v) {
    const long long n = valeur(chiffres(l), max);
    *v = static_cast<int>(n);
    return n >= min && prefixe(l, ",");
  };
  return champ(2, fm::INDIVIDUS_MAX, &i->individus) &&
         champ(1, fm::SOUPLES_MAX, &i->souples) &&
         champ(1, fm::DURS_MAX, &i->durs) &&
         champ(1, fm::ACCEPTEES_MAX, &i->acceptees) &&
         (prefixe(l, "printed,") || (i->reelle = prefixe(l, "real,"))) &&
         graines(l, &i->graines) && (!echantillon_ || echantillon(l, i));
}

// The switches at the start of *l, taken off it: on the first row each
// within its range; on every later row the row before's, or, where a size
// has just ended, the next value of the one switch that a sweep moves.
bool LectureRecensement::interrupteurs(std::string_view* l) {
  const std::string_view rangee = *l;
  nouvelle_ = false;
  if (!debut_.empty() && prefixe(l, debut_)) return true;
  const bool entre_deux = taille_ > 0 && compte_ > taille_;
  if (!debut_.empty() && !entre_deux)
    return lignes_.echec(lignes_.numero(),
                         "the switches of every row, " + montre(debut_),
                         montre(rangee));
  Interrupteurs i;
  if (!lire_interrupteurs(l, &i))
    return lignes_.echec(
        lignes_.numero(),
        std::string("the switches \"POPULATION,SOFT,HARD,ACCEPTED,"
                    "printed|real,FIRST..LAST,") +
            (echantillon_ ? "SAMPLE,SAMPLE_SEED," : "") +
            "\", each within its range, to begin the row",
        montre(rangee));
  if (!debut_.empty() && !balayer(i, rangee)) return false;
  debut_ = rangee.substr(0, rangee.size() - l->size());
  max_ = i.individus;
  if (!r_->interrupteurs) r_->interrupteurs = i;
  return true;
}

// i, read where a size ended, as the next column of a sweep of one switch.
bool LectureRecensement::balayer(const Interrupteurs& i,
                                 std::string_view rangee) {
  const Interrupteurs& premier = *r_->interrupteurs;
  const std::pair<const char*, std::pair<int, int>> champs[] = {
      {"population", {premier.individus, i.individus}},
      {"soft", {premier.souples, i.souples}},
      {"hard", {premier.durs, i.durs}},
      {"accepted", {premier.acceptees, i.acceptees}}};
  int differents = 0;
  const char* nom = "";
  int valeur = 0, avant = 0;
  for (const auto& [n, v] : champs) {
    if (v.first == v.second) continue;
    differents++;
    nom = n;
    avant = v.first;
    valeur = v.second;
  }
  const bool meme_reste = i.reelle == premier.reelle &&
                          i.graines == premier.graines &&
                          i.echantillon == premier.echantillon &&
                          i.graine_echantillon == premier.graine_echantillon;
  const bool balayage =
      r_->balaye.empty() ? r_->tailles.size() == 1 : r_->balaye == nom;
  const int derniere = r_->valeurs.empty() ? avant : r_->valeurs.back();
  if (differents != 1 || !meme_reste || !balayage || valeur <= derniere)
    return lignes_.echec(
        lignes_.numero(),
        "the switches of the rows before, " + montre(debut_) +
            ", or, in a sweep at one table size, the same but for a "
            "higher value of the one switch it moves",
        montre(rangee));
  if (r_->balaye.empty()) {
    r_->balaye = nom;
    r_->valeurs.push_back(avant);
  }
  r_->valeurs.push_back(valeur);
  nouvelle_ = true;
  return true;
}

// "F,C,N": F and C as the rows so far call for, N from 0 to 2^32.
bool LectureRecensement::rangee(std::string_view l) {
  if (avec_interrupteurs_ && !interrupteurs(&l)) return false;
  std::string_view reste = l;
  const long long f = valeur(chiffres(&reste), max_);
  if (f < 1 || !prefixe(&reste, ","))
    return lignes_.echec(lignes_.numero(), attendu(), montre(l));
  const long long c = valeur(chiffres(&reste), max_);
  if (c < 0 || !prefixe(&reste, ","))
    return lignes_.echec(lignes_.numero(), attendu(), montre(l));
  const bool meme = taille_ > 0 && compte_ <= taille_;
  // A sweep's column takes any size; a sweep has one size a column.
  const bool plus_grande = nouvelle_ || (f > taille_ && r_->balaye.empty());
  if (meme ? f != taille_ || c != compte_ : !plus_grande || c != 0)
    return lignes_.echec(lignes_.numero(), attendu(),
                         "count " + std::to_string(c) + " at tables of " +
                             fc::favoris_de(static_cast<int>(f)));
  const std::string_view brut = reste;
  const long long n = valeur(chiffres(&reste), POPULATIONS_MAX);
  if (n < 0 || (echantillon_ && !decimales_de_fin(&reste)) || !reste.empty())
    return lignes_.echec(
        lignes_.numero(),
        "a number of populations from 0 to " + std::to_string(POPULATIONS_MAX) +
            (echantillon_ ? ", then six decimals \",SHARE,LOW,HIGH,MEAN,LOW,"
                            "HIGH\","
                          : "") +
            " to end the row",
        montre(brut));
  if (!meme) {
    taille_ = static_cast<int>(f);
    compte_ = 0;
    r_->tailles.push_back(taille_);
    r_->distributions.emplace_back();
  }
  r_->distributions.back().push_back(static_cast<std::uint64_t>(n));
  compte_++;
  return compte_ <= taille_ || taille_entiere();
}

// The size just read adds up to as many populations as the first one, and
// to at least one.
bool LectureRecensement::taille_entiere() {
  const std::uint64_t n = fc::total(r_->distributions.back());
  const std::string somme = "populations at tables of " +
                            fc::favoris_de(taille_) + " that add up to ";
  if (r_->tailles.size() == 1) {
    if (n == 0 || n > POPULATIONS_MAX)
      return lignes_.echec(lignes_.numero(),
                           somme + "1 to " + std::to_string(POPULATIONS_MAX),
                           "a total of " + std::to_string(n));
    r_->total = n;
  } else if (n != r_->total) {
    return lignes_.echec(lignes_.numero(),
                         somme + std::to_string(r_->total) +
                             ", as at tables of " +
                             fc::favoris_de(r_->tailles[0]),
                         "a total of " + std::to_string(n));
  }
  return true;
}

bool LectureRecensement::lire() {
  const std::string en_tetes =
      "the header \"" + std::string(EN_TETE_RECENSEMENT) +
      "\" of a census, or \"" + std::string(EN_TETE_INTERRUPTEURS) +
      "\" of a census with switches, or \"" + std::string(EN_TETE_ECHANTILLON) +
      "\" of a sample, or an empty line, which starts a report";
  std::string_view en_tete;
  if (!lignes_.suivante([&]() -> const std::string& { return en_tetes; },
                        &en_tete))
    return false;
  echantillon_ = en_tete == EN_TETE_ECHANTILLON;
  avec_interrupteurs_ = en_tete == EN_TETE_INTERRUPTEURS || echantillon_;
  if (!avec_interrupteurs_ && en_tete != EN_TETE_RECENSEMENT)
    return lignes_.echec(1, en_tetes, montre(en_tete));
  for (;;) {
    const bool entiere = taille_ > 0 && compte_ > taille_;
    if (entiere && lignes_.au_bout()) break;
    std::string_view l;
    if (!lignes_.suivante([&] { return attendu(); }, &l) || !rangee(l))
      return false;
  }
  r_->crlf = lignes_.crlf();
  return true;
}

}  // namespace

bool est_un_recensement(std::string_view texte) {
  return !texte.empty() && texte[0] != '\n' && texte.substr(0, 2) != "\r\n";
}

bool lire_recensement(std::string_view nom, std::string_view texte,
                      Recensement* recensement, std::string* erreur) {
  *recensement = Recensement();
  LectureRecensement lecture(nom, texte, recensement, erreur);
  if (lecture.lire()) return true;
  *recensement = Recensement();
  return false;
}

}  // namespace favoris_plot
