#!/usr/bin/env python3
"""Follows a running process through a soak and prints its curve.

  soak_sample.py PID COUNT fd REGEX
      counts the files matching REGEX the process opens, one per change of
      the open one (a music player opening track after track);
  soak_sample.py PID COUNT file PATH REGEX
      counts the changes of REGEX's first group in the file at PATH (the
      current picture in the store, step after step).

Fifty times along the way it prints the count, the seconds so far, and the
process's resident memory (kB) and open file descriptors; it ends at COUNT,
or with status 1 when the process ends or nothing changes for 120 s.
"""
import os
import re
import sys
import time


def footprint(pid):
    with open(f"/proc/{pid}/status") as status:
        rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
    return rss, len(os.listdir(f"/proc/{pid}/fd"))


def open_matching(pid, pattern):
    found = None
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if pattern.search(target):
            found = target
    return found


def file_value(path, pattern):
    try:
        with open(path, "rb") as f:
            match = pattern.search(f.read().decode("latin-1"))
    except OSError:
        return None
    return match.group(1) if match else None


def main():
    pid, count, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    if mode == "fd":
        pattern = re.compile(sys.argv[4])
        probe = lambda: open_matching(pid, pattern)
    else:
        path, pattern = sys.argv[4], re.compile(sys.argv[5])
        probe = lambda: file_value(path, pattern)
    every = max(1, count // 50)
    start = changed = time.monotonic()
    last, seen = None, 0
    print(f"{'count':>8} {'seconds':>9} {'rss_kB':>9} {'fds':>5}", flush=True)
    while seen < count:
        try:
            value = probe()
        except FileNotFoundError:
            print(f"soak: the process ended after {seen}", file=sys.stderr)
            return 1
        now = time.monotonic()
        if value is not None and value != last:
            last, seen, changed = value, seen + 1, now
            if seen % every == 0:
                rss, fds = footprint(pid)
                print(f"{seen:>8} {now - start:>9.1f} {rss:>9} {fds:>5}", flush=True)
        if now - changed > 120:
            print(f"soak: nothing changed for 120 s after {seen}", file=sys.stderr)
            return 1
        time.sleep(0.005)
    return 0


if __name__ == "__main__":
    sys.exit(main())
