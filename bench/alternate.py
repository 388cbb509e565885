#!/usr/bin/env python3
"""Times two whole commands run in turn (A B A B ...), so that a drift in the
machine's speed moves both alike. Prints each one's median wall time and the
median of the pairwise ratios A/B.

Usage: bench/alternate.py RUNS NAME_A 'COMMAND A' NAME_B 'COMMAND B'
"""
import shlex
import statistics
import subprocess
import sys
import time


def run(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    runs = int(sys.argv[1])
    name_a, command_a = sys.argv[2], shlex.split(sys.argv[3])
    name_b, command_b = sys.argv[4], shlex.split(sys.argv[5])
    for _ in range(3):  # warm-up: caches filled, libraries paged in
        run(command_a)
        run(command_b)
    pairs = [(run(command_a), run(command_b)) for _ in range(runs)]
    a = statistics.median(p[0] for p in pairs)
    b = statistics.median(p[1] for p in pairs)
    ratio = statistics.median(p[0] / p[1] for p in pairs)
    print(f"{name_a} median {a * 1000:.1f} ms, {name_b} median {b * 1000:.1f} ms, "
          f"ratio {name_a}/{name_b} {ratio:.2f} (median of {runs} alternate pairs)")


if __name__ == "__main__":
    main()
