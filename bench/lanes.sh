#!/usr/bin/env bash
# Measures the model's lanes against its decision of one population at a
# time, both in one binary and forced by name, alternating, over several
# rounds: every population at K = 2 and at H = 2 with P = 1 (N = 100,
# F = 30), and a million seeds on one thread at K = 1 to 4. Both censuses
# of each must be the same bytes.
#   bench/lanes.sh [CENSUS [SET [ROUNDS]]]
#   (default: build/favoris-census, avx512, 2)
# Needs GNU time (Debian package time). Takes about fifteen minutes a round on
# 15 processors.
set -euo pipefail
census=$(realpath "${1:-build/favoris-census}")
set_=${2:-avx512}
rounds=${3:-2}
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"

for round in $(seq "$rounds"); do
  for impl in "model-$set_" "model-lanes-$set_"; do
    export FAVORIS_CENSUS_IMPL=$impl
    for switch in --soft --hard; do
      timed "round $round, $impl, every population, $switch 2" \
        "$census" "$switch" 2 --csv -o "$work/$impl$switch.csv"
    done
    for k in 1 2 3 4; do
      timed "round $round, $impl, seeds 0..999999, one thread, --soft $k" \
        "$census" --measure real --soft "$k" --seeds 0..999999 --threads 1 --csv
    done
  done
  for switch in --soft --hard; do
    cmp "$work/model-$set_$switch.csv" "$work/model-lanes-$set_$switch.csv"
  done
done
echo "the two censuses of every population are the same bytes, at each setting"
