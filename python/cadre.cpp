/*
 * Turns a table of columns, such as a DataFrame or a dict, back into a census result, and raises
 * TypeError or ValueError naming the column and row when it is not what a census writes. The
 * column names pick a form, then each column is converted whole to C++ values, and only then are
 * the rows walked from first to last. The walk keeps one open model and the next count it must
 * see. When a row of another model arrives, or the rows end, the open model's decimals are
 * compared with those its counts give and it is added to the result.
 */
#include "python/cadre.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "commun/recensement_valeurs.h"
#include "python/arguments.h"

namespace favoris_python {

namespace {

namespace fcm = favoris_commun;
using namespace pybind11::literals;

// Python's own words for a value: its repr, cut to a few words when long.
std::string cite(py::handle o) {
  constexpr std::size_t LONGUEUR = 40;
  const std::string r = py::repr(o).cast<std::string>();
  return r.size() <= LONGUEUR ? r : r.substr(0, LONGUEUR) + "...";
}

// The fields of one column as values: integers, decimals (NaN for an empty
// field) or texts (nullopt for an empty field).
struct Champs {
  // Only the vector matching this column's nature is filled, one entry a row, so row i of the
  // table is index i there; the other two stay empty.
  const fcm::Colonne* colonne = nullptr;
  std::vector<std::uint64_t> entiers;
  std::vector<double> decimales;
  std::vector<std::optional<std::string>> textes;
};

// Converts columns and raises the errors, all prefixed with the table's name. It knows nothing of
// how rows relate to each other; Assemblage checks that and raises through the same object.
class Lecture {
 public:
  explicit Lecture(const std::string& nom) : nom_(nom) {}

  // For a value of the wrong kind; valeur() is for one of the right kind but out of place or
  // range. Neither returns, so callers go on without a branch for the failure.
  [[noreturn]] void type(const std::string& ou, const std::string& m) const {
    throw py::type_error("merge: " + nom_ + ou + ": " + m);
  }
  [[noreturn]] void valeur(const std::string& ou, const std::string& m) const {
    throw py::value_error("merge: " + nom_ + ou + ": " + m);
  }

  // Rows are counted from 0, so the first row of data is row 0 in the messages.
  static std::string a(const std::string& colonne, std::size_t rangee) {
    return ", column " + colonne + ", row " + std::to_string(rangee);
  }

  // Column c, whose values are v, as n fields.
  Champs champs(const fcm::Colonne& c, py::handle v, std::size_t* n) const {
    const py::module_ numpy = py::module_::import("numpy");
    const std::string ou = std::string(", column ") + c.nom;
    py::array t = numpy.attr("asarray")(v);
    if (t.ndim() != 1)
      type(ou, "expected one value a row, got an array of " +
                   std::to_string(t.ndim()) + " dimensions");
    const auto taille = static_cast<std::size_t>(t.size());
    // SIZE_MAX stands for no column read yet: the first column sets the row count and the later
    // ones must match it. This equal length is what lets Assemblage index every column with the
    // same i.
    if (*n == SIZE_MAX) *n = taille;
    if (taille != *n)
      valeur(ou, "expected " + std::to_string(*n) +
                     " rows, as the columns before it, got " +
                     std::to_string(taille));
    const char genre = t.dtype().kind();
    Champs f;
    f.colonne = &c;
    // Every field in turn as a Python object: numpy's own scalars for
    // arrays of numbers, which say what they are.
    const py::list objets = t.attr("tolist")();
    // An integer column of floats is refused at its first field that is
    // no integer, NaN first.
    if (c.nature == fcm::Nature::entier && genre == 'f')
      for (const bool nan : {true, false})
        for (std::size_t i = 0; i < taille; i++) {
          // Two passes over the column, so a NaN is named before any fraction: for 1.0, 2.5, NaN
          // the error names row 2, not row 1. Floats that are all whole, such as 3.0, get through
          // here and are refused by entier() below.
          const double x = objets[i].cast<double>();
          if (nan ? std::isnan(x) : x != std::floor(x))
            type(a(c.nom, i), std::string("expected an integer, got ") +
                                  (nan ? "NaN" : cite(objets[i])));
        }
    for (std::size_t i = 0; i < taille; i++) {
      const py::handle o = objets[i];
      switch (c.nature) {
        case fcm::Nature::entier:
          f.entiers.push_back(entier(c, o, genre, i));
          break;
        case fcm::Nature::decimal:
          f.decimales.push_back(decimale(c, o, i));
          break;
        case fcm::Nature::texte:
          f.textes.push_back(texte(c, o, i));
      }
    }
    return f;
  }

