#!/usr/bin/env python3
"""Runs two commands in turn (A B A B ...), so that a drift in the machine's
speed moves both alike, and reports for each: the median wall time of the
whole process, the median peak memory (maximum resident set), and the median
of every figure it prints as a line "NAME VALUE" (for example "open_ms
183.2"); then the median of the pairwise ratios A/B of each. The load average
of the machine is printed before and after.

Usage: bench/alternate_figures.py RUNS NAME_A 'COMMAND A' NAME_B 'COMMAND B'
"""
import os
import re
import shlex
import statistics
import sys
import time

FIGURE = re.compile(r"^([A-Za-z_]+) (-?[0-9.]+)$")


def run_measured(command):
    """Wall time, peak memory and the printed figures of one run. The child
    is reaped with wait4, which reports that one child's own peak."""
    start = time.perf_counter()
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.dup2(write_end, 1)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 2)
        os.close(read_end)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    os.close(write_end)
    with os.fdopen(read_end) as stream:
        out = stream.read()
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed (status {status}): {' '.join(command)}")
    figures = {"wall_ms": wall * 1000, "peak_MiB": usage.ru_maxrss / 1024}
    for line in out.splitlines():
        match = FIGURE.match(line.strip())
        if match:
            figures[match.group(1)] = float(match.group(2))
    return figures


def load():
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def main():
    runs = int(sys.argv[1])
    name_a, command_a = sys.argv[2], shlex.split(sys.argv[3])
    name_b, command_b = sys.argv[4], shlex.split(sys.argv[5])
    print(f"load average before: {load()}")
    for _ in range(2):  # warm-up: caches filled, libraries paged in
        run_measured(command_a)
        run_measured(command_b)
    pairs = [(run_measured(command_a), run_measured(command_b)) for _ in range(runs)]
    print(f"load average after:  {load()}")
    names = [n for n in pairs[0][0] if n in pairs[0][1]]
    print(f"{'figure':>12} {name_a + ' median':>16} {name_b + ' median':>16} {'ratio ' + name_a + '/' + name_b:>16}")
    for n in names:
        a = statistics.median(p[0][n] for p in pairs)
        b = statistics.median(p[1][n] for p in pairs)
        ratio = statistics.median(p[0][n] / p[1][n] for p in pairs if p[1][n])
        print(f"{n:>12} {a:16.1f} {b:16.1f} {ratio:16.2f}")
    print(f"({runs} alternate pairs)")


if __name__ == "__main__":
    main()
