# What the census benchmarks share, sourced by them: a folder of their own
# in $work, removed at the end, the machine's line, and timed.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(nproc) processors for this process, $(lscpu | sed -n 's/^Model name: *//p')"

# timed NAME COMMAND...: wall seconds and peak resident memory; the
# seconds are left in $work/seconds.
timed() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
  read -r seconds kb <"$work/time"
  echo "$seconds" >"$work/seconds"
  printf '%s: %s s, peak %s KB\n' "$name" "$seconds" "$kb"
}
