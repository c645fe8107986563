#!/usr/bin/env python3
"""Reads a Google Benchmark JSON report and prints every benchmark's median
beside its baseline's (NAME_Baseline), the ratio of the two, and for the
scaling benchmarks the growth of the time per item from the smallest size to
the largest.

    bench/ratios.py report.json
"""
import json
import re
import sys


def medians(report):
    found = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name", "median") != "median":
            continue
        name = re.sub(r"_median$", "", run.get("run_name", run["name"]))
        per_item = run.get("per_item", run.get("per_sprite"))
        # The time of one item when counted, else of one iteration (ns).
        value = per_item * 1e9 if per_item else run["real_time"]
        found[name] = value
    return found


def split(name):
    base, _, size = name.partition("/")
    return base, size


def main(path):
    with open(path) as handle:
        times = medians(json.load(handle))
    rows = {}
    for name, value in times.items():
        base, size = split(name)
        if base.endswith("_Baseline"):
            continue
        baseline = times.get(base + "_Baseline" + ("/" + size if size else ""))
        rows.setdefault(base, []).append((int(size) if size else 0, value, baseline))
    print(f"{'benchmark':44} {'ns':>10} {'baseline':>10} {'ratio':>7}")
    for base in sorted(rows):
        entries = sorted(rows[base])
        for size, value, baseline in entries:
            label = f"{base}/{size}" if size else base
            ratio = f"{value / baseline:7.2f}" if baseline else "      -"
            shown = f"{baseline:10.1f}" if baseline else "         -"
            print(f"{label:44} {value:10.1f} {shown} {ratio}")
        if len(entries) > 1:
            (_, low, low_base), (_, high, high_base) = entries[0], entries[-1]
            line = f"  growth {entries[0][0]} -> {entries[-1][0]}: {high / low:.2f}x"
            if low_base and high_base:
                line += f" (against the baseline {(high / high_base) / (low / low_base):.2f}x)"
            print(line)


if __name__ == "__main__":
    main(sys.argv[1])
