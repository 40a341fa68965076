#include "census/decision_modele/decideur_modele.h"

#include <algorithm>
#include <utility>

#include "census/decision_modele/decision_modele.h"

namespace favoris_census {

namespace fm = favoris_modele;

namespace {

class FilModele : public Fil {
 public:
  FilModele(const fm::Reglages& r, favoris_commun::Mesure mesure,
            DecisionModele::Entree entree, const std::vector<int>& tailles)
      : r_(r),
        imprimee_(mesure == favoris_commun::Mesure::imprimee),
        decision_(r, entree),
        decompte_(tailles),
        comptes_(tailles.size()),
        reels_(tailles.size()) {}

  void recenser(const Graines& g, std::uint64_t debut,
                std::uint64_t n) override {
    for (std::uint64_t k = debut; k < debut + n; k++) {
      decision_.decider(g.graine(k), decompte_.tailles, comptes_.data(),
                        reels_.data());
      const std::vector<int>& v = imprimee_ ? comptes_ : reels_;
      for (std::size_t i = 0; i < v.size(); i++)
        decompte_.cases[i][static_cast<std::size_t>(v[i])]++;
    }
  }

  void lister(const Graines& g, std::uint64_t debut, std::uint64_t n, int cible,
              std::vector<std::uint32_t>* trouvees) override {
    for (std::uint64_t k = debut; k < debut + n; k++) {
      const std::uint32_t graine = g.graine(k);
      decision_.decider(graine, decompte_.tailles, comptes_.data(),
                        reels_.data());
      if ((imprimee_ ? comptes_ : reels_)[0] == cible)
        trouvees->push_back(graine);
    }
  }

  // Both counts, at every size at once and at each alone, against whole
  // runs.
  bool verifier(const Graines& g, std::uint64_t debut, std::uint64_t n,
                Ecart* e) override {
    for (std::uint64_t k = debut; k < debut + n; k++) {
      e->indice = k;
      if (controler(g.graine(k), e)) return true;
    }
    return false;
  }

  void verser(Decompte* d) const override { d->ajouter(decompte_); }

 private:
  bool controler(std::uint32_t graine, Ecart* e) {
    const std::vector<int>& tailles = decompte_.tailles;
    decision_.decider(graine, tailles, comptes_.data(), reels_.data());
    for (std::size_t i = 0; i < tailles.size(); i++) {
      fm::Reglages a = r_;
      a.favoris = tailles[i];
      const fm::Population p(a, graine);
      int seul = 0, seul_reel = 0;
      decision_.decider(graine, {tailles[i]}, &seul, &seul_reel);
      const struct {
        int decide, simule;
        const char* chemin;
      } paires[] = {
          {comptes_[i], p.reciproques(0), " (printed, every size at once)"},
          {seul, p.reciproques(0), " (printed, one size alone)"},
          {reels_[i], p.reciproques_reelles(0), " (real, every size at once)"},
          {seul_reel, p.reciproques_reelles(0), " (real, one size alone)"}};
      for (const auto& c : paires) {
        if (c.decide == c.simule) continue;
        e->graine = graine;
        e->taille = tailles[i];
        e->rapide = static_cast<std::uint64_t>(c.decide);
        e->verifie = static_cast<std::uint64_t>(c.simule);
        e->chemin = c.chemin;
        return true;
      }
    }
    return false;
  }

  fm::Reglages r_;
  bool imprimee_;  // the count that the run prints, else the real one
  DecisionModele decision_;
  Decompte decompte_;
  std::vector<int> comptes_, reels_;
};

}  // namespace

std::string DecideurModele::nom() const {
  return std::string("the model's ") + nom_de(build_.instructions) + " build";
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
  return std::make_unique<FilModele>(r_, mesure_, build_.entree, tailles);
}

}  // namespace favoris_census
