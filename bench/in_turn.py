#!/usr/bin/env python3
"""Times several whole commands run in turn (A B C A B C ...), so that a drift
in the machine's speed moves all alike, and records each run's peak memory
(the child's maximum resident set, as /usr/bin/time -v reports it). Prints
each one's median wall time and median peak memory, and its time as a ratio
of the fastest other one.

A command may carry a preparation run untimed before each of its runs
(NAME=PREPARE), for example emptying a cache.

Usage: bench/in_turn.py RUNS NAME[=PREPARE] 'COMMAND' [NAME[=PREPARE] 'COMMAND' ...]
"""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run(command):
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"{shlex.join(command)} failed with {child.returncode}")
    return elapsed, usage.ru_maxrss


def main():
    runs = int(sys.argv[1])
    entries = []
    args = sys.argv[2:]
    for i in range(0, len(args), 2):
        name, _, prepare = args[i].partition("=")
        entries.append((name, prepare, shlex.split(args[i + 1])))
    times = {name: [] for name, _, _ in entries}
    peaks = {name: [] for name, _, _ in entries}
    for r in range(runs + 1):  # the first round warms the disk cache and is not counted
        for name, prepare, command in entries:
            if prepare:
                subprocess.run(prepare, shell=True, check=True)
            elapsed, peak = run(command)
            if r > 0:
                times[name].append(elapsed)
                peaks[name].append(peak)
    medians = {name: statistics.median(t) for name, t in times.items()}
    for name, _, _ in entries:
        others = [m for n, m in medians.items() if n != name]
        ratio = f", {medians[name] / min(others):.2f} x the fastest other" if others else ""
        print(f"{name}: median {medians[name] * 1000:.1f} ms, median peak memory "
              f"{statistics.median(peaks[name]) / 1024:.1f} MiB{ratio} ({runs} runs in turn)")


if __name__ == "__main__":
    main()
