#include "python/recensement.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "census/fusion.h"
#include "census/recensement.h"
#include "census/resultats.h"
#include "commun/recensement_csv.h"
#include "python/arguments.h"
#include "python/cadre.h"
#include "python/veille.h"

namespace favoris_python {

using namespace pybind11::literals;

namespace {

// A vector's storage as a numpy array of dtype, without a copy: the array
// owns the vector.
template <typename T>
py::array sans_copie(std::vector<T>&& v, const char* dtype) {
  auto* tenu = new std::vector<T>(std::move(v));
  py::capsule proprietaire(
      tenu, [](void* p) { delete static_cast<std::vector<T>*>(p); });
  return py::array(py::dtype(dtype), {static_cast<py::ssize_t>(tenu->size())},
                   {static_cast<py::ssize_t>(sizeof(T))}, tenu->data(),
                   proprietaire);
}

// The census's rows as columns, one model at a time as the census ends
// it, by the CSV's own table of columns; then as numpy arrays with the
// dtypes that pandas.read_csv gives the program's file: int64 for
// integers (uint64 where one is past int64), float64 for decimals and
// for a column whose every field is empty (NaN), str for texts.
class Colonnes : public fc::Puits {
 public:
  // veille, if any, is asked between two models whether to go on.
  explicit Colonnes(Veille* veille = nullptr) : veille_(veille) {}

  bool commencer(favoris_commun::Forme forme) override {
    colonnes_ = favoris_commun::colonnes(forme);
    champs_.resize(colonnes_.size());
    return true;
  }

  // On the census's thread, without the GIL but to look for Ctrl-C.
  bool recevoir(const fc::Resultat& r) override {
    // What the census counted is the same on every row of one model: its
    // fields made once, on the model's first row.
    std::vector<favoris_commun::Valeur> de_provenance;
    favoris_commun::parcourir_les_rangees(
        r.forme, r.provenance, r.tailles, r.distributions,
        [&](const favoris_commun::Rangee& rangee) {
          if (de_provenance.empty())
            for (const favoris_commun::Colonne* c : colonnes_)
              de_provenance.push_back(c->de_provenance
                                          ? c->valeur(*c, rangee)
                                          : favoris_commun::Valeur());
          ajouter(rangee, de_provenance);
        });
    return veille_ == nullptr || veille_->poursuivre();
  }

  // The columns by name, in order. REQUIRES: the GIL.
  py::dict par_colonne(bool textes_en_str) {
    py::dict d;
    for (std::size_t i = 0; i < colonnes_.size(); i++)
      d[colonnes_[i]->nom] =
          en_numpy(*colonnes_[i], &champs_[i], textes_en_str);
    return d;
  }

 private:
  struct Champs {
    std::vector<std::uint64_t> entiers;
    std::vector<double> decimales;
    // Texts, each with the rows it runs over: a model's are the same on
    // each of its rows.
    std::vector<std::pair<std::string, std::size_t>> textes;
    bool apres_int64 = false, tous_vides = true;
  };

  void ajouter(const favoris_commun::Rangee& r,
               const std::vector<favoris_commun::Valeur>& de_provenance) {
    for (std::size_t i = 0; i < colonnes_.size(); i++) {
      const favoris_commun::Colonne& c = *colonnes_[i];
      Champs& f = champs_[i];
      favoris_commun::Valeur propre;
      if (!c.de_provenance) propre = c.valeur(c, r);
      const favoris_commun::Valeur& v =
          c.de_provenance ? de_provenance[i] : propre;
      f.tous_vides = f.tous_vides &&
                     (v.vide || (c.nature == favoris_commun::Nature::texte &&
                                 v.texte.empty()));
      switch (c.nature) {
        case favoris_commun::Nature::entier:
          f.entiers.push_back(v.entier);
          f.apres_int64 = f.apres_int64 || v.entier > INT64_MAX;
          break;
        case favoris_commun::Nature::decimal:
          // The decimal's own double, as a reader of its digits gets it.
          f.decimales.push_back(
              v.vide || !r.decimales
                  ? std::nan("")
                  : static_cast<double>(v.entier) /
                        static_cast<double>(puissance(c.chiffres)));
          break;
        case favoris_commun::Nature::texte:
          if (!f.textes.empty() && f.textes.back().first == v.texte) {
            f.textes.back().second++;
          } else {
            f.textes.emplace_back(v.texte, 1);
          }
      }
    }
  }

