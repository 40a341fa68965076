// The model's decision in one build for each instruction set, each in a
// translation unit of its own as favoris's own kernels are: the baseline,
// and AVX2 and AVX-512, whose wider vectors speed the rows; each with its
// lanes, many seeds at once.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_CONSTRUCTIONS_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_CONSTRUCTIONS_MODELE_H_

#include <vector>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/voies_modele.h"
#include "census/instructions.h"

namespace favoris_census {

struct ConstructionModele {
  const char* nom;            // its build's name: "model-avx2"
  const char* nom_voies;      // its lanes': "model-lanes-avx2"
  Instructions instructions;  // what the CPU must run
  DecisionModele::Corps corps;
  VoiesModele::Corps voies;
};

// Every build, the plainest first.
const std::vector<ConstructionModele>& constructions_modele();

// Each build's entry, in its own translation unit.
void decider_modele_generique(DecisionModele& d, std::uint32_t graine,
                              const std::vector<int>& tailles, int* comptes,
                              int* reels);
void decider_modele_avx2(DecisionModele& d, std::uint32_t graine,
                         const std::vector<int>& tailles, int* comptes,
                         int* reels);
void decider_modele_avx512(DecisionModele& d, std::uint32_t graine,
                           const std::vector<int>& tailles, int* comptes,
                           int* reels);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_CONSTRUCTIONS_MODELE_H_
