// The lanes' comparisons and counts of vectors wider than the copy's
// registers, a register at a time (g++ would compare such vectors one
// lane at a time), or as vectors where every one fits a register.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_REGISTRES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_REGISTRES_H_

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace favoris_census::FAVORIS_VOIES {

// The width in bytes of the copy's registers, where its vectors are wider:
// g++ compares such vectors one lane at a time, and its copy compares them
// a register at a time (par_registres).
#if !defined(FAVORIS_VOIES_REGISTRE)
#define FAVORIS_VOIES_REGISTRE 64
#endif

// A vector V as registers of the copy: N vectors M of O bytes each.
template <typename V>
struct Registres {
  typedef std::remove_reference_t<decltype(V{}[0])> T;
  static constexpr std::size_t O =
      sizeof(V) < FAVORIS_VOIES_REGISTRE ? sizeof(V) : FAVORIS_VOIES_REGISTRE;
  typedef T M __attribute__((vector_size(O)));
  static constexpr std::size_t N = sizeof(V) / O;
};

#if defined(FAVORIS_VOIES_UN_REGISTRE)
// Every vector of this copy fits one register: compared and counted as
// vectors. g++ copies a vector into the arrays below through the stack,
// in halves where it is unaligned, and loads it back whole, each load
// waiting for both stores.
#define FAVORIS_PAR_REGISTRES(NOM, OP)                   \
  template <typename V>                                  \
  FAVORIS_VOIES_CIBLE inline V NOM(V a, V b) {           \
    static_assert(Registres<V>::N == 1, "one register"); \
    return a OP b;                                       \
  }
#define FAVORIS_COMPTE_PAR_REGISTRES(NOM, OP)                        \
  template <typename V, typename T>                                  \
  FAVORIS_VOIES_CIBLE inline V NOM(const T* p, std::size_t n, V x) { \
    static_assert(Registres<V>::N == 1, "one register");             \
    V c{};                                                           \
    for (std::size_t j = 0; j < n; j++) {                            \
      V z;                                                           \
      std::memcpy(&z, p + j * (sizeof(V) / sizeof(T)), sizeof z);    \
      c -= z OP x;                                                   \
    }                                                                \
    return c;                                                        \
  }
#else
// The comparison OP of a and b a register at a time: all ones in the
// lanes where it holds.
#define FAVORIS_PAR_REGISTRES(NOM, OP)                          \
  template <typename V>                                         \
  FAVORIS_VOIES_CIBLE inline V NOM(V a, V b) {                  \
    using R = Registres<V>;                                     \
    typename R::M x[R::N], y[R::N];                             \
    std::memcpy(x, &a, sizeof a);                               \
    std::memcpy(y, &b, sizeof b);                               \
    for (std::size_t i = 0; i < R::N; i++) x[i] = x[i] OP y[i]; \
    V r;                                                        \
    std::memcpy(&r, x, sizeof r);                               \
    return r;                                                   \
  }

// In each lane, how many of the n vectors V one after the other from p
// compare OP to x: counted a register at a time, the counts held in
// registers.
#define FAVORIS_COMPTE_PAR_REGISTRES(NOM, OP)                        \
  template <typename V, typename T>                                  \
  FAVORIS_VOIES_CIBLE inline V NOM(const T* p, std::size_t n, V x) { \
    using R = Registres<V>;                                          \
    typename R::M y[R::N], c[R::N] = {};                             \
    std::memcpy(y, &x, sizeof x);                                    \
    for (std::size_t j = 0; j < n; j++) {                            \
      typename R::M z[R::N];                                         \
      std::memcpy(z, p + j * (sizeof(V) / sizeof(T)), sizeof z);     \
      for (std::size_t i = 0; i < R::N; i++) c[i] -= z[i] OP y[i];   \
    }                                                                \
    V r;                                                             \
    std::memcpy(&r, c, sizeof r);                                    \
    return r;                                                        \
  }
#endif
FAVORIS_PAR_REGISTRES(superieur, >)
FAVORIS_PAR_REGISTRES(superieur_ou_egal, >=)
#undef FAVORIS_PAR_REGISTRES
FAVORIS_COMPTE_PAR_REGISTRES(combien_au_moins, >=)
FAVORIS_COMPTE_PAR_REGISTRES(combien_au_dessus, >)
FAVORIS_COMPTE_PAR_REGISTRES(combien_egaux, ==)
#undef FAVORIS_COMPTE_PAR_REGISTRES

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_REGISTRES_H_
