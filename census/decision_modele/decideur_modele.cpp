#include "census/decision_modele/decideur_modele.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/voies_modele.h"

namespace favoris_census {

namespace fm = favoris_modele;

MoteurModele moteur_pour(const ConstructionModele& construction, bool voies,
                         const fm::Reglages& r, std::size_t tailles) {
  return {&construction, voies && VoiesModele::couvrent(r, tailles)};
}

namespace {

// Seeds decided at a time: the lanes' widest block several times over.
constexpr std::size_t LOT = 64;

// One thread's engine: both counts of n seeds, seed k's at size i in
// comptes[k * T + i] and reels[k * T + i].
class Decisions {
 public:
  Decisions(const fm::Reglages& r, const MoteurModele& m) {
    if (m.voies)
      voies_ = std::make_unique<VoiesModele>(r, m.construction->voies);
    else
      une_ = std::make_unique<DecisionModele>(r, m.construction->corps);
  }
  void decider(const std::uint32_t* graines, std::size_t n,
               const std::vector<int>& tailles, int* comptes, int* reels) {
    if (voies_) return voies_->decider(graines, n, tailles, comptes, reels);
    const std::size_t t = tailles.size();
    for (std::size_t k = 0; k < n; k++)
      une_->decider(graines[k], tailles, comptes + k * t, reels + k * t);
  }

 private:
  std::unique_ptr<VoiesModele> voies_;
  std::unique_ptr<DecisionModele> une_;
};

// What a check compares: the engine's count and the reference's, and the
// path that gave the engine's.
struct Paire {
  int decide, reference;
  const char* chemin;
};

class FilModele : public Fil {
 public:
  FilModele(const fm::Reglages& r, favoris_commun::Mesure mesure,
            const MoteurModele& moteur,
            const std::optional<MoteurModele>& reference,
            const std::vector<int>& tailles)
      : r_(r),
        imprimee_(mesure == favoris_commun::Mesure::imprimee),
        decisions_(r, moteur),
        decompte_(tailles) {
    if (reference) reference_ = std::make_unique<Decisions>(r, *reference);
    for (auto* v : {&comptes_, &reels_, &seuls_, &seuls_reels_, &ref_comptes_,
                    &ref_reels_, &ref_seuls_, &ref_seuls_reels_})
      v->resize(LOT * std::max<std::size_t>(1, tailles.size()));
  }

  void recenser(const Graines& g, std::uint64_t debut,
                std::uint64_t n) override {
    par_lots(g, debut, n, [&](std::uint64_t, std::size_t k) {
      for (std::size_t i = 0; i < decompte_.tailles.size(); i++)
        decompte_.cases[i][static_cast<std::size_t>(compte(k, i))]++;
      return false;
    });
  }

  void lister(const Graines& g, std::uint64_t debut, std::uint64_t n, int cible,
              std::vector<std::uint32_t>* trouvees) override {
    par_lots(g, debut, n, [&](std::uint64_t, std::size_t k) {
      if (compte(k, 0) == cible) trouvees->push_back(graines_[k]);
      return false;
    });
  }

  // Both counts, at every size at once and at each alone, against the
  // reference.
  bool verifier(const Graines& g, std::uint64_t debut, std::uint64_t n,
                Ecart* e) override {
    for (std::uint64_t d = debut; d < debut + n; d += LOT)
      if (controler(charger(g, d, debut + n), d, e)) return true;
    return false;
  }

  void verser(Decompte* d) const override { d->ajouter(decompte_); }

 private:
  int compte(std::size_t k, std::size_t i) const {
    const std::size_t j = k * decompte_.tailles.size() + i;
    return imprimee_ ? comptes_[j] : reels_[j];
  }

  // The lot of seeds from index d on, before fin, into graines_: how many.
  std::size_t charger(const Graines& g, std::uint64_t d, std::uint64_t fin) {
    const auto m =
        static_cast<std::size_t>(std::min<std::uint64_t>(LOT, fin - d));
    for (std::size_t k = 0; k < m; k++) graines_[k] = g.graine(d + k);
    return m;
  }

