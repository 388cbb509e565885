#!/usr/bin/env bash
# Figures of the background music, under a private Xvfb:
#  1. processor use of the whole application over 30 s while an MP3 plays and
#     the window is idle (median of RUNS);
#  2. the same with only broken tracks selected (a 2 GB file of zeros and a
#     text file, both named as music), which must not keep the process busy;
#  3. the gap between two tracks with the slideshow off (music_gap_bench).
# Without a sound device the application plays into mpv's null output.
# Usage: bench/music_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
./scripts/setup.sh
./scripts/build.sh >/dev/null
build=${BDC_BUILD_DIR:-build}

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/private_session.sh
start_private_session 1280x1024

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
tone() { ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=$2" -ac 2 -ar 44100 "$1"; }

inst=$work/installed
cmake --install "$build" --prefix "$inst" >/dev/null
hz=$(getconf CLK_TCK)

# Starts the application with a music folder and its selection, and prints
# its processor use over 30 s in percent of one core.
cpu_while_playing() {
  local folder=$1 selection=$2
  printf 'Music Path=%s\r\n%s=%s\r\nMusic Volume=5,0,1,2,3,4,5,6,7,8,9,10\r\n' \
    "$folder" "$folder" "$selection" >"$inst/Backdropcycle.ini"
  "$inst/Backdropcycle" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local t0 t1
  t0=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep 30
  t1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  # mpv names its threads; an audio output thread shows that a track plays.
  grep -qsx 'mpv/ao' /proc/"$pid"/task/*/comm || echo "warning: no audio output thread" >&2
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v t="$((t1 - t0))" -v hz="$hz" 'BEGIN { printf "%.2f\n", t * 100 / hz / 30 }'
}

music=$work/music/
mkdir -p "$music"
tone "$music/long.mp3" 120
echo "== processor use while an MP3 plays, window idle, 30 s (median of $runs)"
for _ in $(seq "$runs"); do cpu_while_playing "$music" "long.mp3,"; done | median | sed 's/$/ % of one core/'

broken=$work/broken/
mkdir -p "$broken"
truncate -s 2G "$broken/zeros.wav"
echo "not audio" >"$broken/text.mp3"
echo "== processor use with only broken tracks selected, 30 s"
cpu_while_playing "$broken" "zeros.wav,text.mp3," | sed 's/$/ % of one core/'

gaps=$work/gaps/
mkdir -p "$gaps"
for i in 1 2 3 4 5 6 7 8; do tone "$gaps/track$i.wav" 1; done
echo "== gap between tracks, slideshow off (tracks of 1 s)"
"$build/bench/music_gap_bench" "$gaps" 1000
