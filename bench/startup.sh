#!/bin/bash
# Start-up to the first frame: `grailwick --frames 1` (headless, on the
# sample pack, a fresh writable folder each run) beside gw_start_baseline,
# which loads the same libraries and draws one SDL frame. Runs alternate;
# prints the median wall time of each and their ratio.
#   bench/startup.sh [build folder] [runs]
set -eu
build=${1:-build}
runs=${2:-25}
host="$build/grailwick"
floor="$build/bench/gw_start_baseline"
pack="$build/respack"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: > "$scratch/host"
: > "$scratch/floor"
for _ in $(seq "$runs"); do
    writable=$(mktemp -d "$scratch/w.XXXXXX")
    start=$(date +%s%N)
    "$host" --package "$pack" --writable "$writable/" --frames 1 --log /dev/null > /dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000 )) >> "$scratch/host"
    start=$(date +%s%N)
    "$floor"
    echo $(( ($(date +%s%N) - start) / 1000 )) >> "$scratch/floor"
done
median() { sort -n "$1" | sed -n "$(( (runs + 1) / 2 ))p"; }
host_us=$(median "$scratch/host")
floor_us=$(median "$scratch/floor")
echo "grailwick --frames 1: ${host_us} us; baseline: ${floor_us} us; ratio $(awk "BEGIN { printf \"%.2f\", $host_us / $floor_us }")"
