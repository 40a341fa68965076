#!/usr/bin/env bash
# Measures the cost of cutting a census into shares: for 1, 2, 4, 8 and 15
# processors, 64 shares run by GNU parallel (one thread each) against one
# run on as many threads, at the defaults and at K = 2, wall and processor
# seconds; every population at the defaults in 64 shares against one run on
# every processor; the merge of 1,000 shares; and the rate a processor
# decides seeds at N = 1,000 and K = 8, from which the time of every
# population there on many machines follows.
#   bench/shares.sh [CENSUS]   (default: build/favoris-census)
# Needs GNU parallel and GNU time (Debian packages parallel and time).
# Takes about twenty minutes.
set -euo pipefail
census=$(realpath "${1:-build/favoris-census}")
# shellcheck source=bench/commun.sh
source "$(dirname "$0")/commun.sh"

# cpu COMMAND...: "WALL CPU", wall and user + system seconds, children too.
cpu() {
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null
  awk '{ printf "%.2f %.2f", $1, $2 + $3 }' "$work/time"
}

# versus NAME PROCESSORS OPTION...: 64 shares on PROCESSORS jobs against
# one run on PROCESSORS threads.
versus() {
  local name=$1 p=$2
  shift 2
  rm -rf "$work/shares" && mkdir "$work/shares"
  read -r ow oc <<<"$(cpu "$census" "$@" --csv --no-progress --threads "$p")"
  read -r sw sc <<<"$(cpu parallel -j "$p" "$census" "$@" --share {}/64 --csv \
    --no-progress --threads 1 -o "$work/shares/{}.csv" ::: $(seq 64))"
  "$census" --merge "$work"/shares/*.csv --csv -o "$work/merged.csv"
  "$census" "$@" --csv --no-progress -o "$work/one.csv"
  cmp "$work/merged.csv" "$work/one.csv"
  printf '%s, %2d processors: one run %6.2f s (%7.2f s of processor), 64 shares %6.2f s (%7.2f s), %+.1f%% processor\n' \
    "$name" "$p" "$ow" "$oc" "$sw" "$sc" "$(awk -v a="$oc" -v b="$sc" 'BEGIN { print (b / a - 1) * 100 }')"
}

for p in 1 2 4 8 15; do
  versus "2^29 seeds at the defaults" "$p" --seeds 0..536870911
done
for p in 1 2 4 8 15; do
  versus "2^24 seeds at K = 2" "$p" --seeds 0..16777215 --soft 2
done
versus "every population at the defaults" "$(nproc)"

# The merge of 1,000 shares of a census at 30 favourites.
mkdir -p "$work/mille"
parallel "$census" --seeds 0..99999999 --share {}/1000 --csv --no-progress \
  --threads 1 -o "$work/mille/{}.csv" ::: $(seq 1000)
read -r mw mc <<<"$(cpu "$census" --merge "$work"/mille/*.csv --csv)"
echo "the merge of 1,000 shares: $mw s ($mc s of processor)"

# One processor at N = 1,000, K = 8: every population on M machines of
# this one's processors takes 2^31 s / (rate x processors x M), if every
# processor of a busy machine went at the rate of one alone (here, one of
# 15 busy goes some 20% slower).
n=20000
read -r w c <<<"$(cpu "$census" --population 1000 --soft 8 --seeds 0..$((n - 1)) --threads 1 --csv --no-progress)"
awk -v n="$n" -v w="$w" -v p="$(nproc)" 'BEGIN {
  each = w / n; printf "N = 1,000, K = 8: %.1f us a seed on one processor\n", each * 1e6
  for (i = 1; i <= 3; i++) { m = (i == 1 ? 16 : i == 2 ? 64 : 256)
    printf "  every population on %3d machines of %d processors: %.0f minutes\n", m, p, 2^31 * each / (p * m) / 60 } }'
