// Finds seeds that meet each boundary of the census's fast paths (see
// census_boundaries.h), the lowest few of each from FIRST on, and writes
// them as the table that the boundary tests pin:
//   favoris_census_boundary_search FIRST LAST [PER_BOUNDARY] >
//   census_boundary_seeds.inc
// Runs on every processor. The committed table came from
//   build/tests/favoris_census_boundary_search 0 399999999 2 >
//     tests/census_boundary_seeds.inc
// in two minutes on 15 processors; the rarest boundary, placeholders below
// the higher rank of 0, is met about once in twenty million seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/census_boundaries.h"

namespace {

using favoris_test::Boundary;
using favoris_test::Hit;

// One boundary: ties of two runs side by side count as one, wherever they
// are; every other boundary is one for each parameter.
std::pair<int, int> key_of(const Hit& h) {
  return {static_cast<int>(h.boundary),
          h.boundary == Boundary::runs_side_by_side ? 0 : h.parameter};
}

struct Found {
  std::uint32_t seed;
  Hit hit;
};
using Table = std::map<std::pair<int, int>, std::vector<Found>>;

void search(std::uint64_t first, std::uint64_t last, std::size_t per,
            Table* table) {
  for (std::uint64_t s = first; s <= last; s++) {
    const auto seed = static_cast<std::uint32_t>(s);
    for (const Hit& h : favoris_test::boundaries_of(seed)) {
      std::vector<Found>& f = (*table)[key_of(h)];
      if (f.size() < per) f.push_back(Found{seed, h});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s FIRST LAST [PER_BOUNDARY]\n", argv[0]);
    return 2;
  }
  const std::uint64_t first = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t last = std::strtoull(argv[2], nullptr, 10);
  const std::size_t per = argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 2;
  if (first > last || last > 0xFFFFFFFFu || per == 0) {
    std::fprintf(stderr, "%s: expected 0 <= FIRST <= LAST <= 4294967295\n",
                 argv[0]);
    return 2;
  }
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  // Each thread takes one slice of consecutive seeds; merged in the order of
  // the slices, the lowest seeds of each boundary are kept.
  std::vector<Table> tables(threads);
  std::vector<std::thread> workers;
  const std::uint64_t span = last - first + 1;
  for (unsigned t = 0; t < threads; t++) {
    const std::uint64_t a = first + span * t / threads;
    const std::uint64_t b = first + span * (t + 1) / threads;
    workers.emplace_back([&, a, b, t] {
      if (a < b) search(a, b - 1, per, &tables[t]);
    });
  }
  for (std::thread& w : workers) w.join();
  Table all;
  for (const Table& t : tables) {
    for (const auto& [k, found] : t) {
      std::vector<Found>& f = all[k];
      for (const Found& x : found) {
        if (f.size() < per) f.push_back(x);
      }
    }
  }
  std::printf(
      "// Written by favoris_census_boundary_search %llu %llu %zu: the lowest "
      "seeds of that\n// range that meet each boundary, and the sizes they "
      "bear on.\n",
      static_cast<unsigned long long>(first),
      static_cast<unsigned long long>(last), per);
  for (const auto& [k, found] : all) {
    for (const Found& x : found) {
      std::string sizes;
      for (int f : x.hit.sizes)
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(f);
      std::printf("{%uu, Boundary::%s, %d, {%s}},\n", x.seed,
                  favoris_test::name_of(x.hit.boundary), x.hit.parameter,
                  sizes.c_str());
    }
  }
  int short_of = 0;
  for (const auto& [b, parameter] : favoris_test::every_boundary()) {
    const auto f = all.find(key_of(Hit{b, parameter, {}}));
    const std::size_t n = f == all.end() ? 0 : f->second.size();
    if (n >= per) continue;
    std::fprintf(stderr, "%s %d: %zu seeds\n", favoris_test::name_of(b),
                 parameter, n);
    short_of++;
  }
  std::fprintf(stderr, "%zu boundaries met, %d short of %zu seeds\n",
               all.size(), short_of, per);
  return 0;
}
