// The strict reader of the census's CSV.
#include <algorithm>
#include <utility>
#include <vector>

#include "commun/lignes.h"
#include "commun/recensement_csv.h"

namespace favoris_commun {

namespace {

// The field at the start of *l, up to its comma, taken off it with the
// comma.
bool champ(std::string_view* l, std::string_view* texte) {
  const std::size_t virgule = l->find(',');
  if (virgule == std::string_view::npos) return false;
  *texte = l->substr(0, virgule);
  l->remove_prefix(virgule + 1);
  return true;
}

// ",D.D" six times: what a sample's row ends with; the last two empty
// for the mean of a sample of one.
bool decimales_de_fin(std::string_view* l) {
  for (int k = 0; k < 6; k++) {
    // The mean's interval, empty for a sample of one.
    if (k == 4 && *l == ",,") {
      l->remove_prefix(2);
      return true;
    }
    if (!prefixe(l, ",") || chiffres(l).empty() || !prefixe(l, ".") ||
        chiffres(l).empty())
      return false;
  }
  return true;
}

class LectureRecensement {
 public:
  LectureRecensement(std::string_view nom, std::string_view texte,
                     Recensement* r, std::string* erreur, bool tous_balayages)
      : lignes_(nom, texte, "census", erreur),
        r_(r),
        tous_balayages_(tous_balayages) {}

  bool lire();

 private:
  // What the next row must be: count c of the size being read, or, once
  // that size is whole, count 0 of a larger one or the end.
  std::string attendu() const {
    if (taille_ > 0 && compte_ <= taille_)
      return "the row of count " + std::to_string(compte_) + " at tables of " +
             favoris_de(taille_) + ", \"" + std::to_string(taille_) + "," +
             std::to_string(compte_) + ",POPULATIONS\"";
    const std::string suivante = "the row of count 0 at a table size from " +
                                 std::to_string(taille_ + 1) + " to " +
                                 std::to_string(max_) +
                                 ", \"SIZE,0,POPULATIONS\"";
    if (taille_ == max_) return fin_;
    return taille_ == 0 ? suivante : suivante + ", or " + fin_;
  }

  bool rangee(std::string_view l);
  bool lire_interrupteurs(std::string_view* l, Provenance* p) const;
  bool interrupteurs(std::string_view* l);
  bool balayer(const Provenance& p, std::string_view rangee);
  bool combinaison_suivante(const Provenance& p, std::string_view rangee);
  bool taille_entiere();