 private:
  std::uint64_t entier(const fcm::Colonne& c, py::handle o, char genre,
                       std::size_t i) const {
    // Python's bool is a subclass of int, so it has to be refused before the int test below, which
    // it would pass.
    if (genre == 'b' || booleen(o))
      type(a(c.nom, i), "expected an integer, got " + cite(o));
    if (py::isinstance<py::float_>(o)) {
      const double x = o.cast<double>();
      type(a(c.nom, i), std::string("expected an integer, got ") +
                            (std::isnan(x) ? "NaN" : cite(o)));
    }
    if (!py::isinstance<py::int_>(o))
      type(a(c.nom, i),
           "expected an integer, got " + cite(o) + " (" + nom_du_type(o) + ")");
    // The bounds are compared as Python ints, which have no upper limit, so a negative or huge
    // value gets this message before the conversion to 64 bits is tried.
    if (o < py::int_(0) || o > py::int_(UINT64_MAX))
      valeur(a(c.nom, i), "expected an integer from 0 to " +
                              std::to_string(UINT64_MAX) + ", got " + cite(o));
    return o.cast<std::uint64_t>();
  }

  double decimale(const fcm::Colonne& c, py::handle o, std::size_t i) const {
    // NaN is the mark of an empty field here; fermer() expects it exactly where the counts give no
    // decimal. Whole numbers are accepted too and become doubles.
    if (o.is_none()) return std::nan("");
    if (booleen(o) ||
        !(py::isinstance<py::float_>(o) || py::isinstance<py::int_>(o)))
      type(a(c.nom, i), "expected a number, got " + cite(o));
    return o.cast<double>();
  }

  std::optional<std::string> texte(const fcm::Colonne& c, py::handle o,
                                   std::size_t i) const {
    // pandas gives an empty field as NaN.
    if (o.is_none() ||
        (py::isinstance<py::float_>(o) && std::isnan(o.cast<double>())))
      return std::nullopt;
    if (!py::isinstance<py::str>(o))
      type(a(c.nom, i), "expected a text, got " + cite(o));
    // An empty string stays a text here, but provenance() later reads it the same way as an absent
    // field.
    return o.cast<std::string>();
  }

  // A reference, not a copy: the string passed to the constructor must outlive this object.
  const std::string& nom_;
};

// The form whose columns are those named, of this version or 1.1: the
// columns in order. Throws naming what is missing or more.
std::vector<const fcm::Colonne*> la_forme(const Lecture& l,
                                          const std::set<std::string>& noms,
                                          fcm::Forme* forme) {
  // The form sharing the most names so far, kept for the error message; on a tie the earlier one
  // stays, so forms of the current version win over the older ones.
  std::vector<const fcm::Colonne*> proche;
  std::size_t communs = 0;
  for (const bool ancienne : {false, true})
    for (const auto f : {fcm::Forme::defauts, fcm::Forme::interrupteurs,
                         fcm::Forme::echantillon}) {
      if (ancienne && f == fcm::Forme::defauts) continue;
      std::vector<const fcm::Colonne*> c = fcm::colonnes(
          f, ancienne ? fcm::VERSION_CSV_ANCIENNE : fcm::VERSION_CSV);
      std::size_t n = 0;
      for (const fcm::Colonne* k : c) n += noms.count(k->nom);
      // Both sizes must equal the number of shared names, which makes the two sets the same:
      // nothing missing and nothing more. The frame's own column order plays no part, as the
      // form's order is returned.
      if (n == c.size() && n == noms.size()) {
        *forme = f;
        return c;
      }
      if (n > communs || proche.empty()) {
        communs = n;
        proche = c;
      }
    }
  for (const fcm::Colonne* k : proche)
    if (noms.count(k->nom) == 0)
      l.valeur("", std::string("expected the columns of a census, got none "
                               "named ") +
                       k->nom);
  // Reached when the closest form lacks no column. As no form matched exactly, at least one name
  // must be left over, so taking the first, in alphabetical order, is valid.
  std::set<std::string> de_plus = noms;
  for (const fcm::Colonne* k : proche) de_plus.erase(k->nom);
  l.valeur("", "expected the columns of a census, got one more, " +
                   *de_plus.begin());
}

// The rows of one model, put together as the census writes them.
class Assemblage {
 public:
  // Finds the three columns that rangee() reads on every row. It uses them without testing for
  // null, so each form must contain favourites, count and populations.
  Assemblage(const Lecture& l, fcm::Forme forme,
             const std::vector<Champs>& champs, fcm::Recensement* r)
      : l_(l), forme_(forme), champs_(champs), r_(r) {
    for (const Champs& c : champs_) {
      const std::string nom = c.colonne->nom;
      if (nom == "favourites") taille_ = &c;
      if (nom == "count") compte_ = &c;
      if (nom == "populations") populations_ = &c;
    }
    r_->forme = forme;
  }

