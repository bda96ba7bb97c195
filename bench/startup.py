#!/usr/bin/env python3
"""Start-up to the first frame: the program beside a bare Qt window, started the same way in the same run.

    xvfb-run -a -s '-screen 0 1366x768x24' python3 bench/startup.py build [--runs 30] [--before OTHER_BUILD [--same-start]]

Starts build/bench/ribolta_startup_probe again and again, alternating "bare" and "app build/data" (and, with
--before, "app OTHER_BUILD/data --draw-before-show": an older build's module started as the host started it
then; with --same-start, OTHER_BUILD's own probe, which starts its module as that build's host does), and
prints the median and quartiles of the time from the start of each process to its first frame (for the
program: the dashboard's first frame). The data folder must hold a database that needs no login (a first run
creates one). The probe's "app" starts the program as the host does: the module with the host's
native plugins registered. Prints a Markdown table of the wall-clock times, then one of the processes' CPU time
(user and system, start to exit right after the first frame), which moves far less on a busy machine.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import time


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run(command):
    """The wall-clock time to the first frame and the CPU time of the process, in milliseconds."""
    cpu = children_cpu()
    start = time.time_ns()
    out = subprocess.run(command, capture_output=True, text=True, timeout=60)
    cpu = (children_cpu() - cpu) * 1e3
    lines = [line for line in out.stdout.splitlines() if line.startswith("first frame at ")]
    if out.returncode != 0 or not lines:
        sys.exit(f"startup.py: {' '.join(command)} failed: {out.stderr}")
    return (int(lines[-1].split()[-1]) - start) / 1e6, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--before")
    parser.add_argument("--same-start", action="store_true")
    args = parser.parse_args()
    probe = os.path.join(args.build, "bench", "ribolta_startup_probe")
    data = os.path.abspath(os.path.join(args.build, "data"))
    kinds = {"bare Qt window": [probe, "bare"], "program": [probe, "app", data]}
    if args.before:
        before_data = os.path.abspath(os.path.join(args.before, "data"))
        if args.same_start:
            kinds["program before"] = [os.path.join(args.before, "bench", "ribolta_startup_probe"), "app", before_data]
        else:
            kinds["program before"] = [probe, "app", before_data, "--draw-before-show"]
    for command in kinds.values():  # warm the file cache, create the databases
        run(command)
    times = {name: [] for name in kinds}
    cpu = {name: [] for name in kinds}
    for _ in range(args.runs):
        for name, command in kinds.items():
            wall, used = run(command)
            times[name].append(wall)
            cpu[name].append(used)
    print(f"load average {os.getloadavg()[0]:.1f}")
    for title, table in (("median (ms)", times), ("CPU median (ms)", cpu)):
        bare = statistics.median(table["bare Qt window"])
        print()
        print(f"| start | {title} | quartiles (ms) | × bare window |")
        print("|---|---:|---:|---:|")
        for name, values in table.items():
            q = statistics.quantiles(values, n=4)
            median = statistics.median(values)
            print(f"| {name} | {median:.1f} | {q[0]:.1f}–{q[2]:.1f} | {median / bare:.2f} |")


if __name__ == "__main__":
    main()
