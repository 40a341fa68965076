#include "census/fils.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace favoris_census {

bool arrete(const Suivi& suivi) {
  return suivi.arret != nullptr && suivi.arret->load();
}

namespace {

using Travail =
    std::function<void(int fil, std::uint64_t debut, std::uint64_t n)>;

// What the threads of one call share: the next piece, the seeds done, and
// under garde how many have ended and the first exception one met.
class Partage {
 public:
  Partage(std::uint64_t nombre, std::uint64_t morceau, const Suivi& suivi,
          const Travail& travail)
      : nombre_(nombre),
        morceau_(morceau),
        morceaux_((nombre + morceau - 1) / morceau),
        suivi_(suivi),
        travail_(travail) {}

  std::uint64_t morceaux() const { return morceaux_; }

  // One thread's loop: the next piece until none is left, a stop is asked
  // or another thread failed.
  void tache(int fil) {
    try {
      for (std::uint64_t i;
           !arrete(suivi_) && !en_echec_ && (i = prochain_++) < morceaux_;)
        faire(fil, i);
    } catch (...) {  // out of memory, say: the others stop too
      retenir(std::current_exception());
    }
    const std::lock_guard<std::mutex> verrou(garde_);
    finis_++;
    fin_.notify_one();
  }

  // The first exception a thread meets, kept to be thrown again.
  void retenir(std::exception_ptr e) {
    const std::lock_guard<std::mutex> verrou(garde_);
    if (!echec_) echec_ = std::move(e);
    en_echec_ = true;
  }

  // Until fils threads have ended: woken when the last one does, so that
  // a short census costs no more than its work; meanwhile progress every
  // quarter of a second.
  void attendre(int fils, std::uint64_t deja) {
    using namespace std::chrono;
    auto suivant = steady_clock::now();
    std::unique_lock<std::mutex> verrou(garde_);
    while (finis_ < fils) {
      if (steady_clock::now() >= suivant) {
        if (suivi_.progres) {
          verrou.unlock();
          suivi_.progres(deja + faites_.load());
          verrou.lock();
        }
        suivant += milliseconds(250);
        continue;
      }
      fin_.wait_until(verrou, suivant);
    }
  }

  // The whole loop on this thread, with progress between pieces: a
  // census on one thread starts none, so it runs where none can be had.
  void seul(std::uint64_t deja) {
    using namespace std::chrono;
    auto suivant = steady_clock::now() + milliseconds(250);
    for (std::uint64_t i; !arrete(suivi_) && (i = prochain_++) < morceaux_;) {
      faire(0, i);
      if (suivi_.progres && steady_clock::now() >= suivant) {
        suivi_.progres(deja + faites_.load());
        suivant += milliseconds(250);
      }
    }
  }

  // Throws what a thread threw, if one did.
  void relancer() const {
    if (echec_) std::rethrow_exception(echec_);
  }

 private:
  // Piece i on thread fil.
  void faire(int fil, std::uint64_t i) {
    const std::uint64_t debut = i * morceau_;
    const std::uint64_t n = std::min(morceau_, nombre_ - debut);
    travail_(fil, debut, n);
    faites_ += n;
  }

  const std::uint64_t nombre_, morceau_, morceaux_;
  const Suivi& suivi_;
  const Travail& travail_;
  std::atomic<std::uint64_t> prochain_{0}, faites_{0};
  std::atomic<bool> en_echec_{false};
  std::mutex garde_;
  std::condition_variable fin_;
  int finis_ = 0;             // under garde_
  std::exception_ptr echec_;  // under garde_
};

}  // namespace

bool partager(std::uint64_t nombre, int fils, const Suivi& suivi,
              std::uint64_t deja, std::uint64_t morceau,
              const Travail& travail) {
  Partage p(nombre, morceau, suivi, travail);
  // No more threads than pieces: a few seeds cost one thread's start.
  fils = static_cast<int>(
      std::min<std::uint64_t>(static_cast<std::uint64_t>(fils),
                              std::max<std::uint64_t>(p.morceaux(), 1)));
  if (fils == 1) {
    p.seul(deja);
    return !arrete(suivi);
  }
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(fils));
  for (int fil = 0; fil < fils; fil++) {
    try {
      threads.emplace_back(&Partage::tache, &p, fil);
    } catch (...) {  // no thread to be had: those started stop
      p.retenir(std::current_exception());
      fils = fil;
    }
  }
  p.attendre(fils, deja);
  for (std::thread& t : threads) t.join();
  p.relancer();
  return !arrete(suivi);
}

}  // namespace favoris_census
