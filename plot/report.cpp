#include "plot/report.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

#include "commun/distribution.h"
#include "commun/lignes.h"

namespace favoris_plot {

namespace {

using favoris_commun::chiffres;
using favoris_commun::Lignes;
using favoris_commun::montre;
using favoris_commun::prefixe;
using favoris_commun::UN;
using favoris_commun::valeur;

// A score in millionths as the report prints it: "0.814112".
std::string texte_score(long long millioniemes) {
  return favoris_commun::avec_decimales(
      static_cast<std::uint64_t>(millioniemes), 6);
}

// Walks the report line by line and remembers where it is; every step
// returns false with the message in *erreur_, and lignes_.refuser() is the one
// place that gives a message its file and line.
class LectureRapport {
 public:
  // r is kept but not owned, so it must outlive this object.
  LectureRapport(std::string_view nom, std::string_view texte, Rapport* r,
                 std::string* erreur)
      : lignes_(nom, texte, "report", erreur), r_(r) {}

  bool lire();

 private:
  enum class Degre { INCONNU, OCTET, UTF8 };

  // Looks at the prefix alone, so that a damaged entry still reaches ligne_table, which says what
  // is wrong with it. A line shorter than eight characters compares unequal.
  static bool est_ligne_table(std::string_view l) {
    return l.substr(0, 8) == "favori n";
  }

  static std::string position_de(int p, const std::string& quoi) {
    return "position " + std::to_string(p) + " of " + quoi;
  }

  // The degree sign at the start of *reste, taken off, in l: in UTF-8 or
  // the single byte B0, as on the first line that had one.
  bool degre(std::string_view l, std::string_view* reste, int p,
             const std::string& quoi) {
    const Degre degre = prefixe(reste, "\xC2\xB0") ? Degre::UTF8
                        : prefixe(reste, "\xB0")   ? Degre::OCTET
                                                   : Degre::INCONNU;
    if (degre == Degre::INCONNU)
      return lignes_.refuser(lignes_.numero(), position_de(p, quoi), montre(l));
    // The first sign found settles the encoding for the whole report; its line number is kept for
    // the message below.
    if (degre_ == Degre::INCONNU) {
      degre_ = degre;
      ligne_degre_ = lignes_.numero();
      r_->degre_utf8 = degre == Degre::UTF8;
    }
    if (degre != degre_)
      return lignes_.refuser(
          lignes_.numero(),
          std::string("the degree sign as on line ") +
              std::to_string(ligne_degre_) +
              (degre_ == Degre::UTF8 ? ", in UTF-8" : ", the single byte B0"),
          montre(l));
    return true;
  }

  // "U.DDDDDD " from 0 to 1, in millionths; -1 for anything else.
  static long long score_de(std::string_view reste) {
    // "0.814112 " has unites 0 and decimales "814112", which gives 814112, and "1.000000 " gives
    // exactly UN. "1.000001 " comes to UN + 1, which the last test turns into -1.
    const long long unites = valeur(chiffres(&reste), 1);
    long long score = -1;
    if (unites >= 0 && prefixe(&reste, ".")) {
      const std::string_view decimales = chiffres(&reste);
      // With exactly six digits the number is already in millionths and cannot overflow. Nothing
      // may follow the one space.
      if (decimales.size() == 6 && reste == " ") {
        std::from_chars(decimales.data(), decimales.data() + 6, score);
        score += unites * UN;
      }
    }
    return score > UN ? -1 : score;
  }

