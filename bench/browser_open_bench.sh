#!/usr/bin/env bash
# The folder browser's first opening on a folder of 10,000 pictures, under a
# private Xvfb, as whole processes run in turn with another build's probe:
# time until the list is on screen full and sorted, wall time, peak memory.
# Usage: bench/browser_open_bench.sh OTHER_BUILD_DIR [RUNS]
#        (OTHER_BUILD_DIR/bench/browser_open_probe is the peer, e.g. a build of main)
set -euo pipefail
cd "$(dirname "$0")/.."
other=$(realpath "$1")
runs=${2:-15}
build=${BDC_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/private_session.sh
start_private_session 1920x1080

pics=$work/pics
mkdir -p "$pics"
# Names in a scrambled order and a few that the pattern leaves out.
(cd "$pics" && seq 1 10000 | awk '{ printf "Photo %06d.jpg\n", ($1 * 7919) % 1000003 }' | xargs -d '\n' touch)
(cd "$pics" && seq 1 200 | awk '{ printf "notes %03d.txt\n", $1 }' | xargs -d '\n' touch)
pattern='*.bmp;*.gif;*.jpg'
bench/alternate_figures.py "$runs" \
  this "$PWD/$build/bench/browser_open_probe $pics $pattern" \
  other "$other/bench/browser_open_probe $pics $pattern"
