#!/usr/bin/env bash
# Measures builds of the census side by side (g++'s and clang++'s, before
# and after a change), alternating, over several rounds: the baseline's
# lanes of the model (FAVORIS_CENSUS_IMPL, model-lanes-generic unless set)
# on a sample of a million on one thread at K = 1 to 4, H = 2 and K = 3,
# H = 3, P = 2; then the fastest and slowest of each. Every build's CSV of
# a setting must be the same bytes.
#   bench/compilers.sh ROUNDS NAME=CENSUS...
# Needs GNU time (Debian package time).
set -euo pipefail
rounds=$1
shift
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"
export FAVORIS_CENSUS_IMPL=${FAVORIS_CENSUS_IMPL:-model-lanes-generic}
settings=("--soft 1" "--soft 2" "--soft 3 --hard 3 --accepted 2" "--soft 4"
  "--hard 2")
echo "build: $FAVORIS_CENSUS_IMPL, --sample 1000000 --threads 1"
for round in $(seq "$rounds"); do
  for i in "${!settings[@]}"; do
    for build in "$@"; do
      name=${build%%=*}
      # shellcheck disable=SC2086 # a setting is several words
      timed "round $round, $name, ${settings[$i]}" "${build#*=}" \
        ${settings[$i]} --sample 1000000 --threads 1 --csv -o "$work/$name-$i.csv"
      echo "$name $i $(cat "$work/seconds")" >>"$work/all"
    done
  done
done
first=${1%%=*}
for i in "${!settings[@]}"; do
  for build in "$@"; do
    cmp "$work/$first-$i.csv" "$work/${build%%=*}-$i.csv"
    sort -n -k3 "$work/all" | awk -v n="${build%%=*}" -v i="$i" -v s="${settings[$i]}" \
      '$1 == n && $2 == i { t[++k] = $3 } END { printf "%s, %s: %s to %s s\n", s, n, t[1], t[k] }'
  done
done
echo "every build's CSV of each setting is the same bytes"
