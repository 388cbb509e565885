#!/usr/bin/env python3
"""Compares two builds of the render tool, run in turn (A B A B ...) so that a
drift in the machine's speed moves both alike. Reads the compute time each
run prints with --stats (not the process's wall time) and prints both
medians and the median of the pairwise ratios A/B for:
  - pattern 13 at 1920 x 1080,
  - the whole catalogue (patterns 1 to 42, summed) at 1280 x 720.

Usage: bench/effect_engine_alternate.py RUNS TOOL_A TOOL_B
"""
import os
import re
import statistics
import subprocess
import sys

MS = re.compile(r" ms=([0-9.]+)")


def compute_ms(tool, pattern, size):
    out = subprocess.run([tool, "--pattern", str(pattern), "--size", size, "--stats"],
                         check=True, capture_output=True, text=True).stdout
    return float(MS.search(out).group(1))


def catalogue_ms(tool, size):
    return sum(compute_ms(tool, n, size) for n in range(1, 43))


def compare(label, runs, measure_a, measure_b):
    measure_a()  # warm-up: caches filled, libraries paged in
    measure_b()
    pairs = [(measure_a(), measure_b()) for _ in range(runs)]
    a = statistics.median(p[0] for p in pairs)
    b = statistics.median(p[1] for p in pairs)
    ratio = statistics.median(p[0] / p[1] for p in pairs)
    print(f"{label}: A median {a:.1f} ms, B median {b:.1f} ms, ratio A/B {ratio:.3f} "
          f"(median of {runs} alternate pairs, load {os.getloadavg()[0]:.2f})")


def main():
    runs, tool_a, tool_b = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    print(f"A = {tool_a}\nB = {tool_b}\nload before: {os.getloadavg()}")
    compare("pattern 13 at 1920x1080", runs * 4,
            lambda: compute_ms(tool_a, 13, "1920x1080"), lambda: compute_ms(tool_b, 13, "1920x1080"))
    compare("catalogue at 1280x720", runs,
            lambda: catalogue_ms(tool_a, "1280x720"), lambda: catalogue_ms(tool_b, "1280x720"))


if __name__ == "__main__":
    main()
