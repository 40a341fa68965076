#include "decision_modele.h"

#include <cstring>
#include <functional>

#include "src/random.h"

namespace favoris_census {

namespace fm = favoris_modele;

namespace {

// An int as an index.
std::size_t indice(int n) { return static_cast<std::size_t>(n); }

// A positive float's bits order as the float does.
std::uint32_t bits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

}  // namespace

DecisionModele::DecisionModele(const fm::Reglages& r, Instructions instructions)
    : r_(r),
      instructions_(instructions),
      tirages_(r),
      scores_(indice(r.individus)),
      compatibles_(indice(r.individus), 1),
      accepte_(indice(r.durs), 0),
      mots_(indice(r.individus)),
      panier_(indice(r.individus)),
      paniers_(PANIERS + 1),
      candidats_(indice(r.individus)),
      egaux_(indice(r.individus)) {}

std::uint64_t DecisionModele::empreinte(int a, Ensemble* e) const {
  const std::uint64_t c = tirages_.sens(a);
  e->n = 0;
  if (r_.durs == 1) return c;
  const auto b = indice(a);
  const int p = tirages_.acceptees();
  for (int j = 0; j < p; j++) e->valeurs[indice(j)] = tirages_.valeurs(j)[b];
  auto* fin = e->valeurs.begin() + p;
  std::sort(e->valeurs.begin(), fin);
  fin = std::unique(e->valeurs.begin(), fin);
  e->n = static_cast<int>(fin - e->valeurs.begin());
  std::uint64_t valeurs = 0;
  for (auto v = e->valeurs.begin(); v != fin; ++v)
    valeurs = valeurs * 1000003u + static_cast<std::uint64_t>(*v);
  return c | static_cast<std::uint64_t>(tirages_.durs()[b]) << 16 |
         valeurs << 26;
}

// The score's terms in the order the model adds them, a characteristic at a
// time over every candidate: the same additions, each rounded alike, as the
// model's own score, so the same floats.
void DecisionModele::noter(std::uint32_t sens, int dur, const Ensemble& e) {
  const std::size_t n = indice(r_.individus);
  float* scores = scores_.data();
  std::fill(scores, scores + n, 0.0f);
  for (int i = 0; i < r_.souples; i++) {
    const double* t = tirages_.termes(i);
    if (sens >> i & 1u) {
      for (std::size_t b = 0; b < n; b++)
        scores[b] = static_cast<float>(static_cast<double>(scores[b]) + t[b]);
    } else {
      for (std::size_t b = 0; b < n; b++)
        scores[b] = static_cast<float>(static_cast<double>(scores[b]) - t[b]);
    }
  }
  // Dividing by a power of two is multiplying by its inverse, exactly, and
  // a multiplication costs a fraction of a division.
  const int deux_k = 2 * r_.souples;
  if ((deux_k & (deux_k - 1)) == 0) {
    const double inverse = 1.0 / deux_k;
    for (std::size_t b = 0; b < n; b++)
      scores[b] =
          static_cast<float>(static_cast<double>(scores[b]) * inverse + 0.5);
  } else {
    for (std::size_t b = 0; b < n; b++)
      scores[b] =
          static_cast<float>(static_cast<double>(scores[b]) / deux_k + 0.5);
  }
  if (r_.durs == 1) return;  // everyone compatible, as at construction
  // Mutual acceptance: b accepts the kind's value, and the kind b's. Rows
  // through local pointers, since a store to a byte might otherwise be
  // taken to change the vectors themselves.
  unsigned char* oui = compatibles_.data();
  std::fill(oui, oui + n, 0);
  for (int j = 0; j < tirages_.acceptees(); j++) {
    const int* valeurs = tirages_.valeurs(j);
    for (std::size_t b = 0; b < n; b++) oui[b] |= valeurs[b] == dur;
  }
  unsigned char* accepte = accepte_.data();
  const int* durs = tirages_.durs();
  const auto debut = e.valeurs.begin(), fin = debut + e.n;
  for (auto v = debut; v != fin; ++v) accepte[*v] = 1;
  for (std::size_t b = 0; b < n; b++) oui[b] &= accepte[durs[b]];
  for (auto v = debut; v != fin; ++v) accepte[*v] = 0;
}

// The f best with a count of the scores by their first bits rather than a
// sort: scores lie in [0, 1], and multiplying by a power of two is exact,
// so a score's bucket never falls below that of a lower score. Every
// candidate above the bucket of the f-th best is in; within that bucket, a
// handful, the best by score and then by the lower identifier.
void DecisionModele::choisir(std::size_t f) {
  const std::size_t n = indice(r_.individus);
  if (f == m_) {  // every candidate
    std::size_t j = 0;
    for (std::size_t b = 0; b < n; b++) {
      candidats_[j] = mot(b);
      j += mots_[b] != 0;
    }
    return;
  }
  std::fill(paniers_.begin(), paniers_.end(), 0);
  for (std::size_t b = 0; b < n; b++) {
    const int k = std::min(PANIERS - 1, static_cast<int>(scores_[b] * PANIERS));
    panier_[b] = static_cast<std::int16_t>(mots_[b] == 0 ? PANIERS : k);
    paniers_[indice(panier_[b])]++;
  }
  int limite = PANIERS;  // the bucket of the f-th best
  std::size_t au_dessus = 0;
  while (limite > 0 && au_dessus + indice(paniers_[indice(limite - 1)]) < f)
    au_dessus += indice(paniers_[indice(--limite)]);
  limite--;
  // Stores made always and kept or not, since a branch on a score is
  // mispredicted half the time.
  std::size_t j = 0, k = 0;
  for (std::size_t b = 0; b < n; b++) {
    candidats_[j] = mot(b);
    j += panier_[b] > limite && panier_[b] < PANIERS;
    egaux_[k] = mot(b);
    k += panier_[b] == limite;
  }
  std::sort(egaux_.begin(), egaux_.begin() + static_cast<std::ptrdiff_t>(k),
            std::greater<>());
  std::copy(egaux_.begin(), egaux_.begin() + static_cast<std::ptrdiff_t>(f - j),
            candidats_.begin() + static_cast<std::ptrdiff_t>(j));
}

int DecisionModele::genre(int a) {
  Ensemble e;
  const std::uint64_t c = empreinte(a, &e);
  for (std::size_t k = 0; k < empreintes_.size(); k++)
    if (empreintes_[k] == c && ensembles_[k] == e) return static_cast<int>(k);
  noter(static_cast<std::uint32_t>(c & 0xFFFFu), tirages_.durs()[indice(a)], e);
  const float de_zero = scores_[0];
  Genre s{0, 0, compatibles_[0] && de_zero > 0.0f};
  for (std::size_t b = 0; b < scores_.size(); b++) {
    const int oui = compatibles_[b];
    s.au_dessus_de_0 += oui & (scores_[b] > 0.0f);
    s.devant_zero += oui & (scores_[b] > de_zero);
  }
  empreintes_.push_back(c);
  ensembles_.push_back(e);
  genres_.push_back(s);
  return static_cast<int>(genres_.size()) - 1;
}

void DecisionModele::decider(std::uint32_t graine,
                             const std::vector<int>& tailles, int* comptes,
                             int* reels) {
  if (instructions_ == Instructions::avx512)
    decider_avx512(graine, tailles, comptes, reels);
  else if (instructions_ == Instructions::avx2)
    decider_avx2(graine, tailles, comptes, reels);
  else
    decider_generique(graine, tailles, comptes, reels);
}

// Every step inlined into each entry, so that each is compiled for its own
// instruction set. AVX-512 brings FMA, and a fused product and sum would
// round once where the model rounds twice: this file is compiled with
// contraction off (CMakeLists.txt), so every product and every sum rounds
// as in the baseline, the model's own way.
__attribute__((flatten)) void DecisionModele::decider_generique(
    std::uint32_t graine, const std::vector<int>& tailles, int* comptes,
    int* reels) {
  decider_tout(graine, tailles, comptes, reels);
}

#if defined(FAVORIS_VECTEURS_X86)
__attribute__((flatten, target("avx2"))) void DecisionModele::decider_avx2(
    std::uint32_t graine, const std::vector<int>& tailles, int* comptes,
    int* reels) {
  decider_tout(graine, tailles, comptes, reels);
}
__attribute__((flatten, target("avx512f,avx512bw"))) void
DecisionModele::decider_avx512(std::uint32_t graine,
                               const std::vector<int>& tailles, int* comptes,
                               int* reels) {
  decider_tout(graine, tailles, comptes, reels);
}
#else
void DecisionModele::decider_avx512(std::uint32_t graine,
                                    const std::vector<int>& tailles,
                                    int* comptes, int* reels) {
  decider_tout(graine, tailles, comptes, reels);
}
void DecisionModele::decider_avx2(std::uint32_t graine,
                                  const std::vector<int>& tailles, int* comptes,
                                  int* reels) {
  decider_tout(graine, tailles, comptes, reels);
}
#endif

void DecisionModele::decider_tout(std::uint32_t graine,
                                  const std::vector<int>& tailles, int* comptes,
                                  int* reels) {
  tirages_.tirer(graine);
  empreintes_.clear();
  ensembles_.clear();
  genres_.clear();
  // Individual 0's kind first: the scores it leaves are 0's own.
  const int de_zero = genre(0);
  const std::size_t n = indice(r_.individus);
  std::size_t m = 0;
  for (std::size_t b = 0; b < n; b++) {
    const bool candidat = compatibles_[b] && scores_[b] > 0.0f;
    mots_[b] = candidat ? bits(scores_[b]) : 0;
    m += candidat;
  }
  m_ = m;
  // Only the first plus_grande are ever read; their order only when more
  // than one size is asked.
  const std::size_t plus_grande =
      std::min(m, tailles.empty() ? 0 : indice(tailles.back()));
  choisir(plus_grande);
  if (tailles.size() > 1)
    std::sort(candidats_.begin(),
              candidats_.begin() + static_cast<std::ptrdiff_t>(plus_grande),
              std::greater<>());
  genres_candidats_.resize(plus_grande);
  for (std::size_t j = 0; j < plus_grande; j++)
    genres_candidats_[j] =
        genre(static_cast<int>(0xFFFFFFFFu - (candidats_[j] & 0xFFFFFFFFu)));
  compter(tailles, m, de_zero, comptes, reels);
}

void DecisionModele::compter(const std::vector<int>& tailles, std::size_t m,
                             int de_zero, int* comptes, int* reels) const {
  for (std::size_t i = 0; i < tailles.size(); i++) {
    const int f = tailles[i];
    const auto reel = [&](const Genre& s) {
      return s.zero_possible && s.devant_zero < f;
    };
    const auto tient_zero = [&](const Genre& s) {
      return s.au_dessus_de_0 < f || reel(s);
    };
    const int vrais = std::min(f, static_cast<int>(m));
    int compte = 0, sans = 0;
    for (int j = 0; j < vrais; j++) {
      const Genre& s = genres_[indice(genres_candidats_[indice(j)])];
      compte += tient_zero(s);
      sans += reel(s);
    }
    compte += (f - vrais) * tient_zero(genres_[indice(de_zero)]);
    comptes[i] = compte;
    reels[i] = sans;
  }
}

}  // namespace favoris_census
