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

// The generator of Microsoft's C runtime, reproduced bit for bit.
namespace msvcrt {
void srand(std::uint32_t seed);
int rand();
}  // namespace msvcrt

}  // namespace favoris

#endif  // FAVORIS_RANDOM_H_
