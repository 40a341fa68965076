#include "report.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

namespace favoris_plot {

std::string texte_score(int millioniemes) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%d.%06d", millioniemes / 1000000,
                millioniemes % 1000000);
  return texte;
}

namespace {

constexpr int UN = 1000000;  // a score of 1.0, in millionths

// A piece of input as a message shows it: quoted, every byte outside
// printable ASCII escaped, a long piece cut short.
std::string montre(std::string_view s) {
  std::string r = "\"";
  std::size_t n = 0;
  for (const unsigned char c : s) {
    if (n++ == 60) {
      r += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      r += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      r += hex;
    }
  }
  return r + "\"";
}

// The run of digits at the start of *reste, taken off it.
std::string_view chiffres(std::string_view* reste) {
  std::size_t n = 0;
  while (n < reste->size() && (*reste)[n] >= '0' && (*reste)[n] <= '9') n++;
  const std::string_view d = reste->substr(0, n);
  reste->remove_prefix(n);
  return d;
}

// The value of digits as %d writes a number (no sign, no leading zero), or
// -1 when they are not such a number or it is above max.
long long valeur(std::string_view d, long long max) {
  if (d.empty() || (d.size() > 1 && d[0] == '0')) return -1;
  long long v = 0;
  const auto [fin, ec] = std::from_chars(d.data(), d.data() + d.size(), v);
  if (ec != std::errc() || fin != d.data() + d.size() || v > max) return -1;
  return v;
}

bool prefixe(std::string_view* reste, std::string_view mot) {
  if (reste->substr(0, mot.size()) != mot) return false;
  reste->remove_prefix(mot.size());
  return true;
}

// Walks the report line by line and remembers where it is; every step
// returns false with the message in *erreur_, and echec() is the one place
// that gives a message its file and line.
class Lecture {
 public:
  Lecture(std::string_view nom, std::string_view texte, Rapport* r,
          std::string* erreur)
      : nom_(nom), texte_(texte), r_(r), erreur_(erreur) {}

  bool lire();

 private:
  enum class Degre { INCONNU, OCTET, UTF8 };

  bool echec(int ligne, const std::string& attendu, const std::string& trouve) {
    *erreur_ = std::string(nom_) + ":" + std::to_string(ligne) + ": expected " +
               attendu + ", got " + trouve;
    return false;
  }

  // The next line, without its line end, which must be of the kind that
  // ends line 1. attendu() says what the line should be, for a message:
  // it is only worked out for one.
  template <typename Attendu>
  bool ligne(const Attendu& attendu, std::string_view* l) {
    numero_++;
    if (pos_ == texte_.size())
      return echec(numero_, attendu(), "the end of the report");
    const std::size_t fin = texte_.find('\n', pos_);
    if (fin == std::string_view::npos)
      return echec(
          numero_, attendu(),
          montre(texte_.substr(pos_)) + " cut short by the end of the report");
    std::string_view s = texte_.substr(pos_, fin - pos_);
    pos_ = fin + 1;
    const bool cr = !s.empty() && s.back() == '\r';
    if (numero_ == 1) r_->crlf = cr;
    if (cr != r_->crlf)
      return echec(numero_,
                   r_->crlf ? "a CR LF line end as on line 1"
                            : "a LF line end as on line 1",
                   cr ? "CR LF" : "LF");
    if (cr) s.remove_suffix(1);
    *l = s;
    return true;
  }

  bool ligne_exacte(const std::string& voulue, const std::string& attendu) {
    std::string_view l;
    if (!ligne([&] { return attendu; }, &l)) return false;
    if (l != voulue) return echec(numero_, attendu, montre(l));
    return true;
  }

  static bool est_ligne_table(std::string_view l) {
    return l.substr(0, 8) == "favori n";
  }