  // l, the line last read, must be "favori n° P, ID : SCORE " for position p of
  // table, and score no lower than the entry before it.
  bool ligne_table(std::string_view l, int p, const std::string& quoi,
                   Table* table) {
    // reste loses each piece as it is recognised, while l stays whole for the messages.
    std::string_view reste = l;
    if (!prefixe(&reste, "favori n"))
      return lignes_.refuser(lignes_.numero(), position_de(p, quoi), montre(l));
    if (!degre(l, &reste, p, quoi)) return false;
    if (!prefixe(&reste, " "))
      return lignes_.refuser(lignes_.numero(), position_de(p, quoi), montre(l));
    const std::string_view position = chiffres(&reste);
    if (valeur(position, p) != p)
      return lignes_.refuser(
          lignes_.numero(), position_de(p, quoi),
          position.empty() ? montre(l) : "position " + std::string(position));
    if (!prefixe(&reste, ", "))
      return lignes_.refuser(lignes_.numero(), position_de(p, quoi), montre(l));
    const std::string_view id = chiffres(&reste);
    // The population is not known yet, so the only limit here is what an int holds; coherent()
    // checks the real range later.
    const long long num = valeur(id, std::numeric_limits<int>::max());
    if (num < 0)
      return lignes_.refuser(lignes_.numero(),
                             "an identifier at " + position_de(p, quoi),
                             montre(id.empty() ? reste : id));
    if (!prefixe(&reste, " : "))
      return lignes_.refuser(lignes_.numero(), position_de(p, quoi), montre(l));
    const long long score = score_de(reste);
    if (score < 0)
      return lignes_.refuser(
          lignes_.numero(),
          "a score from 0.000000 to 1.000000, six decimals and a "
          "space at " +
              position_de(p, quoi),
          montre(reste));
    // Equal scores pass; only a drop is refused. Entry 0 has nothing before it to compare with.
    if (!table->empty() && score < table->back().score)
      return lignes_.refuser(
          lignes_.numero(),
          "a score of at least " + texte_score(table->back().score) +
              ", the one at position " + std::to_string(p - 1) + ", at " +
              position_de(p, quoi),
          texte_score(score));
    // Both casts keep the value: num is at most the largest int and score at most UN.
    table->push_back({static_cast<int>(num), static_cast<int>(score)});
    return true;
  }

  // The favoris_ lines of a table, from the next line on.
  bool table(const std::string& quoi, Table* table) {
    // numero() is the line last read, so the table starts on the next one. Each table must add
    // exactly one entry here, or coherent() would name the wrong lines.
    debuts_.push_back(lignes_.numero() + 1);
    for (int p = 0; p < r_->favoris; p++) {
      std::string_view l;
      if (!lignes_.suivante([&] { return position_de(p, quoi); }, &l) ||
          !ligne_table(l, p, quoi, table))
        return false;
    }
    return true;
  }

  // To be called in this order: each one relies on what those before it stored in *r_.
  bool tables_individus();
  bool tables_examinees();
  bool coherent();

