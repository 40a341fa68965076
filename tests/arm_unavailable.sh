#!/bin/sh
# Stands in for the 64-bit ARM tests on a machine without Debian's cross
# compiler or qemu-user: skipped there, but a failure in CI, which must run
# them.
echo "needs aarch64-linux-gnu-g++ (g++-aarch64-linux-gnu) and qemu-aarch64 (qemu-user)"
if [ "$CI" = true ]; then
  echo "CI=true: the 64-bit ARM tests are required"
  exit 1
fi
exit 77
