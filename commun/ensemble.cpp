/*
 * Writes, reads and combines sets held as ascending runs that do not touch. The set operations
 * depend on that form: intersection and difference go forward through both lists, and reunion
 * sorts the runs before prolonger joins them. lire_ensemble refuses text that breaks the form.
 */
#include "commun/ensemble.h"

#include <algorithm>

#include "commun/lignes.h"

namespace favoris_commun {

std::string en_texte(const Ensemble& e, Ecriture ecriture) {
  std::string texte;
  for (const Bornes& b : e) {
    if (!texte.empty()) texte += '+';
    texte += std::to_string(b.premiere);
    if (b.derniere != b.premiere || ecriture == Ecriture::graines)
      texte += ".." + std::to_string(b.derniere);
  }
  return texte;
}

namespace {

// A number from min to max at the start of *reste, taken off it.
bool borne(std::string_view* reste, std::uint64_t min, std::uint64_t max,
           std::uint64_t* n) {
  // valeur's -1 becomes a huge number in *n, so the sign of v is tested first; *n is written even
  // on failure.
  const long long v = valeur(chiffres(reste), static_cast<long long>(max));
  *n = static_cast<std::uint64_t>(v);
  return v >= 0 && *n >= min;
}

}  // namespace

bool lire_ensemble(std::string_view texte, Ecriture ecriture, std::uint64_t min,
                   std::uint64_t max, Ensemble* e) {
  // Runs collect here, so *e keeps its old value when the text is refused.
  Ensemble lu;
  do {
    Bornes b;
    if (!lu.empty() && !prefixe(&texte, "+")) return false;
    if (!borne(&texte, min, max, &b.premiere)) return false;
    b.derniere = b.premiere;
    if (prefixe(&texte, "..")) {
      // One spelling per set: share numbers refuse "5..5", since "5" says it.
      if (!borne(&texte, min, max, &b.derniere) || b.derniere < b.premiere ||
          (ecriture == Ecriture::numeros && b.derniere == b.premiere))
        return false;
    } else if (ecriture == Ecriture::graines) {
      return false;
    }
    // Apart from the run before: not touching it, nor out of order.
    if (!lu.empty() && b.premiere <= lu.back().derniere + 1) return false;
    lu.push_back(b);
  } while (!texte.empty());
  *e = lu;
  return true;
}

std::uint64_t taille(const Ensemble& e) {
  std::uint64_t n = 0;
  for (const Bornes& b : e) n += b.derniere - b.premiere + 1;
  return n;
}

void prolonger(Ensemble* e, Bornes b) {
  // The + 1 joins runs that merely touch: 0..4 then 5..9 gives 0..9.
  if (!e->empty() && b.premiere <= e->back().derniere + 1) {
    e->back().derniere = std::max(e->back().derniere, b.derniere);
    return;
  }
  e->push_back(b);
}

Ensemble reunion(const Ensemble& a, const Ensemble& b) {
  Ensemble tous(a);
  tous.insert(tous.end(), b.begin(), b.end());
  std::sort(tous.begin(), tous.end(), [](const Bornes& x, const Bornes& y) {
    return x.premiere < y.premiere;
  });
  Ensemble e;
  for (const Bornes& x : tous) prolonger(&e, x);
  return e;
}

Ensemble intersection(const Ensemble& a, const Ensemble& b) {
  Ensemble e;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uint64_t debut = std::max(a[i].premiere, b[j].premiere);
    const std::uint64_t fin = std::min(a[i].derniere, b[j].derniere);
    if (debut <= fin) e.push_back({debut, fin});
    // The run that ends first can meet nothing further on, so it is the one to leave.
    if (a[i].derniere < b[j].derniere)
      i++;
    else
      j++;
  }
  return e;
}

Ensemble difference(const Ensemble& a, const Ensemble& b) {
  Ensemble e;
  std::size_t j = 0;
  // x is a copy, trimmed from the left as runs of b cut it. From 0..9, taking 2..3+6..12 away
  // emits 0..1, moves x to 4..9, emits 4..5 and stops with vide set. j stays put meanwhile, as one
  // run of b may also cut the next run of a.
  for (Bornes x : a) {
    while (j < b.size() && b[j].derniere < x.premiere) j++;
    bool vide = false;
    for (std::size_t k = j; k < b.size() && b[k].premiere <= x.derniere; k++) {
      if (b[k].premiere > x.premiere)
        e.push_back({x.premiere, b[k].premiere - 1});
      if (b[k].derniere >= x.derniere) {
        vide = true;
        break;
      }
      // The test above ensures that b[k] ends before x does, so x keeps at least one number.
      x.premiere = b[k].derniere + 1;
    }
    if (!vide) e.push_back(x);
  }
  return e;
}

}  // namespace favoris_commun