  // l, line numero_, must be "favori n° P, ID : SCORE " for position p of
  // table, and score no lower than the entry before it.
  bool ligne_table(std::string_view l, int p, const std::string& quoi,
                   Table* table) {
    const auto attendu = [&] {
      return "position " + std::to_string(p) + " of " + quoi;
    };
    std::string_view reste = l;
    if (!prefixe(&reste, "favori n"))
      return echec(numero_, attendu(), montre(l));
    const Degre degre = prefixe(&reste, "\xC2\xB0") ? Degre::UTF8
                        : prefixe(&reste, "\xB0")   ? Degre::OCTET
                                                    : Degre::INCONNU;
    if (degre == Degre::INCONNU) return echec(numero_, attendu(), montre(l));
    if (degre_ == Degre::INCONNU) {
      degre_ = degre;
      ligne_degre_ = numero_;
      r_->degre_utf8 = degre == Degre::UTF8;
    }
    if (degre != degre_)
      return echec(
          numero_,
          std::string("the degree sign as on line ") +
              std::to_string(ligne_degre_) +
              (degre_ == Degre::UTF8 ? ", in UTF-8" : ", the single byte B0"),
          montre(l));
    if (!prefixe(&reste, " ")) return echec(numero_, attendu(), montre(l));
    const std::string_view position = chiffres(&reste);
    if (valeur(position, p) != p)
      return echec(
          numero_, attendu(),
          position.empty() ? montre(l) : "position " + std::string(position));
    if (!prefixe(&reste, ", ")) return echec(numero_, attendu(), montre(l));
    const std::string_view id = chiffres(&reste);
    const long long num = valeur(id, std::numeric_limits<int>::max());
    if (num < 0)
      return echec(numero_, "an identifier at " + attendu(),
                   montre(id.empty() ? reste : id));
    if (!prefixe(&reste, " : ")) return echec(numero_, attendu(), montre(l));
    const std::string_view brut = reste;
    const long long unites = valeur(chiffres(&reste), 1);
    long long score = -1;
    if (unites >= 0 && prefixe(&reste, ".")) {
      const std::string_view decimales = chiffres(&reste);
      if (decimales.size() == 6 && reste == " ") {
        std::from_chars(decimales.data(), decimales.data() + 6, score);
        score += unites * UN;
      }
    }
    if (score < 0 || score > UN)
      return echec(numero_,
                   "a score from 0.000000 to 1.000000, six decimals and a "
                   "space at " +
                       attendu(),
                   montre(brut));
    if (!table->empty() && score < table->back().score)
      return echec(numero_,
                   "a score of at least " + texte_score(table->back().score) +
                       ", the one at position " + std::to_string(p - 1) +
                       ", at " + attendu(),
                   texte_score(static_cast<int>(score)));
    table->push_back({static_cast<int>(num), static_cast<int>(score)});
    return true;
  }

  // The favoris_ lines of a table, the first on line numero_ + 1.
  bool table(const std::string& quoi, Table* table) {
    lignes_.push_back(numero_ + 1);
    for (int p = 0; p < r_->favoris; p++) {
      std::string_view l;
      if (!ligne(
              [&] { return "position " + std::to_string(p) + " of " + quoi; },
              &l) ||
          !ligne_table(l, p, quoi, table))
        return false;
    }
    return true;
  }

  bool tables_individus();
  bool tables_examinees();
  bool coherent();

