// How a census spreads its work over threads: pieces of consecutive
// indices taken in turn, progress reported from the calling thread, a stop
// polled between pieces, and what each thread keeps made by that thread.
#ifndef FAVORIS_CENSUS_FILS_H_
#define FAVORIS_CENSUS_FILS_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace favoris_census {

struct Suivi {
  // Called on the calling thread a few times a second with the seeds done.
  std::function<void(std::uint64_t faites)> progres;
  // Set from outside (Ctrl-C) to stop the census; polled between pieces of
  // work, so it stops within a fraction of a second.
  const std::atomic<bool>* arret = nullptr;
};

// Whether suivi says to stop.
bool arrete(const Suivi& suivi);

// Runs travail(fil, debut, n) over the pieces of morceau indices of
// nombre on fils threads, n indices from debut, each thread fil taking the
// next piece when done, and reports progress (deja seeds before these)
// from this one, on no more threads than there are pieces; on one, the
// work runs on this thread and no other is started. Returns false when
// stopped; what a thread throws stops the others and is thrown again here
// once they are all done. REQUIRES: fils >= 1, morceau >= 1.
bool partager(std::uint64_t nombre, int fils, const Suivi& suivi,
              std::uint64_t deja, std::uint64_t morceau,
              const std::function<void(int fil, std::uint64_t debut,
                                       std::uint64_t n)>& travail);

// What each thread keeps from piece to piece: made by that thread on its
// first piece, so that it lies in memory of its own (made side by side,
// the counts of two threads would share cache lines).
template <typename T>
class ParFil {
 public:
  explicit ParFil(int fils) : t_(static_cast<std::size_t>(fils)) {}
  // fil's, made by faire() if it has none yet.
  template <typename Faire>
  T& de(int fil, const Faire& faire) {
    auto& p = t_[static_cast<std::size_t>(fil)];
    if (!p) p = faire();
    return *p;
  }
  // Those made so far.
  std::vector<T*> tous() const {
    std::vector<T*> v;
    for (const auto& p : t_)
      if (p) v.push_back(p.get());
    return v;
  }

 private:
  std::vector<std::unique_ptr<T>> t_;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_FILS_H_
