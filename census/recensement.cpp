#include "recensement.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace favoris_census {

namespace {

// Seeds a thread takes at a time, a multiple of the 64 bits of a word of a
// list's bitmap: under a millisecond of work, so that Ctrl-C is prompt even
// in a build without optimisation.
constexpr std::uint64_t MORCEAU = 1u << 13;
// Seeds a list decides before it writes them: its bitmap is 512 KiB. It
// writes them in batches of LOT.
constexpr std::uint64_t TOUR = 1u << 22;
constexpr std::size_t LOT = 1u << 16;

bool arrete(const Suivi& suivi) {
  return suivi.arret != nullptr && suivi.arret->load();
}

// Runs travail(fil, debut, n) over the pieces of nombre seeds on fils
// threads, reporting progress (deja seeds before these) from this one.
bool partager(std::uint64_t nombre, int fils, const Suivi& suivi,
              std::uint64_t deja,
              const std::function<void(int fil, std::uint64_t debut,
                                       std::uint64_t n)>& travail) {
  const std::uint64_t morceaux = (nombre + MORCEAU - 1) / MORCEAU;
  std::atomic<std::uint64_t> prochain{0}, faites{0};
  std::atomic<int> finis{0};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(fils));
  for (int fil = 0; fil < fils; fil++) {
    threads.emplace_back([&, fil] {
      for (std::uint64_t i; !arrete(suivi) && (i = prochain++) < morceaux;) {
        const std::uint64_t debut = i * MORCEAU;
        const std::uint64_t n = std::min(MORCEAU, nombre - debut);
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

}  // namespace

bool recenser(const Implementation& impl, Plage plage, int fils, Decompte* d,
              const Suivi& suivi) {
  std::vector<std::unique_ptr<Decompte>> parts;
  parts.reserve(static_cast<std::size_t>(fils));
  for (int fil = 0; fil < fils; fil++)
    parts.push_back(std::make_unique<Decompte>(d->tailles));
  const bool fini = partager(
      plage.nombre(), fils, suivi, 0,
      [&](int fil, std::uint64_t debut, std::uint64_t n) {
        impl.recenser(static_cast<std::uint32_t>(plage.premiere + debut), n,
                      parts[static_cast<std::size_t>(fil)].get());
      });
  for (const auto& p : parts) d->ajouter(*p);
  return fini;
}

bool lister(
    const Implementation& impl, Plage plage, int fils, int taille, int cible,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi) {
  std::vector<std::uint64_t> bits(TOUR / 64);
  std::vector<std::uint32_t> graines;
  graines.reserve(LOT);
  for (std::uint64_t tour = 0; tour < plage.nombre(); tour += TOUR) {
    const std::uint64_t nombre = std::min(TOUR, plage.nombre() - tour);
    const auto premiere = static_cast<std::uint32_t>(plage.premiere + tour);
    std::fill(bits.begin(), bits.end(), 0);
    if (!partager(nombre, fils, suivi, tour,
                  [&](int, std::uint64_t debut, std::uint64_t n) {
                    impl.lister(static_cast<std::uint32_t>(premiere + debut), n,
                                taille, cible, &bits[debut / 64]);
                  }))
      return false;
    // In batches small enough that their text takes little memory.
    for (std::size_t i = 0; i < bits.size(); i++) {
      for (std::uint64_t mot = bits[i]; mot != 0; mot &= mot - 1) {
        const auto decalage =
            static_cast<std::uint64_t>(__builtin_ctzll(mot)) + 64 * i;
        graines.push_back(static_cast<std::uint32_t>(premiere + decalage));
        if (graines.size() == LOT) {
          if (!ecrire(graines)) return false;
          graines.clear();
        }
      }
    }
  }
  return graines.empty() || ecrire(graines);
}

}  // namespace favoris_census
