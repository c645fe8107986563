#!/usr/bin/env bash
# Prints how many compile jobs this machine can take now: one per core, but
# no more than one per 2 GB of available memory, and at least one. JOBS=n
# overrides it.
set -euo pipefail
if [ -n "${JOBS:-}" ]; then
  echo "$JOBS"
  exit 0
fi
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
by_memory=$(( available_kb / (2 * 1024 * 1024) ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs > 0 ? jobs : 1 ))
