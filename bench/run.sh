#!/usr/bin/env bash
# Measures a run of favoris against the floor it cannot go under, writing a
# report of the same size: 100 runs of favoris and 100 runs of cat printing a
# saved report, both to /dev/null, timed together by hyperfine; then the
# instructions of one whole run (callgrind) and its peak resident memory.
# Then favoris-plot drawing the saved report, timed against favoris in one
# hyperfine call, and the size of its picture; and favoris-plot drawing the
# committed census of every table size, timed against drawing the report.
#   bench/run.sh [PROGRAM [PLOT]]   (default: build/favoris build/favoris-plot)
# Needs hyperfine, valgrind and GNU time (Debian packages hyperfine, valgrind
# and time).
set -euo pipefail
program=$(realpath "${1:-build/favoris}")
plot=$(realpath "${2:-build/favoris-plot}")
census="$(dirname "$(realpath "$0")")/../examples/census-all.csv"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" >"$work/report.txt"
echo "report: $(wc -c <"$work/report.txt") bytes"

# median_ratio CSV NAME1 NAME2: the two medians (column 4) and their ratio.
median_ratio() {
  awk -F, -v a="$2" -v b="$3" 'NR == 2 { f = $4 } NR == 3 { c = $4 }
    END { printf "median wall time: %s %.3f ms, %s %.3f ms, ratio %.2f\n",
          a, f * 1e3, b, c * 1e3, f / c }' "$1"
}

hyperfine -N --warmup 20 --runs 100 --output=null --style=none \
  --export-csv "$work/times.csv" \
  "$program" "cat $work/report.txt" >/dev/null
median_ratio "$work/times.csv" favoris cat

valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$program" >/dev/null 2>"$work/callgrind.log"
echo "instructions, one run: $(sed -n 's/.*Collected : //p' "$work/callgrind.log")"

peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
echo "peak resident memory: favoris $(peak "$program") KB, cat $(peak cat "$work/report.txt") KB"

hyperfine -N --warmup 20 --runs 100 --output=null --style=none \
  --export-csv "$work/plot.csv" \
  "$plot $work/report.txt" "$program" >/dev/null
median_ratio "$work/plot.csv" favoris-plot favoris
"$plot" "$work/report.txt" >"$work/run.svg"
echo "picture: $(wc -c <"$work/run.svg") bytes"

hyperfine -N --warmup 20 --runs 100 --output=null --style=none \
  --export-csv "$work/census.csv" \
  "$plot $census" "$plot $work/report.txt" >/dev/null
median_ratio "$work/census.csv" "favoris-plot on the census" \
  "favoris-plot on the report"
echo "census picture: $("$plot" "$census" | wc -c) bytes"
