#include "census/partage.h"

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

bool partager(std::uint64_t nombre, int fils, const Suivi& suivi,
              std::uint64_t deja, std::uint64_t morceau,
              const std::function<void(int fil, std::uint64_t debut,
                                       std::uint64_t n)>& travail) {
  const std::uint64_t morceaux = (nombre + morceau - 1) / morceau;
  // No more threads than pieces: a few seeds cost one thread's start.
  fils = static_cast<int>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(fils), std::max<std::uint64_t>(morceaux, 1)));
  std::atomic<std::uint64_t> prochain{0}, faites{0};
  std::mutex garde;
  std::condition_variable fin;
  int finis = 0;             // under garde
  std::exception_ptr echec;  // under garde: what a thread threw first
  std::atomic<bool> en_echec{false};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(fils));
  // The first exception a thread meets, kept to be thrown again here.
  const auto retenir = [&](std::exception_ptr e) {
    const std::lock_guard<std::mutex> verrou(garde);
    if (!echec) echec = std::move(e);
    en_echec = true;
  };
  const auto tache = [&](int fil) {
    try {
      for (std::uint64_t i;
           !arrete(suivi) && !en_echec && (i = prochain++) < morceaux;) {
        const std::uint64_t debut = i * morceau;
        const std::uint64_t n = std::min(morceau, nombre - debut);
        travail(fil, debut, n);
        faites += n;
      }
    } catch (...) {  // out of memory, say: the others stop too
      retenir(std::current_exception());
    }
    const std::lock_guard<std::mutex> verrou(garde);
    finis++;
    fin.notify_one();
  };
  for (int fil = 0; fil < fils; fil++) {
    try {
      threads.emplace_back(tache, fil);
    } catch (...) {  // no thread to be had: those started stop
      retenir(std::current_exception());
      fils = fil;
    }
  }
  // Woken when the last thread ends, so that a short census costs no more
  // than its work; meanwhile progress every quarter of a second.
  using namespace std::chrono;
  auto suivant = steady_clock::now();
  std::unique_lock<std::mutex> verrou(garde);
  while (finis < fils) {
    if (steady_clock::now() >= suivant) {
      if (suivi.progres) {
        verrou.unlock();
        suivi.progres(deja + faites.load());
        verrou.lock();
      }
      suivant += milliseconds(250);
      continue;
    }
    fin.wait_until(verrou, suivant);
  }
  verrou.unlock();
  for (std::thread& t : threads) t.join();
  if (echec) std::rethrow_exception(echec);
  return !arrete(suivi);
}

}  // namespace favoris_census
