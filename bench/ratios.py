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


SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def medians(report):
    """Each benchmark's median in ns, with the unit it reports in."""
    found = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name", "median") != "median":
            continue
        name = re.sub(r"_median$", "", run.get("run_name", run["name"]))
        per_item = run.get("per_item", run.get("per_sprite"))
        unit = run.get("time_unit", "ns")
        # The time of one item when counted (seconds, shown in ns), else of
        # one iteration in the benchmark's own unit.
        if per_item:
            found[name] = (per_item * 1e9, "ns")
        else:
            found[name] = (run["real_time"] * SCALE.get(unit, 1.0), unit)
    return found


def shown(value_ns, unit):
    return f"{value_ns / SCALE.get(unit, 1.0):10.2f}"


def split(name):
    base, _, size = name.partition("/")
    return base, size


def main(path):
    with open(path) as handle:
        times = medians(json.load(handle))
    rows = {}
    for name, (value, unit) in times.items():
        base, size = split(name)
        if base.endswith("_Baseline"):
            continue
        baseline = times.get(base + "_Baseline" + ("/" + size if size else ""))
        rows.setdefault(base, []).append((size, value, unit, baseline[0] if baseline else None))
    # Each row in its benchmark's unit, the baseline in the same unit.
    print(f"{'benchmark':44} {'time':>10} {'baseline':>10} {'unit':>4} {'ratio':>7}")
    for base in sorted(rows):
        # Sizes in number order; named arguments (a reply's kind) have no growth.
        entries = sorted(rows[base], key=lambda row: (0, int(row[0]), "") if row[0].isdigit() else (1, 0, row[0]))
        for size, value, unit, baseline in entries:
            label = f"{base}/{size}" if size else base
            ratio = f"{value / baseline:7.2f}" if baseline else "      -"
            base_shown = shown(baseline, unit) if baseline else "         -"
            print(f"{label:44} {shown(value, unit)} {base_shown} {unit:>4} {ratio}")
        entries = [(size, value, baseline) for size, value, _, baseline in entries]
        if len(entries) > 1 and all(size.isdigit() for size, _, _ in entries):
            (_, low, low_base), (_, high, high_base) = entries[0], entries[-1]
            line = f"  growth {entries[0][0]} -> {entries[-1][0]}: {high / low:.2f}x"
            if low_base and high_base:
                line += f" (against the baseline {(high / high_base) / (low / low_base):.2f}x)"
            print(line)


if __name__ == "__main__":
    main(sys.argv[1])
