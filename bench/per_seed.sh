#!/usr/bin/env bash
# The instructions and cycles a seed of favoris-census on one thread, for
# each kernel this CPU runs, at 30 favourites and at every size: the
# difference of two runs (SEEDS and 5 × SEEDS seeds), so that starting and
# ending are taken out. With several censuses (a build before a change and
# one after) each measure alternates between them, as this machine's speed
# moves with its load; instructions do not move, cycles do by a few percent.
#   bench/per_seed.sh [CENSUS...]   (default: build/favoris-census)
#   SEEDS=2000000 by default.
# Needs perf (Debian package linux-perf), allowed to read the CPU's counters
# (kernel.perf_event_paranoid 2 or less).
set -euo pipefail
[ $# -gt 0 ] || set -- build/favoris-census
seeds=${SEEDS:-2000000}
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"

# counts CENSUS KERNEL SIZES LAST: "instructions cycles" of one run.
counts() {
  FAVORIS_CENSUS_IMPL=$2 perf stat -x, -e instructions,cycles -o "$work/perf" \
    "$1" --threads 1 --no-progress --favourites "$3" --seeds "0..$4" >/dev/null
  awk -F, '$3 == "instructions" || $3 ~ /^cycles/ { printf "%s ", $1 }' "$work/perf"
}

for kernel in generic sse4.2 avx2 avx512; do
  for sizes in 30 all; do
    for census in "$@"; do
      FAVORIS_CENSUS_IMPL=$kernel "$census" --seeds 0..0 >/dev/null 2>&1 || continue
      read -r i1 c1 <<<"$(counts "$census" "$kernel" "$sizes" $((seeds - 1)))"
      read -r i5 c5 <<<"$(counts "$census" "$kernel" "$sizes" $((5 * seeds - 1)))"
      awk -v k="$kernel" -v s="$sizes" -v c="$census" -v n=$((4 * seeds)) \
        -v i="$((i5 - i1))" -v y="$((c5 - c1))" \
        'BEGIN { printf "%s, %s favourites, %s: %.0f instructions, %.0f cycles a seed\n", k, s, c, i / n, y / n }'
    done
  done
done
