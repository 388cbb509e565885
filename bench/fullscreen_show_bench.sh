#!/usr/bin/env bash
# The full-screen show ("Backdropcycle /s") on a 3840 x 2160 screen, its frames
# counted by the X server: for each pattern the frames per second, the span of
# a transition on screen against the render tool's virtual_ms, and the CPU per
# frame of the application and of the X server. With a second application
# folder the two run in turn (A B A B ...) and the medians of the pairwise
# ratios A/B are printed too.
#
# Usage: bench/fullscreen_show_bench.sh RUNS APP_A [APP_B]
#   APP_* is an installed application (cmake --install build --prefix DIR),
#   which holds Backdropcycle and effect-render.
#   PATTERNS (default "6 13 41"), CUT (seconds of a transition measured,
#   default 0: the whole transition) and SIZE (default 3840x2160) may be set.
# Each run shows pattern 13 first and the measured pattern second, so the
# window's appearance never falls into the measured transition.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=$1
apps=("$(realpath "$2")")
[ $# -ge 3 ] && apps+=("$(realpath "$3")")
patterns=${PATTERNS:-6 13 41}
cut=${CUT:-0}
size=${SIZE:-3840x2160}
bench=$(realpath "${BDC_BUILD_DIR:-build}/bench/show_frames")

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work
. bench/private_session.sh
start_private_session "$size"
export BDC_XSERVER_PID=$xvfb

# Two pictures of the screen's size with detail everywhere.
pics=$work/pictures/
mkdir -p "$pics"
convert -size "$size" gradient:navy-orange -swirl 200 -quality 92 "$pics/a.jpg"
convert -size "$size" gradient:darkgreen-pink -wave 80x600 -resize "$size!" -quality 92 "$pics/b.jpg"

for i in "${!apps[@]}"; do cp -r "${apps[$i]}" "$work/app$i"; done
printf 'Image Path=%s\r\n%s=a.jpg,b.jpg,\r\nRotate Wallpaper Timer=1\r\n' "$pics" "$pics" >"$work/settings"

# run APP_INDEX PATTERN: one line "frames span_ms fps cpu_ms/frame x_ms/frame".
run() {
  local app=$work/app$1
  { cat "$work/settings"; printf 'Selected Patterns=Pattern %s,Pattern 13,\r\n' "$2"; } >"$app/Backdropcycle.ini"
  "$bench" 1 "$cut" "$app/Backdropcycle" /s | awk '$1 == "1" {print $2, $3, $4, $5, $7}'
}

echo "screen $size, $runs runs per build, cut ${cut}s (0: whole transitions)"
names=(A B)
for i in "${!apps[@]}"; do echo "${names[$i]} = ${apps[$i]}"; done
for p in $patterns; do
  virtual=$("$work/app0/effect-render" --pattern "$p" --size "$size" --stats | sed -E 's/.*virtual_ms=([0-9.]+).*/\1/')
  echo "== pattern $p, virtual_ms $virtual, load before $(cut -d' ' -f1-3 /proc/loadavg)"
  : >"$work/results"
  for r in $(seq "$runs"); do
    for i in "${!apps[@]}"; do
      line=$(run "$i" "$p")
      echo "run $r ${names[$i]}: $line"
      echo "$i $line" >>"$work/results"
    done
  done
  # Wall time: the span plus the one frame drawn before the first is shown.
  python3 - "$work/results" "$virtual" "$cut" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
virtual, cut = float(sys.argv[2]), float(sys.argv[3])
by = {}
for r in rows:
    by.setdefault(r[0], []).append([float(v) for v in r[1:]])
names = {"0": "A", "1": "B"}
for k, v in sorted(by.items()):
    med = lambda i: statistics.median(x[i] for x in v)
    wall = med(1) + 20
    text = f"{names[k]}: median {med(0):.0f} frames, {med(2):.1f} fps, cpu {med(3):.2f} ms/frame (X server {med(4):.2f})"
    if cut == 0 and med(0) > 1:
        text += f", wall {wall:.0f} ms = {wall / virtual:.3f} x virtual_ms"
    print(text)
if len(by) == 2:
    pairs = list(zip(by["0"], by["1"]))
    def ratio(i):
        values = [a[i] / b[i] for a, b in pairs if b[i] > 0]
        return f"{statistics.median(values):.3f}" if values else "n/a (B shows one frame)"
    print(f"A/B medians of pairwise ratios: fps {ratio(2)}, cpu per frame {ratio(3)}, "
          f"X server per frame {ratio(4)}")
PY
  echo "load after $(cut -d' ' -f1-3 /proc/loadavg)"
done
