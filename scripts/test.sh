#!/usr/bin/env bash
# Runs the whole test suite: set-up and build, then CTest; then the same suite
# under AddressSanitizer + UndefinedBehaviorSanitizer, the regression roads
# and a short fixed-seed batch of random play on that build
# (scripts/randomplay.py), the tests of the threaded modules under
# ThreadSanitizer, and the fuzz targets (clang) for a fixed number of runs
# each.
#   scripts/test.sh                 everything
#   SANITIZERS=0 scripts/test.sh    the plain build only
#   FUZZ=0 scripts/test.sh          everything but the fuzz targets
#   RANDOM_PLAY=0 scripts/test.sh   everything but the regression roads and
#                                   the random batch
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Test folders (CTest name prefixes) whose code runs threads, and their
# executables: the TSan build builds only these.
threaded='^(platform|net|utility|tools)\.'
threaded_targets="test_platform test_net test_utility test_tools"

"$here/scripts/setup.sh" "$here/build"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

if [ "${SANITIZERS:-1}" != "0" ]; then
  "$here/scripts/setup.sh" "$here/build-asan" -DSANITIZE=ON
  ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs"

  if [ "${RANDOM_PLAY:-1}" != "0" ]; then
    python3 "$here/scripts/randomplay.py" --build "$here/build-asan" --jobs "$jobs" --regress
    python3 "$here/scripts/randomplay.py" --build "$here/build-asan" --jobs "$jobs" \
      --seed 47 --count 1000 --shrink-seconds 120
  fi

  TARGETS="$threaded_targets" "$here/scripts/setup.sh" "$here/build-tsan" -DSANITIZE=thread
  ctest --test-dir "$here/build-tsan" --output-on-failure -j"$jobs" -R "$threaded"

  if [ "${FUZZ:-1}" != "0" ]; then
    TARGETS=fuzzers "$here/scripts/setup.sh" "$here/build-fuzz" -DSANITIZE=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    ctest --test-dir "$here/build-fuzz" --output-on-failure -j"$jobs" -L fuzz
  fi
fi