  Lignes lignes_;
  Rapport* r_;
  // INCONNU until the first degree sign has been read.
  Degre degre_ = Degre::INCONNU;
  int ligne_degre_ = 0;
  std::vector<int> debuts_;  // first line of each table, in report order
};

// Table 0 gives the table size, and the first table that is not followed
// by its "a a " line, the first examined table, gives the population.
bool LectureRapport::tables_individus() {
  const std::string quoi0 = "the table of individual 0";
  debuts_.push_back(lignes_.numero() + 1);
  r_->tables.emplace_back();
  std::string_view l;
  if (!lignes_.suivante([&] { return "position 0 of " + quoi0; }, &l))
    return false;
  // The size is still unknown, so the loop runs until a line does not start like an entry. That
  // line stays in l and is checked below.
  for (int p = 0; est_ligne_table(l); p++) {
    if (!ligne_table(l, p, quoi0, &r_->tables[0])) return false;
    if (!lignes_.suivante(
            [&] {
              return "position " + std::to_string(p + 1) + " of " + quoi0 +
                     " or \"0 a \"";
            },
            &l))
      return false;
  }
  r_->favoris = static_cast<int>(r_->tables[0].size());
  // An empty table is refused here, so favoris is at least 1 in every accepted report; the drawing
  // code divides by it.
  if (r_->favoris == 0)
    return lignes_.refuser(lignes_.numero(), "position 0 of " + quoi0,
                           montre(l));
  if (l != "0 a ")
    return lignes_.refuser(lignes_.numero(), "\"0 a \"", montre(l));

  // No upper limit for a is known in advance. With 3 individuals, the tables for a = 1 and 2 end
  // in "1 a " and "2 a "; the table read for a = 3 is followed by an empty line, so individus
  // becomes 3 and that table goes to examinees. Its start is then debuts_[3], just after those of
  // the individuals.
  for (int a = 1;; a++) {
    const std::string quoi = "the table of individual " + std::to_string(a);
    Table t;
    if (!table(quoi, &t)) return false;
    const std::string fin = std::to_string(a) + " a ";
    if (!lignes_.suivante([&] { return "\"" + fin + "\""; }, &l)) return false;
    if (l.empty()) {
      // Individual a does not exist: that was individual 0's first
      // favourite's table.
      r_->individus = a;
      r_->examinees.push_back(std::move(t));
      return true;
    }
    if (l != fin)
      return lignes_.refuser(lignes_.numero(), "\"" + fin + "\"", montre(l));
    // Stored only once its closing line has matched, so that tables[a] belongs to individual a.
    r_->tables.push_back(std::move(t));
  }
}

bool LectureRapport::tables_examinees() {
  // Starts at 1 because tables_individus() has already read the table for position 0 and the empty
  // line after it.
  for (int p = 1; p < r_->favoris; p++) {
    const std::string quoi =
        "the table of individual 0's favourite at "
        "position " +
        std::to_string(p);
    Table t;
    if (!table(quoi, &t)) return false;
    r_->examinees.push_back(std::move(t));
    if (!lignes_.exacte("", "an empty line after " + quoi)) return false;
  }
  if (!lignes_.exacte("", "the second empty line before the count"))
    return false;
  std::string_view l;
  const auto attendu = [&] {
    return "the count, a number from 0 to " + std::to_string(r_->favoris);
  };
  if (!lignes_.suivante(attendu, &l)) return false;
  // A negative result stands for text that is not a number within the limit.
  r_->compte = static_cast<int>(valeur(l, r_->favoris));
  if (r_->compte < 0)
    return lignes_.refuser(lignes_.numero(), attendu(), montre(l));
  if (!lignes_.au_bout())
    return lignes_.refuser(lignes_.numero() + 1,
                           "the end of the report after the count",
                           montre(lignes_.reste()));
  return true;
}

// What the layout alone cannot check: identifiers inside the population,
// none twice in a table, the examined tables equal to those they repeat,
// and the count.
bool LectureRapport::coherent() {
  std::size_t k = 0;
  std::vector<int> position(static_cast<std::size_t>(r_->individus), -1);
  for (const auto* tables : {&r_->tables, &r_->examinees}) {
    for (const Table& t : *tables) {
      for (int p = 0; p < r_->favoris; p++) {
        const int num = t[p].num;
        if (num >= r_->individus)
          return lignes_.refuser(
              debuts_[k] + p,
              "an identifier from 0 to " + std::to_string(r_->individus - 1),
              std::to_string(num));
        // A place that no one filled holds 0 at score 0, as often as the
        // table has such places.
        if (num == 0 && t[p].score == 0) continue;
        if (position[num] >= 0)
          return lignes_.refuser(
              debuts_[k] + p,
              "an identifier that the table does not hold yet, each "
              "individual listed once",
              std::to_string(num) + ", as at line " +
                  std::to_string(debuts_[k] + position[num]));
        position[num] = p;
      }
      for (const Entree& e : t) position[e.num] = -1;
      k++;
    }
  }
  int tenant_zero = 0;
  for (int p = 0; p < r_->favoris; p++) {
    const int f = r_->tables[0][p].num;
    const Table& montree = r_->examinees[p];
    const Table& propre = r_->tables[f];
    for (int q = 0; q < r_->favoris; q++) {
      if (montree[q].num != propre[q].num ||
          montree[q].score != propre[q].score)
        return lignes_.refuser(
            debuts_[r_->individus + p] + q,
            "identifier " + std::to_string(propre[q].num) + " and score " +
                texte_score(propre[q].score) + " as at line " +
                std::to_string(debuts_[f] + q) +
                " in the table of individual " + std::to_string(f) +
                ", individual 0's favourite at position " + std::to_string(p),
            "identifier " + std::to_string(montree[q].num) + " and score " +
                texte_score(montree[q].score));
    }
    for (const Entree& e : montree) {
      if (e.num == 0) {
        tenant_zero++;
        break;
      }
    }
  }
  if (r_->compte != tenant_zero)
    return lignes_.refuser(
        lignes_.numero(),
        "the count " + std::to_string(tenant_zero) +
            ", the number of individual 0's favourites whose tables "
            "hold 0",
        std::to_string(r_->compte));
  return true;
}

bool LectureRapport::lire() {
  // The && chain stops at the first step that fails, so no step runs on half-read data.
  const bool lu = lignes_.exacte("", "an empty line") && tables_individus() &&
                  tables_examinees() && coherent();
  r_->crlf = lignes_.crlf();
  return lu;
}

}  // namespace

bool lire_rapport(std::string_view nom, std::string_view texte,
                  Rapport* rapport, std::string* erreur) {
  *rapport = Rapport();
  LectureRapport lecture(nom, texte, rapport, erreur);
  // On failure the caller gets a default Rapport back, not the tables read before the error.
  if (lecture.lire()) return true;
  *rapport = Rapport();
  return false;
}

}  // namespace favoris_plot
