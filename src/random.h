// The one pseudo-random generator of a run. On Windows it is the C runtime's
// own srand/rand; everywhere else it is msvcrt::, a stand-in with the same
// algorithm, so that one seed draws the same population on every platform.
#ifndef FAVORIS_RANDOM_H_
#define FAVORIS_RANDOM_H_

#include <cstdint>

namespace favoris {

constexpr int TIRAGE_MAX = 32767;  // draws are 0..TIRAGE_MAX

void srand(std::uint32_t seed);
int rand();  // one draw, 0..TIRAGE_MAX

// One draw divided by TIRAGE_MAX: 0.0 and 1.0 are both reachable.
float rgen();

// Low 32 bits of the high-resolution performance counter, read now.
std::uint32_t graine();

// From now on a write past the limit on file size (ulimit -f) fails, as
// any write error does, where the signal SIGXFSZ would end the run
// without a word; nothing where the platform has no such signal.
void taille_limitee_en_erreur();

// The generator of Microsoft's C runtime, reproduced bit for bit.
namespace msvcrt {
void srand(std::uint32_t seed);
int rand();

// One step of its 32-bit state, and the draw that a state gives. The step
// is affine modulo 2^32, so k steps from seed s reach A_k * s + C_k, where
// C_k is k steps from 0 and A_k is k steps from 1 minus C_k.
constexpr std::uint32_t pas(std::uint32_t etat) {
  // Unsigned arithmetic wraps modulo 2^32, as the runtime's does.
  return etat * 214013u + 2531011u;
}
// k steps from any state at once, as a() * state + c(): walked one step at
// a time from 0 and from 1, as pas() says.
class Marche {
 public:
  constexpr void avancer() {
    depuis0_ = pas(depuis0_);
    depuis1_ = pas(depuis1_);
  }
  constexpr std::uint32_t a() const { return depuis1_ - depuis0_; }
  constexpr std::uint32_t c() const { return depuis0_; }

 private:
  std::uint32_t depuis0_ = 0, depuis1_ = 1;
};
// Etat is std::uint32_t, or a vector of them (the census draws many seeds
// at once).
template <typename Etat>
constexpr Etat tirage(Etat etat) {
  // Bits 16 to 30: bit 31 never reaches a draw.
  return (etat >> 16) & 0x7FFFu;
}
}  // namespace msvcrt

}  // namespace favoris

#endif  // FAVORIS_RANDOM_H_