  Lignes lignes_;
  Recensement* r_;
  bool tous_balayages_;
  std::string fin_ = lignes_.fin_du_document();
  int taille_ = 0;  // the size being read, 0 before the first row
  int compte_ = 0;  // the count its next row must give
  int max_ = TAILLE_MAX_DE_FAVORIS;  // the largest size, the population
  bool avec_interrupteurs_ = false;
  bool echantillon_ = false;            // a sample's rows
  std::vector<const Colonne*> modele_;  // the columns that begin each row
  bool nouvelle_ = false;               // the row starts a sweep's next column
  std::string_view debut_;              // the switches that begin every row
  // A sample's decimals at the size being read, with their lines.
  std::vector<std::pair<int, std::string_view>> decimales_;
};

// The fields of the model's columns at the start of *l, taken off it, each
// within its range, into *p.
bool LectureRecensement::lire_interrupteurs(std::string_view* l,
                                            Provenance* p) const {
  for (const Colonne* c : modele_) {
    std::string_view texte;
    if (!champ(l, &texte) || !c->lire(*c, texte, p)) return false;
  }
  // A sample of distinct populations, each a seed of its range.
  return !echantillon_ ||
         (p->graines.size() == 1 &&
          p->echantillon <= std::min(taille(p->graines), POPULATIONS));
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
    return lignes_.refuser(lignes_.numero(),
                           "the switches of every row, " + montre(debut_),
                           montre(rangee));
  Provenance p;
  if (!lire_interrupteurs(l, &p)) {
    std::string champs;
    for (const Colonne* c : modele_) champs += motif_de(*c) + ",";
    return lignes_.refuser(lignes_.numero(),
                           "the switches \"" + champs +
                               "\", each within its range, to begin the row",
                           montre(rangee));
  }
  if (!debut_.empty() &&
      !(tous_balayages_ ? combinaison_suivante(p, rangee) : balayer(p, rangee)))
    return false;
  debut_ = rangee.substr(0, rangee.size() - l->size());
  max_ = p.valeurs[POPULATION];
  if (!r_->provenance) r_->provenance = p;
  r_->modeles.push_back({p, r_->tailles.size()});
  return true;
}

// p, read where a size ended, as the next combination of a sweep of any
// switches, with sizes of its own.
bool LectureRecensement::combinaison_suivante(const Provenance& p,
                                              std::string_view rangee) {
  const Provenance& avant = r_->modeles.back().provenance;
  Provenance meme = p;
  meme.valeurs = avant.valeurs;
  if (!(meme == avant) || p.valeurs <= avant.valeurs)
    return lignes_.refuser(
        lignes_.numero(),
        "the switches of the rows before, " + montre(debut_) +
            ", or those of the next combination of a sweep, in the "
            "census's order",
        montre(rangee));
  nouvelle_ = true;
  return true;
}

// p, read where a size ended, as the next column of a sweep of one switch.
bool LectureRecensement::balayer(const Provenance& p, std::string_view rangee) {
  const Provenance& premier = *r_->provenance;
  int differents = 0;
  const char* nom = "";
  int valeur = 0, avant = 0;
  for (std::size_t k = 0; k < p.valeurs.size(); k++) {
    if (premier.valeurs[k] == p.valeurs[k]) continue;
    differents++;
    nom = INTERRUPTEURS[k].colonne;
    avant = premier.valeurs[k];
    valeur = p.valeurs[k];
  }
  Provenance meme = p;
  meme.valeurs = premier.valeurs;
  const bool meme_reste = meme == premier;
  const bool balayage =
      r_->balaye.empty() ? r_->tailles.size() == 1 : r_->balaye == nom;
  const int derniere = r_->valeurs.empty() ? avant : r_->valeurs.back();
  if (differents != 1 || !meme_reste || !balayage || valeur <= derniere)
    return lignes_.refuser(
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
    return lignes_.refuser(lignes_.numero(), attendu(), montre(l));
  const long long c = valeur(chiffres(&reste), max_);
  if (c < 0 || !prefixe(&reste, ","))
    return lignes_.refuser(lignes_.numero(), attendu(), montre(l));
  const bool meme = taille_ > 0 && compte_ <= taille_;
  // A sweep's column takes any size; a sweep has one size a column.
  const bool plus_grande = nouvelle_ || (f > taille_ && r_->balaye.empty());
  if (meme ? f != taille_ || c != compte_ : !plus_grande || c != 0)
    return lignes_.refuser(lignes_.numero(), attendu(),
                           "count " + std::to_string(c) + " at tables of " +
                               favoris_de(static_cast<int>(f)));
  const std::string_view brut = reste;
  const long long n = valeur(chiffres(&reste), POPULATIONS_MAX);
  const std::string_view decimales = reste;
  if (n < 0 || (echantillon_ && !decimales_de_fin(&reste)) || !reste.empty())
    return lignes_.refuser(
        lignes_.numero(),
        "a number of populations from 0 to " + std::to_string(POPULATIONS_MAX) +
            (echantillon_ ? ", then six decimals \",SHARE,LOW,HIGH,MEAN,LOW,"
                            "HIGH\" (LOW and HIGH of the mean empty for a "
                            "sample of one),"
                          : "") +
            " to end the row",
        montre(brut));
  if (!meme) {
    taille_ = static_cast<int>(f);
    compte_ = 0;
    decimales_.clear();
    r_->tailles.push_back(taille_);
    r_->distributions.emplace_back();
  }
  r_->distributions.back().push_back(static_cast<std::uint64_t>(n));
  if (echantillon_) decimales_.push_back({lignes_.numero(), decimales});
  compte_++;
  return compte_ <= taille_ || taille_entiere();
}

// The size just read adds up to as many populations as the first one, and
// to at least one: with switches, to its sample's size or its range's
// seeds, and a sample's decimals are those its counts give.
bool LectureRecensement::taille_entiere() {
  const Distribution& d = r_->distributions.back();
  const std::uint64_t n = total(d);
  const std::string somme =
      "populations at tables of " + favoris_de(taille_) +
      (r_->balaye.empty()
           ? ""
           : " at " + r_->balaye + " " + std::to_string(r_->valeurs.back())) +
      " that add up to ";
  if (r_->provenance && n != populations_de(*r_->provenance)) {
    const Provenance& p = *r_->provenance;
    return lignes_.refuser(
        lignes_.numero(),
        somme + std::to_string(populations_de(p)) +
            (p.echantillon > 0
                 ? ", the sample's " +
                       std::string(p.parts > 0 ? "draws of shares " : "size") +
                       texte_des_parts(p)
                 : ", the seeds of " + texte_des_graines(p) +
                       (p.parts > 0 ? " in shares " : "") + texte_des_parts(p)),
        "a total of " + std::to_string(n));
  }
  const std::vector<std::string> toutes =
      decimales_.empty() ? std::vector<std::string>() : decimales_de(d);
  for (std::size_t c = 0; c < decimales_.size(); c++) {
    const std::string& voulues = toutes[c];
    if (decimales_[c].second != voulues)
      return lignes_.refuser(
          decimales_[c].first,
          "the decimals that the counts give, " + montre(voulues),
          montre(decimales_[c].second));
  }
  // Three columns say nothing of the seeds but that they are every
  // population.
  if (!r_->provenance && n != POPULATIONS)
    return lignes_.refuser(lignes_.numero(),
                           somme + std::to_string(POPULATIONS) +
                               ", every population, as a census in three "
                               "columns counts",
                           "a total of " + std::to_string(n));
  if (r_->tailles.size() == 1) {
    if (n == 0 || n > POPULATIONS_MAX)
      return lignes_.refuser(lignes_.numero(),
                             somme + "1 to " + std::to_string(POPULATIONS_MAX),
                             "a total of " + std::to_string(n));
    r_->total = n;
  } else if (n != r_->total) {
    return lignes_.refuser(lignes_.numero(),
                           somme + std::to_string(r_->total) +
                               ", as at tables of " +
                               favoris_de(r_->tailles[0]),
                           "a total of " + std::to_string(n));
  }
  return true;
}

bool LectureRecensement::lire() {
  const std::string en_tetes =
      "the header \"" + en_tete(Forme::defauts) + "\" of a census, or \"" +
      en_tete(Forme::interrupteurs) + "\" of a census with switches, or \"" +
      en_tete(Forme::echantillon) +
      "\" of a sample, or an empty line, which starts a report";
  std::string_view premiere;
  if (!lignes_.suivante([&]() -> const std::string& { return en_tetes; },
                        &premiere))
    return false;
  // Version 1.1 wrote no shares.
  for (const Forme forme : {Forme::interrupteurs, Forme::echantillon}) {
    const bool ancienne = premiere == en_tete(forme, VERSION_CSV_ANCIENNE);
    if (premiere != en_tete(forme) && !ancienne) continue;
    avec_interrupteurs_ = true;
    echantillon_ = forme == Forme::echantillon;
    r_->forme = forme;
    for (const Colonne* c :
         colonnes(forme, ancienne ? VERSION_CSV_ANCIENNE : VERSION_CSV))
      if (c->de_provenance) modele_.push_back(c);
  }
  if (!avec_interrupteurs_ && premiere != en_tete(Forme::defauts))
    return lignes_.refuser(1, en_tetes, montre(premiere));
  for (;;) {
    const bool entiere = taille_ > 0 && compte_ > taille_;
    if (entiere && lignes_.au_bout()) break;
    std::string_view l;
    if (!lignes_.suivante([&] { return attendu(); }, &l)) return false;
    if (l.size() > RANGEE_LUE_MAX)
      return lignes_.refuser(lignes_.numero(),
                             "a row of at most " +
                                 std::to_string(RANGEE_LUE_MAX) +
                                 " bytes, as favoris-census writes them",
                             "a row of " + std::to_string(l.size()) + " bytes");
    if (!rangee(l)) return false;
  }
  r_->crlf = lignes_.crlf();
  return true;
}

}  // namespace

bool lire_recensement(std::string_view nom, std::string_view texte,
                      Recensement* recensement, std::string* erreur,
                      bool tous_balayages) {
  *recensement = Recensement();
  LectureRecensement lecture(nom, texte, recensement, erreur, tous_balayages);
  if (lecture.lire()) return true;
  *recensement = Recensement();
  return false;
}

}  // namespace favoris_commun
