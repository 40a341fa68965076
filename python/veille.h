// Ctrl-C and the progress bar of the module's work, which runs without
// the GIL.
#ifndef FAVORIS_PYTHON_VEILLE_H_
#define FAVORIS_PYTHON_VEILLE_H_

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "census/fils.h"
#include "census/progression.h"

namespace favoris_python {

namespace py = pybind11;
namespace fc = favoris_census;

// Ctrl-C, and the progress bar if asked, while the work runs without the
// GIL: the census's progress, called on this thread a few times a second,
// takes the GIL back to run Python's signal handlers and to move the bar.
// A KeyboardInterrupt (or any exception a handler raises) stops the work
// and is raised once it has stopped.
class Veille {
 public:
  // REQUIRES: the GIL held, as for every member but the Suivi's progress.
  Veille(bool barre, std::uint64_t total) : total_(total) {
    if (!barre) return;
    try {
      barre_ = py::module_::import("tqdm").attr("tqdm")(
          py::arg("total") = total, py::arg("unit") = " populations",
          py::arg("unit_scale") = true);
    } catch (py::error_already_set& e) {
      if (!e.matches(PyExc_ImportError)) throw;
      ligne_ = py::module_::import("sys").attr("stderr");
      progression_ = std::make_unique<fc::Progression>(total);
      terminal_ = ligne_.attr("isatty")().cast<bool>();
    }
  }
  Veille(const Veille&) = delete;
  Veille& operator=(const Veille&) = delete;
  // On the way out of an exception, the bar closed as well as it may be.
  ~Veille() {
    try {
      fermer();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the first error stands
    }
  }

  // Closes the bar, or ends the line on a terminal.
  void fermer() {
    const py::object barre = std::move(barre_), ligne = std::move(ligne_);
    if (barre) barre.attr("close")();
    if (ligne && terminal_) ligne.attr("write")("\n");
  }

  // What the census is given.
  fc::Suivi suivi() {
    fc::Suivi s;
    s.arret = &arret_;
    s.progres = [this](std::uint64_t faites) {
      py::gil_scoped_acquire gil;
      guetter();
      montrer(faites);
    };
    return s;
  }

  // Between two pieces of the work, without the GIL: whether it goes on,
  // Python's signal handlers run first.
  bool poursuivre() {
    py::gil_scoped_acquire gil;
    guetter();
    return !arret_;
  }

  // Runs Python's signal handlers; what they raise stops the work.
  void guetter() {
    if (!erreur_ && PyErr_CheckSignals() != 0) arreter();
  }

  // Once the work has returned, with the GIL held: raises what stopped
  // it. The work stops only when told to.
  void apres(bool fini) {
    guetter();
    if (erreur_) throw std::move(*erreur_);
    if (!fini) throw std::logic_error("the census stopped untold");
  }

  void montrer(std::uint64_t faites) {
    if (erreur_ || (faites <= montrees_ && faites > 0)) return;
    try {
      if (barre_) {
        barre_.attr("update")(faites - montrees_);
      } else if (ligne_) {
        ecrire_la_ligne(faites);
      }
      montrees_ = faites;
    } catch (py::error_already_set&) {
      arreter();
    }
  }

 private:
  // The census's own line: rewritten in place on a terminal; elsewhere (a
  // file, a notebook's log) a line every few seconds and one at the end.
  void ecrire_la_ligne(std::uint64_t faites) {
    const auto maintenant = std::chrono::steady_clock::now();
    if (!terminal_ && faites < total_ && faites > 0 &&
        maintenant - derniere_ < std::chrono::seconds(5))
      return;
    derniere_ = maintenant;
    ligne_.attr("write")(
        terminal_ ? "\rfavoris: " + progression_->par_dessus(faites)
                  : "favoris: " + progression_->ligne(faites) + "\n");
    ligne_.attr("flush")();
  }

  // Keeps the Python error being raised, and stops the work.
  void arreter() {
    erreur_.emplace();
    arret_ = true;
  }

  std::uint64_t total_, montrees_ = 0;
  py::object barre_, ligne_;  // tqdm's bar, or standard error for a line
  std::unique_ptr<fc::Progression> progression_;      // the line's words
  bool terminal_ = false;                             // standard error is one
  std::chrono::steady_clock::time_point derniere_{};  // line written last
  std::atomic<bool> arret_{false};
  std::optional<py::error_already_set> erreur_;
};

}  // namespace favoris_python

#endif  // FAVORIS_PYTHON_VEILLE_H_
