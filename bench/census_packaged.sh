#!/usr/bin/env bash
# Times the census of every population at 30 favourites with two builds of
# favoris-census, three runs each after one to warm up, with hyperfine: by
# default the default build against the installed package, which is built
# with Debian's flags (-O2, the hardening, linked dynamically) and, like
# every build we ship, without -march.
#   bench/census_packaged.sh [DEFAULT [PACKAGED]]
#   (default: build/favoris-census /usr/bin/favoris-census)
# Needs hyperfine. Takes about two minutes.
set -euo pipefail
default=$(realpath "${1:-build/favoris-census}")
packaged=$(realpath "${2:-/usr/bin/favoris-census}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hyperfine -N --warmup 1 --runs 3 --output=null --style=none \
  --export-csv "$work/times.csv" \
  "$default --csv --no-progress" "$packaged --csv --no-progress" >/dev/null
awk -F, 'NR == 2 { d = $4; dmin = $7; dmax = $8 }
  NR == 3 { p = $4; pmin = $7; pmax = $8 }
  END { printf "default build: median %.2f s (%.2f to %.2f)\n", d, dmin, dmax
        printf "packaged: median %.2f s (%.2f to %.2f)\n", p, pmin, pmax
        printf "ratio of the medians, packaged to default: %.2f\n", p / d }' \
  "$work/times.csv"
