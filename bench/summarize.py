#!/usr/bin/env python3
"""Turns the JSON output of ribolta_bench into the Markdown table of bench/README.md.

    summarize.py AFTER.json [BEFORE.json]

Each operation is shown with the median time through DatabaseHelper, the median of the same SQL run
directly through SQLite ("raw") and their ratio; with a second file, the medians before as well.
"""

import json
import sys

TIME_TARGET_MS = 10.0
RATIO_TARGET = 1.5

# Why a target is missed, by the start of the benchmark's name (explained in bench/README.md).
REASONS = [
    ("getDashboardTotals", "sums: every quote of the table is read"),
    ("queryCompletedJobsTotals", "sums: every completed job is read and joined"),
    ("queryJobsInProgressPage/search", "search on joined columns: jobs read until 50 match"),
    ("queryCompletedJobsPage/search", "search on joined columns: jobs read until 50 match"),
    ("queryCompletedJobsPage/year", "index walked back to the month asked for"),
]
RATIO_REASON = "values turned into QVariant rows"


def medians(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    result = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            continue
        name = b["name"]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "median":
                continue
            name = b["run_name"]
        elif name in result:
            continue
        factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        result[name] = b["real_time"] * factor
    return result


def fmt(ms):
    if ms is None:
        return "—"
    if ms >= 100:
        return f"{ms:.0f}"
    if ms >= 10:
        return f"{ms:.1f}"
    if ms >= 1:
        return f"{ms:.2f}"
    return f"{ms:.3f}"


def main():
    after = medians(sys.argv[1])
    before = medians(sys.argv[2]) if len(sys.argv) > 2 else {}
    # By name, so that the runs with --benchmark_enable_random_interleaving give the same table.
    names = sorted(n for n in after if not n.endswith("/raw"))
    head = "| operation |"
    rule = "|---|"
    if before:
        head += " before (ms) | before raw (ms) |"
        rule += "---:|---:|"
    head += " after (ms) | after raw (ms) | ratio | targets |"
    rule += "---:|---:|---:|---|"
    print(head)
    print(rule)
    for name in names:
        ours = after[name]
        raw = after.get(name + "/raw")
        ratio = ours / raw if raw else None
        deep = "/offset:" in name and not name.endswith("/offset:0")
        notes = []
        if not deep and ours >= TIME_TARGET_MS:
            reason = next((r for prefix, r in REASONS if name.startswith(prefix)), None)
            notes.append("over 10 ms" + (f" ({reason})" if reason else ""))
        if ratio is not None and ratio >= RATIO_TARGET:
            notes.append(f"ratio over 1.5 ({RATIO_REASON})")
        row = f"| `{name}` |"
        if before:
            row += f" {fmt(before.get(name))} | {fmt(before.get(name + '/raw'))} |"
        row += f" {fmt(ours)} | {fmt(raw)} | {ratio:.2f} |" if ratio else f" {fmt(ours)} | {fmt(raw)} | — |"
        row += " " + (", ".join(notes) if notes else ("met" if not deep else "(deep page)")) + " |"
        print(row)


if __name__ == "__main__":
    main()
