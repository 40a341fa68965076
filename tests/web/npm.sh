#!/bin/sh
# Installs the page's outside checks (axe-core, Lighthouse) into DIR, as
# its lockfile pins them: sh npm.sh DIR. Where npm or the registry is out
# of reach the checks are reported skipped, saying why; under CI=true that
# fails instead.
dir=$1
if npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error; then
  exit 0
fi
echo "npm ci in $dir failed: the page's checks need npm and its registry"
[ "$CI" = true ] && exit 1
exit 77
