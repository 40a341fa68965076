#include "recensement_modele.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "decision_modele.h"

namespace favoris_census {

namespace fm = favoris_modele;

DecompteModele::DecompteModele(std::vector<int> t) : tailles(std::move(t)) {
  cases.reserve(tailles.size());
  for (const int f : tailles)
    cases.emplace_back(static_cast<std::size_t>(f) + 1, 0);
}

void DecompteModele::ajouter(const DecompteModele& autre) {
  for (std::size_t i = 0; i < cases.size(); i++)
    for (std::size_t c = 0; c < cases[i].size(); c++)
      cases[i][c] += autre.cases[i][c];
}

namespace {

// A piece of a few milliseconds at most, so that Ctrl-C is prompt: a seed
// costs about N x N scores at the most.
std::uint64_t morceau(const fm::Reglages& r) {
  const auto n = static_cast<std::uint64_t>(r.individus);
  return std::max<std::uint64_t>(1, (std::uint64_t{1} << 22) / (n * n));
}

// What one thread keeps from piece to piece: made by that thread on its
// first piece, so that it lies in memory of its own (made side by side,
// the counts of two threads would share cache lines).
template <typename T>
class ParFil {
 public:
  explicit ParFil(int fils) : t_(static_cast<std::size_t>(fils)) {}
  template <typename... A>
  T& de(int fil, A&&... a) {
    auto& p = t_[static_cast<std::size_t>(fil)];
    if (!p) p = std::make_unique<T>(std::forward<A>(a)...);
    return *p;
  }
  const std::vector<std::unique_ptr<T>>& tous() const { return t_; }

 private:
  std::vector<std::unique_ptr<T>> t_;
};

struct Fil {
  DecisionModele decision;
  DecompteModele decompte;
  std::vector<int> comptes, reels;
  std::vector<std::uint32_t> trouvees;
  Fil(const fm::Reglages& r, const std::vector<int>& tailles)
      : decision(r),
        decompte(tailles),
        comptes(tailles.size()),
        reels(tailles.size()) {}
  const std::vector<int>& mesure(Mesure m) const {
    return m == Mesure::imprimee ? comptes : reels;
  }
};

}  // namespace

bool recenser_modele(const fm::Reglages& r, Mesure mesure,
                     const Graines& graines, int fils, DecompteModele* d,
                     const Suivi& suivi) {
  ParFil<Fil> parts(fils);
  const bool fini =
      partager(graines.nombre(), fils, suivi, 0, morceau(r),
               [&](int fil, std::uint64_t debut, std::uint64_t n) {
                 Fil& f = parts.de(fil, r, d->tailles);
                 for (std::uint64_t k = debut; k < debut + n; k++) {
                   f.decision.decider(graines.graine(k), f.decompte.tailles,
                                      f.comptes.data(), f.reels.data());
                   const std::vector<int>& v = f.mesure(mesure);
                   for (std::size_t i = 0; i < v.size(); i++)
                     f.decompte.cases[i][static_cast<std::size_t>(v[i])]++;
                 }
               });
  for (const auto& p : parts.tous())
    if (p) d->ajouter(p->decompte);
  return fini;
}

bool lister_modele(
    const fm::Reglages& r, Mesure mesure, const Graines& graines, int fils,
    int taille, int cible,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi) {
  // A range in batches, each sorted and written before the next; a sample
  // is in no order, so its seeds are kept to the end.
  constexpr std::uint64_t LOT = std::uint64_t{1} << 22;
  ParFil<Fil> parts(fils);
  const std::vector<int> tailles{taille};
  std::vector<std::uint32_t> trouvees;
  const std::uint64_t nombre = graines.nombre();
  for (std::uint64_t debut = 0; debut < nombre; debut += LOT) {
    const std::uint64_t lot = std::min(LOT, nombre - debut);
    const bool fini = partager(
        lot, fils, suivi, debut, morceau(r),
        [&](int fil, std::uint64_t premier, std::uint64_t n) {
          Fil& f = parts.de(fil, r, tailles);
          for (std::uint64_t k = debut + premier; k < debut + premier + n;
               k++) {
            const std::uint32_t g = graines.graine(k);
            f.decision.decider(g, tailles, f.comptes.data(), f.reels.data());
            if (f.mesure(mesure)[0] == cible) f.trouvees.push_back(g);
          }
        });
    if (!fini) return false;
    for (const auto& p : parts.tous()) {
      if (!p) continue;
      trouvees.insert(trouvees.end(), p->trouvees.begin(), p->trouvees.end());
      p->trouvees.clear();
    }
    if (graines.echantillon && debut + lot < nombre) continue;
    std::sort(trouvees.begin(), trouvees.end());
    if (!trouvees.empty() && !ecrire(trouvees)) return false;
    trouvees.clear();
  }
  return true;
}

namespace {

// The first size at which graine's decision, at every size at once or at
// one alone, differs from whole runs, in either count.
bool controler(const fm::Reglages& r, std::uint32_t graine,
               const std::vector<int>& tailles, Fil* f, EcartModele* e) {
  f->decision.decider(graine, tailles, f->comptes.data(), f->reels.data());
  for (std::size_t i = 0; i < tailles.size(); i++) {
    fm::Reglages a = r;
    a.favoris = tailles[i];
    const fm::Population p(a, graine);
    int seul = 0, seul_reel = 0;
    f->decision.decider(graine, {tailles[i]}, &seul, &seul_reel);
    const std::pair<int, int> paires[] = {
        {f->comptes[i], p.reciproques(0)},
        {seul, p.reciproques(0)},
        {f->reels[i], p.reciproques_reelles(0)},
        {seul_reel, p.reciproques_reelles(0)}};
    for (const auto& [decide, simule] : paires) {
      if (decide == simule) continue;
      *e = EcartModele{graine, tailles[i], decide, simule};
      return true;
    }
  }
  return false;
}

}  // namespace

Verification verifier_modele(const fm::Reglages& r, const Graines& graines,
                             int fils, const std::vector<int>& tailles,
                             const Suivi& suivi, EcartModele* ecart) {
  ParFil<Fil> parts(fils);
  std::atomic<bool> trouve{false};
  std::mutex garde;
  bool un_ecart = false;
  std::uint64_t ou = 0;  // the index of the first difference found
  Suivi jusqua_un_ecart = suivi;
  jusqua_un_ecart.arret = &trouve;
  partager(graines.nombre(), fils, jusqua_un_ecart, 0, 1 + morceau(r) / 64,
           [&](int fil, std::uint64_t debut, std::uint64_t n) {
             if (arrete(suivi)) {
               trouve = true;  // stops the other threads too
               return;
             }
             Fil& f = parts.de(fil, r, tailles);
             for (std::uint64_t k = debut; k < debut + n; k++) {
               EcartModele e;
               if (!controler(r, graines.graine(k), tailles, &f, &e)) continue;
               const std::lock_guard<std::mutex> verrou(garde);
               if (!un_ecart || k < ou) {
                 *ecart = e;
                 ou = k;
               }
               un_ecart = true;
               trouve = true;
               return;
             }
           });
  if (un_ecart) return Verification::ecart;
  if (arrete(suivi)) return Verification::arretee;
  return Verification::exacte;
}

}  // namespace favoris_census
