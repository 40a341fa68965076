#include "census/noyaux/decideur_noyaux.h"

#include <algorithm>
#include <utility>

#include "census/noyaux/controle.h"

namespace favoris_census {

namespace {

// Seeds a thread takes at a time, a multiple of the 64 bits of a word of a
// list's bitmap: under a millisecond of work, so that Ctrl-C is prompt even
// in a build without optimisation.
constexpr std::uint64_t MORCEAU = 1u << 13;
// A check decides each seed three times over, the second count the
// slowest: its pieces are smaller, for the same promptness.
constexpr std::uint64_t MORCEAU_CONTROLE = 1u << 10;

const char* const TRIE = " (sorting, every size)";
const char* const SANS_TRI = " (not sorting, one or two sizes)";

}  // namespace

// What a check adds up on one thread: the build's tallies by both
// paths, the tally of the checked counts, the counts of a piece.
struct DecideurNoyaux::Controle {
  DecompteDesNoyaux triee, seules, verifiee;
  std::vector<std::uint8_t> par_tri, sans_tri;
  explicit Controle(const std::vector<int>& tailles)
      : triee(toutes_les_tailles()),
        seules(tailles),
        verifiee(toutes_les_tailles()),
        par_tri(MORCEAU_CONTROLE * TAILLE_MAX_DE_FAVORIS),
        sans_tri(MORCEAU_CONTROLE * tailles.size()) {}
};

namespace {

// The first size at which the counts of one seed differ, if any.
bool differe(const DecompteDesNoyaux& d, const std::uint8_t* rapide,
             const std::uint8_t verifie[TAILLE_MAX_DE_FAVORIS + 1], Ecart* e) {
  for (std::size_t j = 0; j < d.tailles.size(); j++) {
    const int f = d.tailles[j];
    if (rapide[j] != verifie[f]) {
      e->taille = f;
      e->rapide = rapide[j];
      e->verifie = verifie[f];
      return true;
    }
  }
  return false;
}

}  // namespace

// One thread's storage; a check's tallies are handed to the decider that
// made it, which adds up every thread's.
class DecideurNoyaux::FilNoyaux : public Fil {
 public:
  FilNoyaux(const DecideurNoyaux& decideur, const std::vector<int>& tailles)
      : decideur_(decideur), impl_(decideur.impl_), comptage_(tailles) {}

  void recenser(const Graines& g, std::uint64_t debut,
                std::uint64_t n) override {
    impl_.recenser(premiere(g, debut), n, &comptage_);
  }

  void lister(const Graines& g, std::uint64_t debut, std::uint64_t n, int cible,
              std::vector<std::uint32_t>* trouvees) override {
    bits_.assign((n + 63) / 64, 0);
    const std::uint32_t p = premiere(g, debut);
    impl_.lister(p, n, comptage_.tailles[0], cible, bits_.data());
    for (std::size_t i = 0; i < bits_.size(); i++)
      for (std::uint64_t mot = bits_[i]; mot != 0; mot &= mot - 1)
        trouvees->push_back(static_cast<std::uint32_t>(
            p + 64 * i + static_cast<std::uint64_t>(__builtin_ctzll(mot))));
  }

  // Each seed's count by both paths against the check's.
  bool verifier(const Graines& g, std::uint64_t debut, std::uint64_t n,
                Ecart* e) override {
    if (!controle_) {
      controle_ = std::make_shared<Controle>(comptage_.tailles);
      decideur_.inscrire(controle_);
    }
    Controle* c = controle_.get();
    const std::uint32_t p = premiere(g, debut);
    impl_.decider(p, n, c->triee, c->par_tri.data());
    impl_.decider(p, n, c->seules, c->sans_tri.data());
    impl_.recenser(p, n, &c->triee);
    impl_.recenser(p, n, &c->seules);
    std::uint8_t verifie[TAILLE_MAX_DE_FAVORIS + 1];
    for (std::uint64_t i = 0; i < n; i++) {
      e->indice = debut + i;
      e->graine = static_cast<std::uint32_t>(p + i);
      compter_a_part(e->graine, verifie);
      for (int f = 1; f <= TAILLE_MAX_DE_FAVORIS; f++)
        c->verifiee.cases[f][verifie[f]]++;
      e->chemin = TRIE;
      if (differe(c->triee, &c->par_tri[i * TAILLE_MAX_DE_FAVORIS], verifie, e))
        return true;
      e->chemin = SANS_TRI;
      if (differe(c->seules, &c->sans_tri[i * c->seules.tailles.size()],
                  verifie, e))
        return true;
    }
    return false;
  }

  void verser(Decompte* d) const override {
    for (std::size_t i = 0; i < d->tailles.size(); i++)
      for (std::size_t c = 0; c < d->cases[i].size(); c++)
        d->cases[i][c] +=
            comptage_.populations(d->tailles[i], static_cast<int>(c));
  }

 private:
  static std::uint32_t premiere(const Graines& g, std::uint64_t debut) {
    return static_cast<std::uint32_t>(g.plage.premiere + debut);
  }

  const DecideurNoyaux& decideur_;
  const ConstructionNoyaux& impl_;
  DecompteDesNoyaux comptage_;
  std::shared_ptr<Controle> controle_;
  std::vector<std::uint64_t> bits_;  // a list's piece
};

namespace {

// The first cell where a tally of the build differs from the
// checked one.
bool decompte_differe(const DecompteDesNoyaux& rapide,
                      const DecompteDesNoyaux& verifiee, const char* chemin,
                      Ecart* e) {
  for (int f : rapide.tailles) {
    for (int c = 0; c <= f; c++) {
      if (rapide.populations(f, c) != verifiee.cases[f][c]) {
        e->au_decompte = true;
        e->taille = f;
        e->compte = c;
        e->rapide = rapide.populations(f, c);
        e->verifie = verifiee.cases[f][c];
        e->chemin = chemin;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string DecideurNoyaux::nom() const {
  return std::string("the ") + impl_.nom + " kernel";
}

std::string DecideurNoyaux::accord(const std::vector<int>& tailles) const {
  std::string seules;
  for (std::size_t i = 0; i < tailles.size(); i++)
    seules += (i == 0 ? "" : " and ") + std::to_string(tailles[i]);
  return "each count as the check gives it, with " + nom() +
         ": at every size sorting, at " + seules + " favourites not sorting";
}

std::uint64_t DecideurNoyaux::morceau(bool verification) const {
  return verification ? MORCEAU_CONTROLE : MORCEAU;
}

std::unique_ptr<Fil> DecideurNoyaux::fil(
    const std::vector<int>& tailles) const {
  return std::make_unique<FilNoyaux>(*this, tailles);
}

void DecideurNoyaux::inscrire(std::shared_ptr<const Controle> c) const {
  const std::lock_guard<std::mutex> verrou(garde_);
  controles_.push_back(std::move(c));
}

bool DecideurNoyaux::decomptes_different(Ecart* e) const {
  std::vector<std::shared_ptr<const Controle>> controles;
  {
    const std::lock_guard<std::mutex> verrou(garde_);
    controles.swap(controles_);
  }
  if (controles.empty()) return false;
  Controle tout = *controles[0];
  for (std::size_t i = 1; i < controles.size(); i++) {
    const Controle& c = *controles[i];
    tout.triee.ajouter(c.triee);
    tout.seules.ajouter(c.seules);
    tout.verifiee.ajouter(c.verifiee);
  }
  return decompte_differe(tout.triee, tout.verifiee, TRIE, e) ||
         decompte_differe(tout.seules, tout.verifiee, SANS_TRI, e);
}

}  // namespace favoris_census
