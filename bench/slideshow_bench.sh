#!/usr/bin/env bash
# Figures of the slideshow, under a private 1920 x 1080 Xvfb:
#  1. frames painted per second, wall time against the virtual duration and
#     the process's CPU while patterns 1, 6, 12, 29, 40 and 41 run in a
#     1280 x 720 preview;
#  2. the CPU of a full-screen slideshow while it waits in its pause
#     (interval 10 s, patterns that draw nothing), over 30 s;
#  3. a full-screen start (Backdropcycle /s) on a folder of 2,000 selected
#     pictures, to the first transition on screen;
#  4. the time from the mouse move that ends a full-screen show to the end of
#     the process, while fireworks draw.
# Usage: bench/slideshow_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
. bench/private_session.sh
install_private_app
bench=$build/bench/slideshow_bench
export HOME=$work
start_private_session 1920x1080

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
# CPU seconds (user + system) the process has used so far.
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) / hz}' "/proc/$1/stat"; }

# settings PATTERNS INTERVAL: a picture folder whose every picture is selected.
settings() {
  local names
  names=$(cd "$pics" && ls | tr '\n' ',')
  printf 'Image Path=%s\r\n%s=%s\r\nSelected Patterns=%s\r\nRotate Wallpaper Timer=%s\r\n' \
    "$pics" "$pics" "$names" "$1" "$2" >"$app/Backdropcycle.ini"
}

echo "== transitions in a 1280 x 720 preview (the bench's own process)"
"$bench" transitions 1280x720 1 6 12 29 40 41

pics=$work/pictures/
mkdir -p "$pics"
convert -size 320x200 xc:'#ff00ff' "BMP3:$pics/p0000.bmp"
convert -size 320x200 gradient:navy-orange "BMP3:$pics/p0001.bmp"

echo "== CPU while the full-screen show waits in its pause (10 s), over 30 s"
settings 'Pattern 0,Pattern 50,' 10
"$app/Backdropcycle" /s &
app_pid=$!
sleep 3
before=$(cpu_seconds "$app_pid")
sleep 30
after=$(cpu_seconds "$app_pid")
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
awk -v a="$before" -v b="$after" 'BEGIN {printf "pause CPU %.2f %% of one core\n", (b - a) / 30 * 100}'

echo "== full-screen start to the first transition, 2,000 pictures, $runs runs"
rm "$pics/p0001.bmp"
for i in $(seq -w 1 1999); do cp "$pics/p0000.bmp" "$pics/p$i.bmp"; done
settings 'Pattern 12,Pattern 1,' 10
for _ in $(seq "$runs"); do
  "$bench" first-frame ff00ff "$app/Backdropcycle" /s | awk '{print $2}'
  sleep 0.5
done | median | awk '{print "first transition on screen, median " $1 " ms"}'

echo "== end of the process after the 32nd mouse move, during fireworks, $runs runs"
settings 'Pattern 41,Pattern 41,' 10
for r in $(seq "$runs"); do
  "$app/Backdropcycle" /s &
  app_pid=$!
  sleep 4
  for i in $(seq 31); do xdotool mousemove $((100 + i * 9)) $((100 + i * 7)); done
  start=$(date +%s%N)
  xdotool mousemove 900 700
  wait "$app_pid" || true
  echo $(( ($(date +%s%N) - start) / 1000000 ))
done | median | awk '{print "quit during a pattern, median " $1 " ms (includes starting xdotool once)"}'
