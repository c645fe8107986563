#!/bin/bash
# Instructions of one measured operation of the list screens' benchmarks
# (CardScreensBench.cpp), each beside its baseline: every benchmark runs
# alone under callgrind, counting only inside measuredWork, and the count
# is divided by the number of its calls. Steadier than times on a busy
# machine; it leaves out what waits (the disk) and what the caches cost.
#   bench/instructions.sh [gw_bench] [filter] [jobs]
set -eu
bench=${1:-build/bench/gw_bench}
filter=${2:-'CardManager|EquipmentBag'}
jobs=${3:-4}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bench" --benchmark_list_tests --benchmark_filter="$filter" > "$out/names"
count() {
    local full=$1 out=$2
    local name=${full%/manual_time}
    local file="$out/$(echo "$name" | tr '/' '_')"
    valgrind --tool=callgrind --callgrind-out-file="$file.cg" --toggle-collect='*measuredWork*' \
        "$bench" --benchmark_filter="^${full}\$" --benchmark_min_time=0.5 > "$file.log" 2>&1 || true
    local ir calls
    ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$file.log" | tail -1)
    calls=$(sed -n 's/.*calls=\([0-9.k]*\).*/\1/p' "$file.log" | tail -1)
    case "$calls" in *k) calls=$(awk "BEGIN { print ${calls%k} * 1000 }") ;; esac
    if [ -n "$ir" ] && [ -n "$calls" ]; then
        awk -v n="$name" -v ir="$ir" -v c="$calls" 'BEGIN { printf "%s %.0f\n", n, ir / c }' > "$file.ir"
    fi
    rm -f "$file.cg"
}
export -f count
export bench
xargs -P "$jobs" -I{} bash -c 'count "$@"' _ {} "$out" < "$out/names"
cat "$out"/*.ir 2>/dev/null | sort > "$out/all"
awk '
    { ir[$1] = $2; names[n++] = $1 }
    END {
        printf "%-46s %14s %14s %7s\n", "benchmark", "instructions", "baseline", "ratio"
        for (i = 0; i < n; i++) {
            name = names[i]
            if (name ~ /_Baseline/) continue
            base = name; sub(/\//, "_Baseline/", base)
            if (base in ir)
                printf "%-46s %14d %14d %7.2f\n", name, ir[name], ir[base], ir[name] / ir[base]
            else
                printf "%-46s %14d %14s %7s\n", name, ir[name], "-", "-"
        }
    }' "$out/all"
