#!/usr/bin/env bash
# Hours of running in minutes, under a private Xvfb: prints the curve of
# resident memory and open file descriptors of each process, and their growth
# after warm-up (flat means under 5 %).
#  1. the full-screen show (/s): SHOW transitions (default 10,000) between a
#     magenta and an orange picture, pause 0.05 s, fast patterns, counted on
#     the screen. The transitions run unpaced (BDC_BENCH_UNPACED): every
#     frame is drawn by the engine and presented in the window, but none
#     waits for the real clock;
#  2. the window's background music: TRACKS short tracks (default 1,000),
#     counted as the player opens them;
#  3. the tray: STEPS rotations (default 1,000) of the wallpaper, counted in
#     the store. Its "Rotate Every" of 5 s runs with a second of 40 ms
#     (BDC_BENCH_TRAY_SECOND_MS, read by the tray for this benchmark only);
#     every step is the real one: read, convert, set the wallpaper, store.
# Usage: bench/soak_bench.sh [SHOW [TRACKS [STEPS]]]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
show=${1:-10000}
tracks=${2:-1000}
steps=${3:-1000}
. bench/private_session.sh
install_private_app
export HOME=$work
start_private_session 1280x1024

echo "== the full-screen show, $show transitions"
pics=$work/pictures/
mkdir -p "$pics"
convert -size 1280x1024 xc:'#ff00ff' "BMP3:$pics/a.bmp"
convert -size 1280x1024 xc:'#ff8000' "BMP3:$pics/b.bmp"
printf 'Image Path=%s\r\n%s=a.bmp,b.bmp,\r\nSelected Patterns=Pattern 1,Pattern 12,Pattern 29,\r\nRotate Wallpaper Timer=0.05\r\n' \
  "$pics" "$pics" >"$app/Backdropcycle.ini"
BDC_BENCH_UNPACED=1 "$build/bench/slideshow_bench" soak "$show" ff00ff ff8000 "$app/Backdropcycle" /s | tee "$work/show.txt"
bench/soak_growth.py <"$work/show.txt"

# Tracks shorter than a second count as broken and make the player wait.
echo "== background music, $tracks tracks of 1.1 s"
music=$work/music/
mkdir -p "$music"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=1.1" -ac 2 -ar 44100 "$music/t0000.wav"
names=t0000.wav,
for i in $(seq -w 1 $((tracks - 1))); do
  cp "$music/t0000.wav" "$music/t$i.wav"
  names=$names"t$i.wav,"
done
printf 'Music Path=%s\r\n%s=%s\r\nMusic Volume=5,0,1,2,3,4,5,6,7,8,9,10\r\n' \
  "$music" "$music" "$names" >"$app/Backdropcycle.ini"
"$app/Backdropcycle" >/dev/null 2>&1 &
pid=$!
bench/soak_sample.py "$pid" "$tracks" fd '/music/t[0-9]+\.wav$' | tee "$work/music.txt"
kill "$pid"
wait "$pid" 2>/dev/null || true
bench/soak_growth.py <"$work/music.txt"

echo "== the tray, $steps rotations"
for c in red green blue; do convert -size 1280x1024 "xc:$c" "$pics/$c.jpg"; done
printf 'Image Path=%s\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n%s=red.jpg,green.jpg,blue.jpg,\r\n' \
  "$pics" "$pics" >"$app/Backdropcycle.ini"
store=$XDG_CONFIG_HOME/Backdropcycle/registry.reg
mkdir -p "$(dirname "$store")"
printf '[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"Rotate Every"=dword:00000005\n' >"$store"
BDC_BENCH_TRAY_SECOND_MS=40 "$app/Backdropcycle" --tray >/dev/null 2>&1 &
pid=$!
bench/soak_sample.py "$pid" "$steps" file "$store" '"CurrentImage"="([^"]*)"' | tee "$work/tray.txt"
kill "$pid"
wait "$pid" 2>/dev/null || true
bench/soak_growth.py <"$work/tray.txt"
