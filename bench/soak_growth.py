#!/usr/bin/env python3
"""Reads a soak curve (count, seconds, rss_kB, fds per line) and prints the
growth of memory and descriptors after warm-up: the median of the last fifth
of the samples against the median of the second tenth."""
import statistics
import sys

rows = [line.split() for line in sys.stdin if line.split() and line.split()[0].isdigit()]
if len(rows) < 10:
    print("growth: too few samples")
    sys.exit(1)
n = len(rows)
for column, name in ((2, "resident memory"), (3, "file descriptors")):
    values = [int(r[column]) for r in rows]
    base = statistics.median(values[n // 10: max(n // 5, n // 10 + 1)])
    end = statistics.median(values[-max(1, n // 5):])
    growth = (end - base) / base * 100 if base else 0.0
    verdict = "flat" if growth < 5 else "GROWS"
    print(f"{name}: {base:.0f} after warm-up, {end:.0f} at the end, {growth:+.1f} % ({verdict})")
