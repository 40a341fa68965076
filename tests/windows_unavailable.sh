#!/bin/sh
# Stands in for the Windows tests on a machine without MinGW-w64 or Wine
# and its preloader:
# skipped there, but a failure in CI, which must run them.
echo "needs x86_64-w64-mingw32-g++-posix (g++-mingw-w64-x86-64), Wine (wine64) and its preloader (wine64-preloader)"
if [ "$CI" = true ]; then
  echo "CI=true: the Windows tests are required"
  exit 1
fi
exit 77
