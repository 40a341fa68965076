// The census's progress line: the share done, populations a second, time
// elapsed and left, rewritten in place on standard error. The program shows
// it on a terminal; the Python module shows its words in its own bar.
#ifndef FAVORIS_CENSUS_PROGRESSION_H_
#define FAVORIS_CENSUS_PROGRESSION_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace favoris_census {

// The line for total populations. effacer() leaves it blank.
class Progression {
 public:
  explicit Progression(std::uint64_t total);
  void montrer(std::uint64_t faites);
  void effacer();
  // What the line says once faites are done: " 42.0%  3.1 M
  // populations/s  0:12 elapsed  0:16 left".
  std::string ligne(std::uint64_t faites) const;
  // The same, padded with blanks over the longer line written before it,
  // to write after a carriage return.
  std::string par_dessus(std::uint64_t faites);

 private:
  std::uint64_t total_;
  std::chrono::steady_clock::time_point debut_;
  std::size_t largeur_ = 0;  // of the line shown
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_PROGRESSION_H_