  // Takes row i, and must be called for 0, 1, 2 and so on without gaps, since each row is judged
  // by the state the one before left. A table size f takes f + 1 rows, counts 0 to f: at size 2
  // come counts 0, 1, 2, after which c_ is 3 and the size is closed.
  void rangee(std::size_t i) {
    const fcm::Provenance p = provenance(i);
    if (i == 0 || !(p == modele_.provenance)) nouveau_modele(p, i);
    const std::uint64_t f = taille_->entiers[i], c = compte_->entiers[i];
    const std::uint64_t n = populations_->entiers[i];
    const int max = p.valeurs[fcm::POPULATION];
    // True while the last size still lacks rows. The emptiness test comes first because a model
    // just opened has no last size to look at.
    const bool meme = !modele_.tailles.empty() &&
                      c_ <= static_cast<std::uint64_t>(modele_.tailles.back());
    const auto attendue = [&]() -> std::string {
      if (meme)
        return "the row of count " + std::to_string(c_) + " at tables of " +
               std::to_string(modele_.tailles.back());
      const int depuis =
          modele_.tailles.empty() ? 1 : modele_.tailles.back() + 1;
      return "the row of count 0 at a table size from " +
             std::to_string(depuis) + " to " + std::to_string(max);
    };
    const std::string got =
        "got count " + std::to_string(c) + " at tables of " + std::to_string(f);
    // Checked before f is narrowed to int below; past this line it lies between 1 and the model's
    // population.
    if (f < 1 || f > static_cast<std::uint64_t>(max))
      l_.valeur(Lecture::a("favourites", i),
                "expected " + attendue() + ", " + got);
    // Inside a size, the row must repeat that size and give exactly the next count. Otherwise it
    // must open a larger size at count 0; sizes may be skipped, so 4 can follow 2, but never
    // repeated or taken backwards.
    if (meme
            ? f != static_cast<std::uint64_t>(modele_.tailles.back()) || c != c_
            : c != 0 ||
                  (!modele_.tailles.empty() &&
                   f <= static_cast<std::uint64_t>(modele_.tailles.back())))
      l_.valeur(Lecture::a("count", i), "expected " + attendue() + ", " + got);
    if (n > fcm::POPULATIONS_MAX)
      l_.valeur(Lecture::a("populations", i),
                "expected 0 to " + std::to_string(fcm::POPULATIONS_MAX) +
                    ", got " + std::to_string(n));
    if (!meme) {
      modele_.tailles.push_back(static_cast<int>(f));
      modele_.distributions.emplace_back();
      c_ = 0;
    }
    modele_.distributions.back().push_back(n);
    c_++;
    // In both cases above f is now the last size, so this is true exactly on the row that
    // completes it.
    if (c_ > f) taille_entiere(i);
  }

