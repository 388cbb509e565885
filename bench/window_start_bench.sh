#!/usr/bin/env bash
# The normal window's start with 10,000 pictures, under a private Xvfb, as
# whole processes run in turn with another build's probe: wall time until
# the window is shown with its list filled, and peak memory.
# Usage: bench/window_start_bench.sh OTHER_BUILD_DIR [RUNS] [PICTURES]
#        (OTHER_BUILD_DIR/bench/window_start_probe is the peer, e.g. a build of main)
set -euo pipefail
cd "$(dirname "$0")/.."
other=$(realpath "$1")
runs=${2:-15}
n=${3:-10000}
build=${BDC_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/private_session.sh
start_private_session 1920x1080

app=$work/app
pics=$work/pics/
mkdir -p "$app" "$pics"
# Names in a scrambled order, so the sort has work to do; every tenth ticked.
(cd "$pics" && seq 1 "$n" | awk '{ printf "Photo %06d.jpg\n", ($1 * 7919) % 1000003 }' | xargs -d '\n' touch)
ticked=$(cd "$pics" && ls | awk 'NR % 10 == 1' | paste -sd, -)
printf 'Image Path=%s\r\n%s=%s,\r\n' "$pics" "$pics" "$ticked" >"$app/Backdropcycle.ini"
bench/alternate_figures.py "$runs" \
  this "$PWD/$build/bench/window_start_probe $app" \
  other "$other/bench/window_start_probe $app"
