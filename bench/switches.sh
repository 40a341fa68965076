#!/usr/bin/env bash
# Measures favoris-census with the model's switches: every population at
# K = 2 and at H = 2 with P = 1 (N = 100, F = 30), a sample of a million at
# N = 1,000 and K = 8 and the time every population would take at its
# rate, each with its peak resident memory, its rate on one thread, and its
# ratio to one whole run of the model per seed.
#   bench/switches.sh [CENSUS [MODEL_PER_SEED]]
#   (default: build/favoris-census build/bench/favoris_model_per_seed)
# Needs GNU time (Debian package time). Takes about fifteen minutes on 15
# processors.
set -euo pipefail
census=$(realpath "${1:-build/favoris-census}")
model=$(realpath "${2:-build/bench/favoris_model_per_seed}")
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"

# per_seed NAME SEEDS COMMAND...: microseconds a seed on one thread, left
# in $work/us.
per_seed() {
  local name=$1 seeds=$2
  shift 2
  /usr/bin/time -f "%e" -o "$work/time" "$@" >/dev/null
  awk -v n="$seeds" -v name="$name" \
    '{ us = $1 * 1e6 / n; printf "%s: %.3f us a seed\n", name, us; print us > "/dev/stderr" }' \
    "$work/time" 2>"$work/us"
}
ratio() {
  awk -v a="$(cat "$1")" -v b="$(cat "$2")" 'BEGIN { printf "  ratio to a whole run a seed: %.0f times faster\n", b / a }'
}

for setting in "--soft 2" "--hard 2 --accepted 1"; do
  read -r -a opts <<<"$setting"
  timed "every population, $setting" "$census" "${opts[@]}" --csv
  per_seed "  one thread, $setting" 2000000 "$census" "${opts[@]}" --seeds 0..1999999 --threads 1 --csv
  cp "$work/us" "$work/fast"
  if [ "${opts[0]}" = --soft ]; then k=2 h=1; else k=1 h=2; fi
  per_seed "  a whole run a seed, $setting" 20000 "$model" 100 $k $h 1 0 19999
  ratio "$work/fast" "$work/us"
done

timed "defaults, every population" "$census" --csv

timed "a sample of 1,000,000 at N = 1000, K = 8" \
  "$census" --population 1000 --soft 8 --sample 1000000 --csv
awk -v s="$(cat "$work/seconds")" \
  'BEGIN { printf "  every population at that rate: %.0f s (%.1f h)\n", s * 2147.483648, s * 2147.483648 / 3600 }'
per_seed "  one thread, N = 1000, K = 8" 20000 "$census" --population 1000 --soft 8 --sample 20000 --threads 1 --csv
cp "$work/us" "$work/fast"
per_seed "  a whole run a seed, N = 1000, K = 8" 200 "$model" 1000 8 1 1 0 199
ratio "$work/fast" "$work/us"

timed "a sample of 20,000 at N = 1000, every size, peak memory" \
  "$census" --population 1000 --soft 8 --sample 20000 --favourites all --csv
timed "a sample of 1,000,000 at N = 100, every size, peak memory" \
  "$census" --soft 2 --sample 1000000 --favourites all --csv
