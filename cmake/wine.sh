#!/bin/sh
# Runs a Windows program under Wine, in a prefix of its own (made on first
# use, which takes a few seconds).
#   wine.sh [--errors] PROGRAM.exe [ARGUMENT]...
# Wine's own log is off, so that a program's standard error holds only what
# the program wrote; with --errors, Wine's error messages go there too, for
# runs whose standard error nothing compares (the unit tests). The program's
# exit status is passed on; a status that none of our programs gives (they
# give 0 to 3, and 130 when interrupted) is Wine's or a crash's, and is said
# on standard error with the program's name.
set -e
WINEDEBUG=-all
if [ "${1-}" = --errors ]; then
  WINEDEBUG=err+all,fixme-all
  shift
fi
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64  # where Debian's wine64 puts its loader
else
  wine=$(command -v wine64 || command -v wine)
fi
# Without its preloader, which reserves the addresses Wine needs before
# anything else is mapped, Wine fails now and then to start a program
# ("failed to map the shared user data", status 1, about one start in
# three thousand here): refused at once rather than at random.
if [ ! -x "$(dirname "$wine")/wine64-preloader" ] &&
  ! command -v wine64-preloader >/dev/null; then
  echo "wine.sh: Wine's preloader is missing (Debian package wine64-preloader)" >&2
  exit 125
fi
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=wineserver
WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/favoris-wine-$(id -u)}"
# No Mono or Gecko: nothing here needs them, and Wine would offer to install them.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# Made apart, so that what Wine says while making it stays out of the
# program's own output; by one program at a time, so that programs started
# together (tests run in parallel) wait for the first to make it.
flock "$WINEPREFIX.lock" sh -c \
  '[ -d "$WINEPREFIX" ] || "$0" wineboot --init >/dev/null 2>&1 || true' "$wine"
# Starting Wine's server and its system processes costs seconds: keep them
# a while for the next program. They are started by a first program of their
# own, with no standard streams: whoever reads the real program's output
# would otherwise wait for them to exit too.
"$server" -p30 </dev/null >/dev/null 2>&1 || true
"$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
status=0
"$wine" "$@" || status=$?
case $status in
  0 | 1 | 2 | 3 | 130) ;;
  *) echo "wine.sh: $(basename "$1") ended under Wine with status $status" >&2 ;;
esac
exit "$status"
