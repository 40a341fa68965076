#include "plot/echelle.h"

#include <algorithm>
#include <cmath>

namespace favoris_plot {

namespace {

// log2(n) in 2^-20ths, for 1 <= n <= 2^32: the integer part from the
// highest bit, then each further bit from squaring the mantissa, kept in
// 32 bits so that its square fits in 64.
constexpr int BITS = 20;
constexpr long long LOG2_10 = 3483294;  // log2(10) in 2^-20ths
long long log2_fixe(std::uint64_t n) {
  int e = 0;
  while ((n >> (e + 1)) != 0) e++;
  std::uint64_t m = e >= 31 ? n >> (e - 31) : n << (31 - e);  // [2^31, 2^32)
  long long r = static_cast<long long>(e) << BITS;
  for (int i = BITS - 1; i >= 0; i--) {
    m = (m * m) >> 31;
    if (m >> 32 != 0) {
      m >>= 1;
      r |= 1LL << i;
    }
  }
  return r;
}

}  // namespace

int decennies(std::uint64_t total) {
  int k = 0;
  for (; total != 0; total /= 10) k++;
  return k;
}

int decennie(std::uint64_t n, std::uint64_t total) {
  // n / total > 10^-(k+1) exactly when n > total / 10^(k+1), rounded down.
  int k = 0;
  for (std::uint64_t p = 10; n <= total / p; p *= 10) k++;
  return k;
}

namespace {

// The pixels that n / total lies below a share of 1, rounded to nearest.
long long baisse(std::uint64_t n, std::uint64_t total, int par_decennie) {
  const long long ecart = par_decennie * (log2_fixe(total) - log2_fixe(n));
  return (2 * ecart + LOG2_10) / (2 * LOG2_10);
}

}  // namespace

int hauteur_log(std::uint64_t n, std::uint64_t total, int par_decennie) {
  return static_cast<int>(
      std::max(1LL, static_cast<long long>(par_decennie) * decennies(total) -
                        baisse(n, total, par_decennie)));
}

int hauteur_part(double part, int dec, int par_decennie) {
  constexpr std::uint64_t UN = std::uint64_t{1} << 32;
  const auto n = static_cast<std::uint64_t>(std::llround(part * 0x1p32));
  if (n == 0) return 0;
  return static_cast<int>(
      std::max(0LL, static_cast<long long>(par_decennie) * dec -
                        baisse(std::min(n, UN), UN, par_decennie)));
}

std::string puissance(int k) {
  if (k == 0) return "1";
  static const char* const EXPOSANTS[10] = {
      "\xE2\x81\xB0", "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",
      "\xE2\x81\xB4", "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7",
      "\xE2\x81\xB8", "\xE2\x81\xB9"};
  std::string texte = "10\xE2\x81\xBB";
  for (const char c : std::to_string(k)) texte += EXPOSANTS[c - '0'];
  return texte;
}

}  // namespace favoris_plot
