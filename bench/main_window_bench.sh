#!/usr/bin/env bash
# Whole-process figures of the main window, under a private Xvfb:
#  1. start of the normal window until it is shown with its list filled, on
#     picture folders of 1,000, 10,000 and 50,000 files: wall time (median of
#     RUNS) and peak memory;
#  2. processor use of the open window with nothing playing, over 30 s;
#  3. processor use of the open window during a 10 s slideshow pause;
#  4. processor use and wake-ups of a slideshow whose selected pictures are
#     no longer in the folder, over 10 s (every step fails).
# The preview of a 6000 x 4000 JPEG is in build/bench/preview_bench.
# Usage: bench/main_window_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
./scripts/setup.sh
./scripts/build.sh >/dev/null
build=${BDC_BUILD_DIR:-build}
probe=$PWD/$build/bench/window_start_probe

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/private_session.sh
start_private_session 1920x1080

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

echo "== start of the normal window (median of $runs runs)"
printf '%8s %10s %12s\n' pictures wall_s peak_MiB
for n in 1000 10000 50000; do
  app=$work/app$n
  pics=$work/pics$n/
  mkdir -p "$app" "$pics"
  # Names in a scrambled order, so the sort has work to do.
  (cd "$pics" && seq 1 "$n" | awk '{ printf "Photo %06d.jpg\n", ($1 * 7919) % 1000003 }' | xargs -d '\n' touch)
  printf 'Image Path=%s\r\n%s=Photo 000001.jpg,\r\n' "$pics" "$pics" >"$app/Backdropcycle.ini"
  walls=()
  peaks=()
  for _ in $(seq "$runs"); do
    out=$( { /usr/bin/time -f '%e %M' "$probe" "$app" >/dev/null; } 2>&1 | tail -n 1)
    walls+=("${out% *}")
    peaks+=("${out#* }")
  done
  wall=$(printf '%s\n' "${walls[@]}" | median)
  peak=$(printf '%s\n' "${peaks[@]}" | median)
  printf '%8d %10s %12.1f\n' "$n" "$wall" "$(echo "$peak / 1024" | bc -l)"
done

echo "== processor use of the open window, nothing playing, 30 s"
inst=$work/installed
cmake --install "$build" --prefix "$inst" >/dev/null
"$inst/Backdropcycle" &
pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
t0=$(ticks)
sleep 30
t1=$(ticks)
kill "$pid"
hz=$(getconf CLK_TCK)
echo "cpu: $(echo "($t1 - $t0) * 100 / $hz / 30" | bc -l | cut -c1-5) % of one core"

echo "== processor use during a 10 s pause in the open window"
"$probe" "$work/app1000" --pause 10 | tail -n 1

echo "== a slideshow whose selected pictures are gone, 10 s"
"$probe" "$work/app1000" --failing-show 10 | tail -n 1