  // To be called once after the last row. The empty table is refused first, because the next test
  // reads the last size, which exists only if a row was taken. The last model is closed here since
  // no later row does it.
  void fin(std::size_t n) {
    if (n == 0) l_.valeur("", "expected the rows of a census, got none");
    if (c_ <= static_cast<std::uint64_t>(modele_.tailles.back()))
      l_.valeur(Lecture::a("count", n - 1),
                "expected the rows of every count to " +
                    std::to_string(modele_.tailles.back()) + " at tables of " +
                    std::to_string(modele_.tailles.back()) +
                    ", got the last at count " + std::to_string(c_ - 1));
    fermer();
  }

 private:
  // What row i says it counted.
  fcm::Provenance provenance(std::size_t i) const {
    fcm::Provenance p;
    // This form has no provenance columns, so every row gets the same provenance and the whole
    // table is one model.
    if (forme_ == fcm::Forme::defauts) {
      p.graines = {{0, fcm::POPULATIONS - 1}};
      return p;
    }
    for (const Champs& c : champs_) {
      const fcm::Colonne& k = *c.colonne;
      if (!k.de_provenance) continue;
      // Values are turned back into text so that the column's own reader decides whether they are
      // valid. An absent text is handed over as an empty one.
      const std::string champ = k.nature == fcm::Nature::entier
                                    ? std::to_string(c.entiers[i])
                                    : c.textes[i].value_or("");
      if (k.lire(k, champ, &p)) continue;
      if (k.interrupteur >= 0) {
        const fcm::Interrupteur& s = fcm::INTERRUPTEURS[k.interrupteur];
        l_.valeur(Lecture::a(k.nom, i), "expected " + std::to_string(s.min) +
                                            " to " + std::to_string(s.max) +
                                            ", got " + champ);
      }
      l_.valeur(
          Lecture::a(k.nom, i),
          "expected " + fcm::motif_de(k) + " as a census writes it, got " +
              (k.nature == fcm::Nature::entier ? champ : cite(py::str(champ))));
    }
    if (forme_ == fcm::Forme::echantillon &&
        (p.graines.size() != 1 ||
         p.echantillon > std::min(fcm::taille(p.graines), fcm::POPULATIONS)))
      l_.valeur(Lecture::a("sample", i),
                "expected a sample of at most the seeds of its range, got " +
                    std::to_string(p.echantillon) + " of " +
                    fcm::texte_des_graines(p));
    return p;
  }

  // Opens the model of row i after closing the one before. The previous model's last size must be
  // complete, and the new provenance may differ only in its switch values, which must compare
  // greater, so a sweep never repeats a combination or goes back.
  void nouveau_modele(const fcm::Provenance& p, std::size_t i) {
    if (i > 0) {
      if (c_ <= static_cast<std::uint64_t>(modele_.tailles.back()))
        l_.valeur(Lecture::a("count", i),
                  "expected the row of count " + std::to_string(c_) +
                      " at tables of " +
                      std::to_string(modele_.tailles.back()) +
                      ", got a row of another model");
      // A copy of the new provenance with the old switch values: if it equals the old one, the
      // switches are all that changed.
      fcm::Provenance meme = p;
      meme.valeurs = modele_.provenance.valeurs;
      if (!(meme == modele_.provenance) ||
          !(modele_.provenance.valeurs < p.valeurs))
        l_.valeur(Lecture::a("seeds", i),
                  "expected the model of the rows before, or the next "
                  "combination of a sweep in the census's order, got another");
      fermer();
    }
    // Only after fermer(), which still needs the old model and its first row.
    modele_ = {p, {}, {}};
    debut_ = i;
    c_ = 0;
  }

