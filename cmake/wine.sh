#!/bin/sh
# Runs a Windows program under Wine, in a prefix of its own (made on first
# use, which takes a few seconds), with Wine's own log turned off.
set -e
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64  # where Debian's wine64 puts its loader
else
  wine=$(command -v wine64 || command -v wine)
fi
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=wineserver
WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/favoris-wine-$(id -u)}"
WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and Wine would offer to install them.
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
if [ ! -d "$WINEPREFIX" ]; then
  # Made apart, so that what Wine says while making it stays out of the
  # program's own output.
  "$wine" wineboot --init >/dev/null 2>&1 || true
fi
# Starting Wine's server and its system processes costs seconds: keep them
# a while for the next program. They are started by a first program of their
# own, with no standard streams: whoever reads the real program's output
# would otherwise wait for them to exit too.
"$server" -p30 </dev/null >/dev/null 2>&1 || true
"$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"
