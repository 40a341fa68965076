# What the engines' tests share, sourced by each:
#   needs COMMAND...   skips the test (exit 77) where one is missing, or
#                      fails it under CI=true, where every engine is due;
#   one_run FILE OPTION...     the census of OPTION... in one run, to FILE;
#   same FILE FILE             fails unless the two are the same bytes;
#   on_exit FUNCTION           runs FUNCTION as the test ends, last first.
# The census is the test's first argument; $work, a folder of its own.
set -euo pipefail

census=$(realpath "$1")
shift
work=$(mktemp -d)
enders=()
on_exit() { enders+=("$1"); }
at_exit() {
  local i
  for ((i = ${#enders[@]} - 1; i >= 0; i--)); do "${enders[i]}" || true; done
  rm -rf "$work"
}
trap at_exit EXIT

skip_or_fail() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $*" >&2
    exit 1
  fi
  echo "SKIPPED: $*" >&2
  exit 77
}

needs() {
  local c
  for c in "$@"; do
    command -v "$c" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin command -v "$c" >/dev/null 2>&1 ||
      skip_or_fail "$c is not installed"
  done
}

one_run() {
  local file=$1
  shift
  "$census" "$@" --csv --no-progress -o "$file"
}

same() {
  if ! cmp "$1" "$2"; then
    echo "FAILED: $1 and $2 differ" >&2
    exit 1
  fi
}
