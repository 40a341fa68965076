#include "recensement.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "controle.h"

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

}  // namespace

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

bool recenser(const Implementation& impl, Plage plage, int fils, Decompte* d,
              const Suivi& suivi) {
  std::vector<std::unique_ptr<Decompte>> parts;
  parts.reserve(static_cast<std::size_t>(fils));
  for (int fil = 0; fil < fils; fil++)
    parts.push_back(std::make_unique<Decompte>(d->tailles));
  const bool fini = partager(
      plage.nombre(), fils, suivi, 0, MORCEAU,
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
    if (!partager(nombre, fils, suivi, tour, MORCEAU,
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

namespace {

// One thread's share of a check: the implementation's tallies by both
// paths, the tally of the checked counts, the counts of a piece.
struct Controle {
  Decompte triee, seules, verifiee;
  std::vector<std::uint8_t> par_tri, sans_tri;
  explicit Controle(const std::vector<int>& sizes)
      : triee(toutes_les_tailles()),
        seules(sizes),
        verifiee(toutes_les_tailles()),
        par_tri(MORCEAU * TAILLE_MAX),
        sans_tri(MORCEAU * sizes.size()) {}
};

// The first size at which the counts of one seed differ, if any.
bool differe(const Decompte& d, const std::uint8_t* rapide,
             const std::uint8_t verifie[TAILLE_MAX + 1], Ecart* e) {
  for (std::size_t j = 0; j < d.tailles.size(); j++) {
    const int f = d.tailles[j];
    if (rapide[j] != verifie[f]) {
      e->taille = f;
      e->rapide = rapide[j];
      e->verifie = verifie[f];
      return true;
    }
  }
  return false;
}

// Checks the n seeds from premiere on, with c; sets *e and returns true at
// the first that differs.
bool controler(const Implementation& impl, std::uint32_t premiere,
               std::uint64_t n, Controle* c, Ecart* e) {
  impl.decider(premiere, n, c->triee, c->par_tri.data());
  impl.decider(premiere, n, c->seules, c->sans_tri.data());
  impl.recenser(premiere, n, &c->triee);
  impl.recenser(premiere, n, &c->seules);
  std::uint8_t verifie[TAILLE_MAX + 1];
  for (std::uint64_t i = 0; i < n; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    compter_a_part(graine, verifie);
    for (int f = 1; f <= TAILLE_MAX; f++) c->verifiee.cases[f][verifie[f]]++;
    e->graine = graine;
    e->trie = true;
    if (differe(c->triee, &c->par_tri[i * TAILLE_MAX], verifie, e)) return true;
    e->trie = false;
    if (differe(c->seules, &c->sans_tri[i * c->seules.tailles.size()], verifie,
                e))
      return true;
  }
  return false;
}

// The first cell where a tally of impl differs from the checked one.
bool decompte_differe(const Decompte& rapide, const Decompte& verifiee,
                      bool trie, Ecart* e) {
  for (int f : rapide.tailles) {
    for (int c = 0; c <= f; c++) {
      if (rapide.populations(f, c) != verifiee.cases[f][c]) {
        *e =
            Ecart{true, 0, f, c, rapide.populations(f, c), verifiee.cases[f][c],
                  trie};
        return true;
      }
    }
  }
  return false;
}

}  // namespace

Verification verifier(const Implementation& impl, Plage plage, int fils,
                      const std::vector<int>& seules, const Suivi& suivi,
                      Ecart* ecart) {
  std::vector<std::unique_ptr<Controle>> parts;
  parts.reserve(static_cast<std::size_t>(fils));
  for (int fil = 0; fil < fils; fil++)
    parts.push_back(std::make_unique<Controle>(seules));
  std::atomic<bool> trouve{false};
  std::mutex garde;
  bool un_ecart = false;
  Suivi jusqua_un_ecart = suivi;
  jusqua_un_ecart.arret = &trouve;
  const auto premiere = plage.premiere;
  partager(plage.nombre(), fils, jusqua_un_ecart, 0, MORCEAU,
           [&](int fil, std::uint64_t debut, std::uint64_t n) {
             if (arrete(suivi)) {
               trouve = true;  // stops the other threads too
               return;
             }
             Ecart e;
             if (!controler(impl, static_cast<std::uint32_t>(premiere + debut),
                            n, parts[static_cast<std::size_t>(fil)].get(), &e))
               return;
             const std::lock_guard<std::mutex> verrou(garde);
             if (!un_ecart || e.graine - premiere < ecart->graine - premiere)
               *ecart = e;
             un_ecart = true;
             trouve = true;
           });
  if (un_ecart) return Verification::ecart;
  if (arrete(suivi)) return Verification::arretee;
  for (std::size_t i = 1; i < parts.size(); i++) {
    parts[0]->triee.ajouter(parts[i]->triee);
    parts[0]->seules.ajouter(parts[i]->seules);
    parts[0]->verifiee.ajouter(parts[i]->verifiee);
  }
  const Controle& tout = *parts[0];
  if (decompte_differe(tout.triee, tout.verifiee, true, ecart) ||
      decompte_differe(tout.seules, tout.verifiee, false, ecart))
    return Verification::ecart;
  return Verification::exacte;
}

}  // namespace favoris_census