  // Decides the seeds in lots, at every size at once, then hands each
  // seed's index and its place in the lot to chaque.
  template <typename Chaque>
  void par_lots(const Graines& g, std::uint64_t debut, std::uint64_t n,
                Chaque chaque) {
    for (std::uint64_t d = debut; d < debut + n; d += LOT) {
      const std::size_t m = charger(g, d, debut + n);
      decisions_.decider(graines_, m, decompte_.tailles, comptes_.data(),
                         reels_.data());
      for (std::size_t k = 0; k < m; k++) chaque(d + k, k);
    }
  }

  // The lot of m seeds in graines_, from index d on, against the reference.
  bool controler(std::size_t m, std::uint64_t d, Ecart* e);

  fm::Reglages r_;
  bool imprimee_;  // the count that the run prints, else the real one
  Decisions decisions_;
  std::unique_ptr<Decisions> reference_;  // none: whole runs
  Decompte decompte_;
  std::uint32_t graines_[LOT];
  // A lot's counts at every size at once and at each size alone, and the
  // reference's.
  std::vector<int> comptes_, reels_, seuls_, seuls_reels_;
  std::vector<int> ref_comptes_, ref_reels_, ref_seuls_, ref_seuls_reels_;
};

bool FilModele::controler(std::size_t m, std::uint64_t d, Ecart* e) {
  const std::vector<int>& tailles = decompte_.tailles;
  const std::size_t t = tailles.size();
  // Every size at once, then each alone, the seeds of the lot side by side.
  const auto decider = [&](Decisions& x, int* comptes, int* reels, int* seuls,
                           int* seuls_reels) {
    x.decider(graines_, m, tailles, comptes, reels);
    for (std::size_t i = 0; i < t; i++) {
      int c[LOT], r[LOT];
      x.decider(graines_, m, {tailles[i]}, c, r);
      for (std::size_t k = 0; k < m; k++) {
        seuls[k * t + i] = c[k];
        seuls_reels[k * t + i] = r[k];
      }
    }
  };
  decider(decisions_, comptes_.data(), reels_.data(), seuls_.data(),
          seuls_reels_.data());
  if (reference_) {
    decider(*reference_, ref_comptes_.data(), ref_reels_.data(),
            ref_seuls_.data(), ref_seuls_reels_.data());
  }
  for (std::size_t k = 0; k < m; k++) {
    e->indice = d + k;
    for (std::size_t i = 0; i < t; i++) {
      const std::size_t j = k * t + i;
      int imprime, reel, imprime_seul, reel_seul;
      if (reference_) {
        imprime = ref_comptes_[j];
        reel = ref_reels_[j];
        imprime_seul = ref_seuls_[j];
        reel_seul = ref_seuls_reels_[j];
      } else {
        fm::Reglages a = r_;
        a.favoris = tailles[i];
        const fm::Population p(a, graines_[k]);
        imprime = imprime_seul = p.reciproques(0);
        reel = reel_seul = p.reciproques_reelles(0);
      }
      const Paire paires[] = {
          {comptes_[j], imprime, " (printed, every size at once)"},
          {seuls_[j], imprime_seul, " (printed, one size alone)"},
          {reels_[j], reel, " (real, every size at once)"},
          {seuls_reels_[j], reel_seul, " (real, one size alone)"}};
      for (const Paire& c : paires) {
        if (c.decide == c.reference) continue;
        e->graine = graines_[k];
        e->taille = tailles[i];
        e->rapide = static_cast<std::uint64_t>(c.decide);
        e->verifie = static_cast<std::uint64_t>(c.reference);
        e->chemin = c.chemin;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string DecideurModele::nom_de(const MoteurModele& m) {
  return std::string("the model's ") +
         favoris_census::nom_de(m.construction->instructions) +
         (m.voies ? " lanes" : " build");
}

// A piece of a few milliseconds at most: a seed costs about N x N scores
// at the most, and a check's whole runs far more.
std::uint64_t DecideurModele::morceau(bool verification) const {
  const auto n = static_cast<std::uint64_t>(r_.individus);
  const std::uint64_t m =
      std::max<std::uint64_t>(1, (std::uint64_t{1} << 22) / (n * n));
  return verification ? 1 + m / 64 : m;
}

std::unique_ptr<Fil> DecideurModele::fil(
    const std::vector<int>& tailles) const {
  return std::make_unique<FilModele>(r_, mesure_, moteur_, reference_, tailles);
}

}  // namespace favoris_census
