#include "census/decision_modele/decision_modele.h"

#include "census/decision_modele/constructions_modele.h"
#include "census/decision_modele/decision_modele_corps.h"

namespace favoris_census {

namespace fm = favoris_modele;

DecisionModele::DecisionModele(const fm::Reglages& r, Corps corps,
                               bool reference)
    : r_(r),
      corps_(corps),
      reference_(reference),
      tirages_(r, reference),
      scores_(tirages_.pas()),
      sommes_(tirages_.pas()),
      compatibles_(tirages_.pas(), 0),
      accepte_(indice(r.individus)),
      mots_((indice(r.individus) + 31) / 32 * 32),
      hauts_(mots_.size()),
      choisis_(indice(r.individus)),
      egaux_(indice(r.individus)),
      ordre_(tirages_.pas()),
      par_sens_(r.durs == 1 ? std::size_t{1} << r.souples : 0, -1) {
  std::fill(compatibles_.begin(), compatibles_.begin() + r.individus, 1);
}

// Every step is inlined into each build's entry, so that each is compiled
// for its own instruction set. AVX-512 brings FMA, and a fused product and
// sum would round once where the model rounds twice: the entries are
// compiled with contraction off (CMakeLists.txt), so every product and
// every sum rounds as in the baseline, the model's own way.
const std::vector<ConstructionModele>& constructions_modele() {
  static const std::vector<ConstructionModele> toutes = {
    {"model-generic", "model-lanes-generic", Instructions::base,
     &decider_modele_generique, &decider_voies_generique},
#if defined(FAVORIS_VECTEURS_X86)
    {"model-avx2", "model-lanes-avx2", Instructions::avx2, &decider_modele_avx2,
     &decider_voies_avx2},
    {"model-avx512", "model-lanes-avx512", Instructions::avx512,
     &decider_modele_avx512, &decider_voies_avx512},
#endif
  };
  return toutes;
}

}  // namespace favoris_census
