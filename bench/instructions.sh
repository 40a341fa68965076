#!/usr/bin/env bash
# Instructions a population of the census's 128-bit builds, the aarch64
# build under qemu-user beside this machine's x86-64 one under callgrind:
# the instructions of a sample of 3M populations less those of one of M,
# over 2M, so that the start and the end drop out; for favoris's own
# kernel, a seed of the range. qemu runs one instruction a block
# (-singlestep) and logs each block it runs, so that the log's lines are
# the instructions run (Debian's qemu has no plugins to count them).
#   bench/instructions.sh ARM_CENSUS X86_CENSUS [M]   (default M = 200)
# Needs qemu-user and valgrind.
set -euo pipefail
arm=$1
x86=$2
m=${3:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# instructions ARCH WORD...: the instructions of one run, on one thread.
instructions() {
  local arch=$1
  shift
  if [ "$arch" = aarch64 ]; then
    qemu-aarch64 -singlestep -d nochain,exec -D /dev/fd/3 "$arm" "$@" \
      --threads 1 --csv 3>&1 >/dev/null | grep -c '^Trace'
  else
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$x86" "$@" \
      --threads 1 --csv >/dev/null 2>&1
    sed -n 's/^summary: //p' "$work/out"
  fi
}
# per_unit ARCH FIRST_WORDS... -- SECOND_WORDS... UNITS
per_unit() {
  local arch=$1 units=${*: -1}
  local -a one=() two=()
  shift
  while [ "$1" != -- ]; do one+=("$1"); shift; done
  shift
  while [ $# -gt 1 ]; do two+=("$1"); shift; done
  local a b
  a=$(instructions "$arch" "${one[@]}")
  b=$(instructions "$arch" "${two[@]}")
  echo $(((b - a) / units))
}

settings=("--soft 1" "--soft 2" "--hard 2" "--soft 3 --hard 3 --accepted 2" "--soft 4")
printf '%-22s %-32s %10s %10s %6s\n' build setting aarch64 x86-64 ratio
for build in model-lanes-generic model-generic; do
  for s in "${settings[@]}"; do
    export FAVORIS_CENSUS_IMPL=$build
    # shellcheck disable=SC2086 # a setting is several words
    a=$(per_unit aarch64 $s --sample "$m" -- $s --sample $((3 * m)) $((2 * m)))
    # shellcheck disable=SC2086
    x=$(per_unit x86 $s --sample "$m" -- $s --sample $((3 * m)) $((2 * m)))
    printf '%-22s %-32s %10s %10s %6s\n' "$build" "$s" "$a" "$x" \
      "$(awk -v a="$a" -v x="$x" 'BEGIN { printf "%.2f", a / x }')"
  done
done
export FAVORIS_CENSUS_IMPL=generic
seeds=$((100 * m))
a=$(per_unit aarch64 --seeds 0..$((seeds - 1)) -- --seeds 0..$((3 * seeds - 1)) $((2 * seeds)))
x=$(per_unit x86 --seeds 0..$((seeds - 1)) -- --seeds 0..$((3 * seeds - 1)) $((2 * seeds)))
printf '%-22s %-32s %10s %10s %6s\n' generic "a seed, 30 favourites" "$a" "$x" \
  "$(awk -v a="$a" -v x="$x" 'BEGIN { printf "%.2f", a / x }')"
