// The vector types of the census's lane code, declared once for the
// kernels (noyaux/noyau_voies.h) and the model's lanes
// (decision_modele/voies_modele_voies.h): Vecteurs<O> holds a vector of O
// bytes of each element type. A vector type is its element and its size
// wherever it is declared, so each copy names these for its own widths.
#ifndef FAVORIS_CENSUS_VECTEURS_H_
#define FAVORIS_CENSUS_VECTEURS_H_

#include <cstdint>

namespace favoris_census {

// g++ takes no vector_size that depends on a template's parameter.
template <int O>
struct Vecteurs;
#define FAVORIS_TYPES_VECTEURS(O)                              \
  template <>                                                  \
  struct Vecteurs<O> {                                         \
    typedef double D __attribute__((vector_size(O)));          \
    typedef float F __attribute__((vector_size(O)));           \
    typedef std::int32_t I32 __attribute__((vector_size(O)));  \
    typedef std::uint32_t U32 __attribute__((vector_size(O))); \
    typedef std::int16_t I16 __attribute__((vector_size(O)));  \
    typedef std::uint16_t U16 __attribute__((vector_size(O))); \
    typedef std::int8_t I8 __attribute__((vector_size(O)));    \
  };
FAVORIS_TYPES_VECTEURS(8)
FAVORIS_TYPES_VECTEURS(16)
FAVORIS_TYPES_VECTEURS(32)
FAVORIS_TYPES_VECTEURS(64)
#undef FAVORIS_TYPES_VECTEURS

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_VECTEURS_H_
