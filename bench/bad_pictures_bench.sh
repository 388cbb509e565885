#!/usr/bin/env bash
# A folder of 2,000 pictures, 30 % of them broken (cut short, a header that
# declares a huge picture, the wrong extension, no picture at all), every one
# selected, under a private Xvfb:
#  1. the window's start until it is on screen, and its processor use while
#     it stands idle over 30 s;
#  2. the full-screen show (/s): the time to its first picture, and that it
#     goes on, 40 pictures with a pause of 0.2 s;
#  3. its processor use while it waits in a 10 s pause, over 30 s;
#  4. RUNS log-on runs (noshow): each takes the next picture, the broken ones
#     passed over; how many changed the current picture, and the median time.
# Usage: bench/bad_pictures_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
. bench/private_session.sh
install_private_app
export HOME=$work
start_private_session 1280x1024

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
cpu_over_30s() {
  local t0 t1
  t0=$(ticks "$1")
  sleep 30
  t1=$(ticks "$1")
  awk -v t="$((t1 - t0))" -v hz="$hz" 'BEGIN {printf "%.2f %% of one core\n", t * 100 / hz / 30}'
}

pics=$work/pictures/
mkdir -p "$pics"
convert -size 1280x1024 xc:'#ff00ff' "$pics/good-m.jpg"
convert -size 1280x1024 xc:'#ff8000' "$pics/good-o.jpg"
# 1,400 good pictures, magenta and orange in turn.
for i in $(seq -w 0 699); do
  cp "$pics/good-m.jpg" "$pics/p${i}a.jpg"
  cp "$pics/good-o.jpg" "$pics/p${i}b.jpg"
done
rm "$pics/good-m.jpg" "$pics/good-o.jpg"
# 600 broken ones, 150 of each kind, spread through the list.
head -c 3000 "$pics/p000a.jpg" >"$work/short.jpg"
python3 - "$work/huge.bmp" <<'PY'
import struct, sys
# A 24-bit BMP header that declares 60,000 x 60,000 pixels over 54 bytes.
header = b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) + struct.pack("<IiiHHIIiiII", 40, 60000, 60000, 1, 24, 0, 0, 0, 0, 0, 0)
open(sys.argv[1], "wb").write(header)
PY
echo "this is a text file" >"$work/text.jpg"
convert -size 64x64 xc:'#00ff00' "PNG:$work/png-named.gif"
for i in $(seq -w 0 149); do
  cp "$work/short.jpg" "$pics/p${i}c-short.jpg"
  cp "$work/huge.bmp" "$pics/p${i}d-huge.bmp"
  cp "$work/text.jpg" "$pics/p${i}e-text.jpg"
  head -c 5000 /dev/urandom >"$pics/p${i}f-noise.gif"
done
echo "$(ls "$pics" | wc -l) pictures, $(ls "$pics" | grep -c -- '-') of them broken"
names=$(cd "$pics" && ls | tr '\n' ',')
settings() {
  printf 'Image Path=%s\r\n%s=%s\r\nSelected Patterns=%s\r\nRotate Wallpaper Timer=%s\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n' \
    "$pics" "$pics" "$names" "$1" "$2" >"$app/Backdropcycle.ini"
}

echo "== the window"
settings 'Pattern 1,' 10
start=$(date +%s%N)
"$app/Backdropcycle" >/dev/null 2>&1 &
pid=$!
# Polled every 10 ms: xdotool's own --sync looks only every half second.
until xdotool search --onlyvisible --class '^Backdropcycle$' >/dev/null 2>&1; do sleep 0.01; done
echo "window on screen after $(( ($(date +%s%N) - start) / 1000000 )) ms"
sleep 3
echo "idle window: $(cpu_over_30s "$pid")"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "== the full-screen show"
settings 'Pattern 1,Pattern 12,' 0.2
"$build/bench/slideshow_bench" first-frame ff00ff "$app/Backdropcycle" /s | sed 's/^first_frame_ms /first magenta picture on screen after /; s/$/ ms/'
"$build/bench/slideshow_bench" soak 40 ff00ff ff8000 "$app/Backdropcycle" /s | tail -n 1 |
  awk '{print "40 pictures shown in " $2 " s"}'
settings 'Pattern 0,Pattern 50,' 10
"$app/Backdropcycle" /s >/dev/null 2>&1 &
pid=$!
sleep 3
echo "show waiting in its pause: $(cpu_over_30s "$pid")"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "== $runs log-on runs"
store=$XDG_CONFIG_HOME/Backdropcycle/registry.reg
changed=0
for _ in $(seq "$runs"); do
  before=$(grep -a '"CurrentImage"' "$store" 2>/dev/null || true)
  t0=$(date +%s%N)
  "$app/Backdropcycle" noshow >/dev/null 2>&1
  echo $(( ($(date +%s%N) - t0) / 1000000 )) >>"$work/logon.txt"
  after=$(grep -a '"CurrentImage"' "$store" 2>/dev/null || true)
  [ "$before" != "$after" ] && changed=$((changed + 1))
done
echo "the current picture changed in $changed of $runs runs; median $(median <"$work/logon.txt") ms a run"
