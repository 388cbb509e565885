#!/usr/bin/env bash
# Whole-process time of one rotation step (Backdropcycle --next) on a plain X
# root with two monitors (1920x1080 at 0,0 beside 1280x1024 at 1920,56):
# "One Picture Per Monitor" on, which composes two pictures, against off,
# one picture placed on both; and the same step, option on, against a
# screen of one 1920x1080 monitor. Every side finds its bitmaps cached.
# Usage: bench/per_monitor_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
. bench/private_session.sh
install_private_app
start_private_session 3200x1080
xrandr --setmonitor left 1920/508x1080/286+0+0 none
xrandr --setmonitor right 1280/339x1024/271+1920+56 none

pics=$work/pictures/
mkdir -p "$pics"
for name in a b c d; do convert -size 1920x1080 plasma:fractal -quality 90 "$pics/$name.jpg"; done
printf 'Image Path=%s\r\nWallpaper Style=Center,Center,Tile,Stretch\r\n%s=a.jpg,b.jpg,c.jpg,d.jpg,\r\n' \
  "$pics" "$pics" >"$app/Backdropcycle.ini"
for side in one two; do
  mkdir -p "$work/$side/Backdropcycle"
  value=$([ "$side" = two ] && echo 1 || echo 0)
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"Picture Per Monitor"=dword:0000000%s\n' \
    "$value" >"$work/$side/Backdropcycle/registry.reg"
done
# Fills the bitmap cache, so every timed step only composes and sets.
for _ in 1 2 3 4; do XDG_CONFIG_HOME=$work/one "$app/Backdropcycle" --next; done

echo "== one step: a picture per monitor (two) against one picture on both (one), $runs alternate pairs"
bench/alternate.py "$runs" two "env XDG_CONFIG_HOME=$work/two $app/Backdropcycle --next" \
  one "env XDG_CONFIG_HOME=$work/one $app/Backdropcycle --next"

# A second private server with a single monitor.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$work/.single" >/dev/null 2>&1 &
single=$!
for _ in $(seq 100); do [ -s "$work/.single" ] && break; sleep 0.1; done
one_monitor=:$(cat "$work/.single")
echo "== one step, a picture per monitor: two monitors against one monitor, $runs alternate pairs"
bench/alternate.py "$runs" two-monitors "env XDG_CONFIG_HOME=$work/two $app/Backdropcycle --next" \
  one-monitor "env DISPLAY=$one_monitor XDG_CONFIG_HOME=$work/two $app/Backdropcycle --next"
