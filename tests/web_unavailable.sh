#!/bin/sh
# Stands in for the page's tests on a machine without what they need:
# skipped there, but a failure in CI, which must run them.
echo "needs Emscripten (emscripten), node (nodejs), Chromium and its driver (chromium, chromium-driver), and selenium and pytest for Python 3 (python3-selenium, python3-pytest)"
if [ "$CI" = true ]; then
  echo "CI=true: the page's tests are required"
  exit 1
fi
exit 77