  static std::uint64_t puissance(int chiffres) {
    std::uint64_t p = 1;
    while (chiffres-- > 0) p *= 10;
    return p;
  }

  static py::object en_numpy(const favoris_commun::Colonne& c, Champs* f,
                             bool textes_en_str) {
    const py::module_ numpy = py::module_::import("numpy");
    if (c.nature == favoris_commun::Nature::entier)
      return sans_copie(std::move(f->entiers),
                        f->apres_int64 ? "uint64" : "int64");
    if (c.nature == favoris_commun::Nature::decimal)
      return sans_copie(std::move(f->decimales), "float64");
    std::size_t n = 0;
    for (const auto& t : f->textes) n += t.second;
    if (f->tous_vides)
      return numpy.attr("full")(n, std::nan(""), "dtype"_a = "float64");
    py::array tableau = numpy.attr("empty")(n, "dtype"_a = "object");
    std::size_t i = 0;
    for (const auto& [texte, rangees] : f->textes) {
      // One str object for the rows of a run.
      const py::str s(texte);
      tableau[py::slice(static_cast<py::ssize_t>(i),
                        static_cast<py::ssize_t>(i + rangees), 1)] = s;
      i += rangees;
    }
    return textes_en_str ? tableau.attr("astype")("str") : tableau;
  }

  Veille* veille_;
  std::vector<const favoris_commun::Colonne*> colonnes_;
  std::vector<Champs> champs_;
};

// census() in a DataFrame, or in columns where pandas is not installed.
py::object en_cadre(Colonnes* colonnes) {
  py::object pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_ImportError)) throw;
    return colonnes->par_colonne(true);
  }
  return pandas.attr("DataFrame")(colonnes->par_colonne(false),
                                  "copy"_a = false);
}

}  // namespace

py::object census(const py::kwargs& kw) {
  bool progress = false;
  const fc::Demande d = demande(requete("census", kw, true, &progress));
  const fc::Construction& c = construction(d);
  const std::uint64_t total = d.populations();
  Veille veille(progress, total);
  const fc::Suivi suivi = veille.suivi();
  Colonnes colonnes(&veille);
  bool fini;
  {
    py::gil_scoped_release libre;
    fini = fc::recenser_demande(c, d, suivi, &colonnes);
  }
  veille.apres(fini);
  veille.montrer(total);
  veille.fermer();
  return en_cadre(&colonnes);
}

// The censuses of results added up, as favoris-census --merge adds up its
// files, each read from its columns as values.
py::object merge(const py::object& resultats, const py::object& partielle) {
  if (!booleen(partielle))
    throw py::type_error("merge: partial: expected a bool, got " +
                         nom_du_type(partielle));
  const bool partial = partielle.cast<bool>();
  if (!py::isinstance<py::sequence>(resultats) ||
      py::isinstance<py::str>(resultats) ||
      py::isinstance<py::bytes>(resultats) || py::hasattr(resultats, "keys"))
    throw py::type_error(
        "merge: expected a list of censuses, as census() gives them, got " +
        py::type::handle_of(resultats).attr("__name__").cast<std::string>());
  const py::sequence s = resultats;
  std::vector<std::string> noms;
  for (std::size_t i = 0; i < py::len(s); i++)
    noms.push_back("results[" + std::to_string(i) + "]");
  fc::MotsDeFusion mots;
  mots.fusion = "merge";
  mots.partielle = "merge(partial=True)";
  mots.fichier = "result";
  mots.option_partielle = "partial=True";
  fc::Fusion f;
  const std::string e = fc::fusionner(
      noms.size(),
      [&](std::size_t i, favoris_commun::Recensement* r) {
        *r = recensement_de(s[i], noms[i]);
        return std::string();
      },
      noms, mots, partial, &f);
  if (!e.empty()) throw py::value_error(e);
  if (!f.manque.empty())
    PyErr_WarnEx(PyExc_UserWarning,
                 ("merge(partial=True): no result counts " + f.manque).c_str(),
                 1);
  Colonnes colonnes;
  fc::ecrire_la_fusion(f, &colonnes);
  return en_cadre(&colonnes);
}

}  // namespace favoris_python
