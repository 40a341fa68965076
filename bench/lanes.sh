#!/usr/bin/env bash
# Measures the model's lanes against its decision of one population at a
# time, both in one binary and forced by name, alternating, over several
# rounds: every population at K = 2, at H = 2 with P = 1 and at K = 3,
# H = 3, P = 2 (N = 100, F = 30), and a million seeds on one thread at
# K = 1 to 4. Both censuses of each must be the same bytes.
#   bench/lanes.sh [CENSUS [SET [ROUNDS]]]
#   (default: build/favoris-census, avx512, 2)
# Needs GNU time (Debian package time). Takes about half an hour a round on
# 15 processors.
set -euo pipefail
census=$(realpath "${1:-build/favoris-census}")
set_=${2:-avx512}
rounds=${3:-2}
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"
settings=("--soft 2" "--hard 2" "--soft 3 --hard 3 --accepted 2")

for round in $(seq "$rounds"); do
  for impl in "model-$set_" "model-lanes-$set_"; do
    export FAVORIS_CENSUS_IMPL=$impl
    for i in "${!settings[@]}"; do
      # shellcheck disable=SC2086 # a setting is several words
      timed "round $round, $impl, every population, ${settings[$i]}" \
        "$census" ${settings[$i]} --csv -o "$work/$impl-$i.csv"
    done
    for k in 1 2 3 4; do
      timed "round $round, $impl, seeds 0..999999, one thread, --soft $k" \
        "$census" --measure real --soft "$k" --seeds 0..999999 --threads 1 --csv
    done
  done
  for i in "${!settings[@]}"; do
    cmp "$work/model-$set_-$i.csv" "$work/model-lanes-$set_-$i.csv"
  done
done
echo "the two censuses of every population are the same bytes, at each setting"
