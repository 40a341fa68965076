#!/usr/bin/env bash
# Measures favoris-census: every population at 30 favourites and at every
# size (wall time and peak resident memory), the rate of one thread and of
# every thread, each kernel's rate on one thread, and the rate of the
# straightforward way, one whole run of the simulation per seed.
#   bench/census.sh [CENSUS [SIMULATION_PER_SEED]]
#   (default: build/favoris-census build/bench/favoris_simulation_per_seed)
# Needs GNU time (Debian package time). Takes a few minutes.
set -euo pipefail
census=$(realpath "${1:-build/favoris-census}")
simulation=$(realpath "${2:-build/bench/favoris_simulation_per_seed}")
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"

# rate NAME SEEDS COMMAND...: millions of populations a second.
rate() {
  local name=$1 seeds=$2
  shift 2
  /usr/bin/time -f "%e" -o "$work/time" "$@" >/dev/null
  awk -v n="$seeds" -v name="$name" \
    '{ printf "%s: %.1f M populations/s (%.1f ns each)\n", name, n / $1 / 1e6, $1 * 1e9 / n }' \
    "$work/time"
}

timed "every population, 30 favourites" "$census" --csv
timed "every population, every size" "$census" --csv --favourites all

n=50000000
rate "one thread, 30 favourites" $n "$census" --seeds 0..$((n - 1)) --threads 1 --csv
rate "every thread, 30 favourites" $((10 * n)) "$census" --seeds 0..$((10 * n - 1)) --csv
rate "one thread, every size" $((n / 5)) "$census" --seeds 0..$((n / 5 - 1)) --threads 1 --csv --favourites all
rate "every thread, every size" $((2 * n)) "$census" --seeds 0..$((2 * n - 1)) --csv --favourites all

for kernel in generic sse4.2 avx2 avx512; do
  if FAVORIS_CENSUS_IMPL=$kernel "$census" --seeds 0..0 --csv >/dev/null 2>&1; then
    rate "kernel $kernel, one thread, 30 favourites" 10000000 \
      env FAVORIS_CENSUS_IMPL=$kernel "$census" --seeds 0..9999999 --threads 1 --csv
    rate "kernel $kernel, one thread, every size" 5000000 \
      env FAVORIS_CENSUS_IMPL=$kernel "$census" --seeds 0..4999999 --threads 1 --csv --favourites all
  fi
done
rate "reference, one thread, 30 favourites" 100000 \
  env FAVORIS_CENSUS_IMPL=reference "$census" --seeds 0..99999 --threads 1 --csv

rate "a whole run a seed, one thread" 20000 "$simulation" 0 19999