  // The size just read adds up to what its model counted, as every other.
  void taille_entiere(std::size_t i) {
    const std::uint64_t n = fcm::total(modele_.distributions.back());
    // Three columns are written for every population alone.
    const bool toutes = forme_ == fcm::Forme::defauts;
    const std::uint64_t voulu =
        toutes ? fcm::POPULATIONS : fcm::populations_de(modele_.provenance);
    if (n != voulu)
      l_.valeur(Lecture::a("populations", i),
                "expected populations at tables of " +
                    fcm::favoris_de(modele_.tailles.back()) +
                    " that add up to " + std::to_string(voulu) +
                    (toutes ? ", every population, as a census in three "
                              "columns counts"
                            : "") +
                    ", got a total of " + std::to_string(n));
    // The overall total is taken once, from the first size of the first model, while nothing has
    // been added to the result yet.
    if (r_->tailles.empty() && modele_.tailles.size() == 1) r_->total = n;
  }

  // The model read, its decimals those its counts give, into *r_.
  void fermer() {
    // Follows the table row by row as the callback is called. It stays in step because rangee()
    // accepted only whole sizes in ascending order, with counts from 0 up.
    std::size_t i = debut_;
    fcm::parcourir_les_rangees(
        forme_, modele_.provenance, modele_.tailles, modele_.distributions,
        [&](const fcm::Rangee& rangee) {
          for (const Champs& c : champs_) {
            const fcm::Colonne& k = *c.colonne;
            if (k.nature != fcm::Nature::decimal) continue;
            const fcm::Valeur v = k.valeur(k, rangee);
            // Compared as integers at the column's number of digits: with 4 digits, 0.1234 is
            // scaled by 10000 and rounded to 1234, so floating-point noise past the last digit
            // does no harm. NaN is ruled out before rounding, which has no defined result for it.
            const double x = c.decimales[i];
            double echelle = 1;
            for (int d = 0; d < k.chiffres; d++) echelle *= 10;
            const bool vide = v.vide || !rangee.decimales;
            const bool egal =
                vide ? std::isnan(x)
                     : !std::isnan(x) && std::llround(x * echelle) ==
                                             static_cast<long long>(v.entier);
            if (egal) continue;
            std::string voulu;
            fcm::ecrire(k, v, &voulu);
            l_.valeur(Lecture::a(k.nom, i),
                      "expected " + (vide ? std::string("NaN") : voulu) +
                          ", as the counts give it, got " +
                          cite(py::float_(x)));
          }
          i++;
        });
    fcm::ajouter(modele_, r_);
  }

  const Lecture& l_;
  fcm::Forme forme_;
  // Held by reference, with the three pointers below aimed at its elements: the vector must be
  // complete before this object is built and must not change while it is used.
  const std::vector<Champs>& champs_;
  fcm::Recensement* r_;
  const Champs *taille_ = nullptr, *compte_ = nullptr, *populations_ = nullptr;
  fcm::RecensementDUnModele modele_;
  std::size_t debut_ = 0;  // the row of its first
  std::uint64_t c_ = 0;    // the count its next row must give
};

}  // namespace

fcm::Recensement recensement_de(py::handle cadre, const std::string& nom) {
  const Lecture l(nom);
  if (!py::hasattr(cadre, "keys") || py::isinstance<py::str>(cadre))
    l.type("",
           "expected a DataFrame or a dict of columns, as census() "
           "gives, got " +
               nom_du_type(cadre));
  // Names that occur twice fall together here. In a DataFrame, looking up such a name gives a
  // table of two dimensions, which champs() refuses.
  std::set<std::string> noms;
  for (py::handle n : cadre.attr("keys")()) {
    if (!py::isinstance<py::str>(n))
      l.type("", "expected columns named by texts, got " + cite(n));
    noms.insert(n.cast<std::string>());
  }
  fcm::Forme forme = fcm::Forme::defauts;
  const std::vector<const fcm::Colonne*> colonnes = la_forme(l, noms, &forme);
  std::vector<Champs> champs;
  champs.reserve(colonnes.size());
  std::size_t n = SIZE_MAX;
  for (const fcm::Colonne* c : colonnes)
    champs.push_back(l.champs(*c, cadre[py::str(c->nom)], &n));
  fcm::Recensement r;
  Assemblage a(l, forme, champs, &r);
  // All columns are converted by now, so an error of type in any column is raised before an error
  // in the order of the rows.
  for (std::size_t i = 0; i < n; i++) a.rangee(i);
  a.fin(n);
  return r;
}

}  // namespace favoris_python
