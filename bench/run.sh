#!/usr/bin/env bash
# Measures a run of favoris against the floor it cannot go under, writing a
# report of the same size: 100 runs of favoris and 100 runs of cat printing a
# saved report, both to /dev/null, timed together by hyperfine; then the
# instructions of one whole run (callgrind) and its peak resident memory.
#   bench/run.sh [PROGRAM]      (default: build/favoris)
# Needs hyperfine, valgrind and GNU time (Debian packages hyperfine, valgrind
# and time).
set -euo pipefail
program=$(realpath "${1:-build/favoris}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" >"$work/report.txt"
echo "report: $(wc -c <"$work/report.txt") bytes"

hyperfine -N --warmup 20 --runs 100 --output=null --style=none \
  --export-csv "$work/times.csv" \
  "$program" "cat $work/report.txt" >/dev/null
# Columns: command, mean, stddev, median, ...; favoris first, then cat.
awk -F, 'NR == 2 { f = $4 } NR == 3 { c = $4 }
  END { printf "median wall time: favoris %.3f ms, cat %.3f ms, ratio %.2f\n",
        f * 1e3, c * 1e3, f / c }' "$work/times.csv"

valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$program" >/dev/null 2>"$work/callgrind.log"
echo "instructions, one run: $(sed -n 's/.*Collected : //p' "$work/callgrind.log")"

peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
echo "peak resident memory: favoris $(peak "$program") KB, cat $(peak cat "$work/report.txt") KB"
