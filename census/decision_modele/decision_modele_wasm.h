// WebAssembly's forms of a score's steps, four candidates at a time, for
// noter(): the same operations in the same order as the other builds'.
// Empty outside WebAssembly.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_WASM_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_WASM_H_

#include <cstddef>

#include "census/simd128.h"

namespace favoris_census {

namespace decision_modele {

#if defined(__wasm_simd128__)
// WebAssembly rounds two doubles to floats at once, where clang++ rounds
// one at a time: a score's steps for four candidates at a time in its own
// forms, the same operations in the same order. REQUIRES: fin - debut a
// multiple of 4.

// The four floats from s as doubles, in two halves, and back.
inline void en_doubles(const float* s, v128_t* bas, v128_t* haut) {
  simd128::en_doubles(wasm_v128_load(s), bas, haut);
}
inline void en_floats(float* s, v128_t bas, v128_t haut) {
  wasm_v128_store(s, simd128::en_floats(bas, haut));
}

// scores[b] = float(x +/- t[b]), x being 0.0 for the first term, else
// double(scores[b]).
inline void terme(float* scores, const double* t, std::size_t debut,
                  std::size_t fin, bool premier, bool haut) {
  for (std::size_t b = debut; b < fin; b += 4) {
    v128_t bas = wasm_f64x2_splat(0.0), dessus = bas;
    if (!premier) en_doubles(scores + b, &bas, &dessus);
    const v128_t t0 = wasm_v128_load(t + b), t1 = wasm_v128_load(t + b + 2);
    if (haut) {
      bas = wasm_f64x2_add(bas, t0);
      dessus = wasm_f64x2_add(dessus, t1);
    } else {
      bas = wasm_f64x2_sub(bas, t0);
      dessus = wasm_f64x2_sub(dessus, t1);
    }
    en_floats(scores + b, bas, dessus);
  }
}

// scores[b] = the last term added (float(double(scores[b]) + signe t[b]))
// and mapped onto [0, 1]: float(double(x) * inverse + 0.5) where 2K is a
// power of two, else float(double(x) / 2K + 0.5).
inline void dernier_terme(float* scores, const double* t, std::size_t debut,
                          std::size_t fin, double signe, bool puissance,
                          double inverse, int deux_k) {
  const v128_t s = wasm_f64x2_splat(signe), i = wasm_f64x2_splat(inverse),
               d = wasm_f64x2_splat(deux_k), demi = wasm_f64x2_splat(0.5);
  for (std::size_t b = debut; b < fin; b += 4) {
    v128_t bas, dessus;
    en_doubles(scores + b, &bas, &dessus);
    bas = wasm_f64x2_add(bas, wasm_f64x2_mul(s, wasm_v128_load(t + b)));
    dessus =
        wasm_f64x2_add(dessus, wasm_f64x2_mul(s, wasm_v128_load(t + b + 2)));
    en_floats(scores + b, bas, dessus);
    en_doubles(scores + b, &bas, &dessus);
    if (puissance) {
      bas = wasm_f64x2_mul(bas, i);
      dessus = wasm_f64x2_mul(dessus, i);
    } else {
      bas = wasm_f64x2_div(bas, d);
      dessus = wasm_f64x2_div(dessus, d);
    }
    en_floats(scores + b, wasm_f64x2_add(bas, demi),
              wasm_f64x2_add(dessus, demi));
  }
}
#endif

}  // namespace decision_modele

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_WASM_H_
