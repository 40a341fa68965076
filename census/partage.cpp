#include "partage.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace favoris_census {

bool arrete(const Suivi& suivi) {
  return suivi.arret != nullptr && suivi.arret->load();
}

bool partager(std::uint64_t nombre, int fils, const Suivi& suivi,
              std::uint64_t deja, std::uint64_t morceau,
              const std::function<void(int fil, std::uint64_t debut,
                                       std::uint64_t n)>& travail) {
  const std::uint64_t morceaux = (nombre + morceau - 1) / morceau;
  std::atomic<std::uint64_t> prochain{0}, faites{0};
  std::atomic<int> finis{0};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(fils));
  for (int fil = 0; fil < fils; fil++) {
    threads.emplace_back([&, fil] {
      for (std::uint64_t i; !arrete(suivi) && (i = prochain++) < morceaux;) {
        const std::uint64_t debut = i * morceau;
        const std::uint64_t n = std::min(morceau, nombre - debut);
        travail(fil, debut, n);
        faites += n;
      }
      finis++;
    });
  }
  using namespace std::chrono;
  auto suivant = steady_clock::now();
  while (finis.load() < fils) {
    if (suivi.progres && steady_clock::now() >= suivant) {
      suivi.progres(deja + faites.load());
      suivant += milliseconds(250);
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  for (std::thread& t : threads) t.join();
  return !arrete(suivi);
}

}  // namespace favoris_census