  std::string_view nom_;
  std::string_view texte_;
  Rapport* r_;
  std::string* erreur_;
  std::size_t pos_ = 0;
  int numero_ = 0;  // line number of the line last read
  Degre degre_ = Degre::INCONNU;
  int ligne_degre_ = 0;
  std::vector<int> lignes_;  // first line of each table, in report order
};

// Table 0 gives the table size, and the first table that is not followed
// by its "a a " line, the first examined table, gives the population.
bool Lecture::tables_individus() {
  const std::string quoi0 = "the table of individual 0";
  lignes_.push_back(numero_ + 1);
  r_->tables.emplace_back();
  std::string_view l;
  if (!ligne([&] { return "position 0 of " + quoi0; }, &l)) return false;
  for (int p = 0; est_ligne_table(l); p++) {
    if (!ligne_table(l, p, quoi0, &r_->tables[0])) return false;
    if (!ligne(
            [&] {
              return "position " + std::to_string(p + 1) + " of " + quoi0 +
                     " or \"0 a \"";
            },
            &l))
      return false;
  }
  r_->favoris = static_cast<int>(r_->tables[0].size());
  if (r_->favoris == 0)
    return echec(numero_, "position 0 of " + quoi0, montre(l));
  if (l != "0 a ") return echec(numero_, "\"0 a \"", montre(l));

  for (int a = 1;; a++) {
    const std::string quoi = "the table of individual " + std::to_string(a);
    Table t;
    if (!table(quoi, &t)) return false;
    const std::string fin = std::to_string(a) + " a ";
    if (!ligne([&] { return "\"" + fin + "\""; }, &l)) return false;
    if (l.empty()) {
      // Individual a does not exist: that was individual 0's first
      // favourite's table.
      r_->individus = a;
      r_->examinees.push_back(std::move(t));
      return true;
    }
    if (l != fin) return echec(numero_, "\"" + fin + "\"", montre(l));
    r_->tables.push_back(std::move(t));
  }
}

bool Lecture::tables_examinees() {
  for (int p = 1; p < r_->favoris; p++) {
    const std::string quoi =
        "the table of individual 0's favourite at "
        "position " +
        std::to_string(p);
    Table t;
    if (!table(quoi, &t)) return false;
    r_->examinees.push_back(std::move(t));
    if (!ligne_exacte("", "an empty line after " + quoi)) return false;
  }
  if (!ligne_exacte("", "the second empty line before the count")) return false;
  std::string_view l;
  const auto attendu = [&] {
    return "the count, a number from 0 to " + std::to_string(r_->favoris);
  };
  if (!ligne(attendu, &l)) return false;
  r_->compte = static_cast<int>(valeur(l, r_->favoris));
  if (r_->compte < 0) return echec(numero_, attendu(), montre(l));
  if (pos_ != texte_.size())
    return echec(numero_ + 1, "the end of the report after the count",
                 montre(texte_.substr(pos_)));
  return true;
}

// What the layout alone cannot check: identifiers inside the population,
// the examined tables equal to those they repeat, and the count.
bool Lecture::coherent() {
  std::size_t k = 0;
  for (const auto* tables : {&r_->tables, &r_->examinees}) {
    for (const Table& t : *tables) {
      for (int p = 0; p < r_->favoris; p++) {
        if (t[p].num >= r_->individus)
          return echec(
              lignes_[k] + p,
              "an identifier from 0 to " + std::to_string(r_->individus - 1),
              std::to_string(t[p].num));
      }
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
        return echec(lignes_[r_->individus + p] + q,
                     "identifier " + std::to_string(propre[q].num) +
                         " and score " + texte_score(propre[q].score) +
                         " as at line " + std::to_string(lignes_[f] + q) +
                         " in the table of individual " + std::to_string(f) +
                         ", individual 0's favourite at position " +
                         std::to_string(p),
                     "identifier " + std::to_string(montree[q].num) +
                         " and score " + texte_score(montree[q].score));
    }
    for (const Entree& e : montree) {
      if (e.num == 0) {
        tenant_zero++;
        break;
      }
    }
  }
  if (r_->compte != tenant_zero)
    return echec(numero_,
                 "the count " + std::to_string(tenant_zero) +
                     ", the number of individual 0's favourites whose tables "
                     "hold 0",
                 std::to_string(r_->compte));
  return true;
}

bool Lecture::lire() {
  return ligne_exacte("", "an empty line") && tables_individus() &&
         tables_examinees() && coherent();
}

}  // namespace

bool lire_rapport(std::string_view nom, std::string_view texte,
                  Rapport* rapport, std::string* erreur) {
  *rapport = Rapport();
  if (texte.size() > TAILLE_MAX_RAPPORT) {
    *erreur = std::string(nom) + ": expected a report of at most " +
              std::to_string(TAILLE_MAX_RAPPORT >> 20) + " MiB, got " +
              std::to_string(texte.size()) + " bytes";
    return false;
  }
  Lecture lecture(nom, texte, rapport, erreur);
  if (lecture.lire()) return true;
  *rapport = Rapport();
  return false;
}

}  // namespace favoris_plot
