#!/usr/bin/env bash
# Runs the whole test suite: set-up and build, then CTest; then the same suite
# under AddressSanitizer + UndefinedBehaviorSanitizer, and the tests of the
# threaded modules under ThreadSanitizer.
#   scripts/test.sh                 everything
#   SANITIZERS=0 scripts/test.sh    the plain build only
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Test folders (CTest name prefixes) whose code runs threads.
threaded='^(platform|net|utility|tools)\.'

"$here/scripts/setup.sh" "$here/build"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

if [ "${SANITIZERS:-1}" != "0" ]; then
  "$here/scripts/setup.sh" "$here/build-asan" -DSANITIZE=ON
  ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs"

  "$here/scripts/setup.sh" "$here/build-tsan" -DSANITIZE=thread
  ctest --test-dir "$here/build-tsan" --output-on-failure -j"$jobs" -R "$threaded"
fi
