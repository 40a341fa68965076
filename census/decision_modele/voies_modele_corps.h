// The lanes' work (voies_modele.h), W seeds at once, one to a lane of W
// doubles, W floats and W 32-bit integers, in headers of one job each that
// this one gathers: the lanes and their steps (voies_modele_voies.h), the
// comparisons a register at a time (_registres.h), the rows of draws
// (_rangs.h), the kinds (_genres.h), the candidates (_candidats.h), the
// f-th best key (_seuils.h) and the counts (_comptes.h). Each build's file
// defines FAVORIS_VOIES, the namespace of its own copy, includes this header
// once and writes FAVORIS_ENTREE_VOIES there, so that no code compiled for
// one instruction set is kept for another whatever the linker merges. Here:
// the entry.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#if defined(__GNUC__)
// Vectors wider than the baseline's registers, passed only between
// functions compiled for a set that has them.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
// The entry inlines every function here (flatten). clang++ keeps some
// apart, and a call that passes a vector must then be between functions
// of one instruction set, or the two sides pass it differently: for
// clang++ each file defines FAVORIS_VOIES_CIBLE, its set's target, and
// every function of these headers takes it. g++ inlines them all, and leaves
// them without it.
#if !defined(FAVORIS_VOIES_CIBLE)
#define FAVORIS_VOIES_CIBLE
#endif

#include <cstddef>
#include <cstdint>
#include <vector>

#include "census/decision_modele/voies_modele.h"
#include "census/decision_modele/voies_modele_candidats.h"
#include "census/decision_modele/voies_modele_comptes.h"
#include "census/decision_modele/voies_modele_genres.h"
#include "census/decision_modele/voies_modele_rangs.h"
#include "census/decision_modele/voies_modele_registres.h"
#include "census/decision_modele/voies_modele_seuils.h"
#include "census/decision_modele/voies_modele_voies.h"

// The entry NOM, for W lanes, with ATTRIBUTS (its target).
// NOLINTBEGIN(bugprone-macro-parentheses): ATTRIBUTS is a declaration's.
#define FAVORIS_ENTREE_VOIES(W, NOM, ATTRIBUTS)                               \
  namespace favoris_census {                                                  \
  ATTRIBUTS void NOM(VoiesModele& v, const std::uint32_t* graines,            \
                     std::size_t n, const std::vector<int>& tailles,          \
                     int* comptes, int* reels) {                              \
    FAVORIS_VOIES::Voies<W>::decider(v, graines, n, tailles, comptes, reels); \
  }                                                                           \
  }
// NOLINTEND(bugprone-macro-parentheses)
