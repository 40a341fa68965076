// WebAssembly's SIMD128 forms that the census's vector code takes where
// clang++ would work one lane at a time: four floats to doubles and back,
// two lanes at a time, each conversion exact or rounded to nearest as the
// scalar one is. Only for a build with SIMD128.
#ifndef FAVORIS_CENSUS_SIMD128_H_
#define FAVORIS_CENSUS_SIMD128_H_

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

namespace favoris_census::simd128 {

// The four floats of f as doubles: the first two in *bas, the last two in
// *haut.
inline void en_doubles(v128_t f, v128_t* bas, v128_t* haut) {
  *bas = wasm_f64x2_promote_low_f32x4(f);
  *haut = wasm_f64x2_promote_low_f32x4(wasm_i64x2_shuffle(f, f, 1, 0));
}

// The four doubles of bas then haut as floats.
inline v128_t en_floats(v128_t bas, v128_t haut) {
  return wasm_i64x2_shuffle(wasm_f32x4_demote_f64x2_zero(bas),
                            wasm_f32x4_demote_f64x2_zero(haut), 0, 2);
}

}  // namespace favoris_census::simd128

#endif
#endif  // FAVORIS_CENSUS_SIMD128_H_
