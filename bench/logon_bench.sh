#!/usr/bin/env bash
# Whole-process figures of the log-on run, under a private Xvfb:
#  1. the log-on run on a folder of 1,000 pictures whose next selected
#     picture is already cached, run in turn with feh --bg-center on the
#     same bitmap, and the count of media libraries the executable loads;
#  2. converting a 6000 x 4000 JPEG into the bitmap cache (a log-on run whose
#     bitmap is not cached yet) side by side with ImageMagick's convert;
#  3. the peak memory of both log-on runs;
#  4. with another build directory given, the cached log-on run of this
#     build in turn with that build's (each with its own application and
#     configuration folders, so neither rewrites the other's store).
# Usage: bench/logon_bench.sh [RUNS] [OTHER_BUILD_DIR]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
other_build=${2:+$(realpath "$2")}
. bench/private_session.sh
install_private_app
start_private_session 1920x1080

echo "== making a picture folder of 1,000 pictures"
pics=$work/pictures/
mkdir -p "$pics"
convert -size 1920x1080 plasma:fractal -quality 90 "$pics/selected.jpg"
convert -size 320x200 gradient:navy-orange "$pics/p0000.jpg"
for i in $(seq -w 1 999); do cp "$pics/p0000.jpg" "$pics/p$i.jpg"; done
printf 'Image Path=%s\r\nWallpaper Style=Center,Center,Tile,Stretch\r\n%s=selected.jpg,\r\n' "$pics" "$pics" \
  >"$app/Backdropcycle.ini"
"$app/Backdropcycle" noshow   # converts once: every timed run finds the bitmap cached
bmp=$(find "$app/Images" -name 'selected.*.BMP')
[ -n "$bmp" ] || { echo "the bitmap was not cached" >&2; exit 1; }

echo "== log-on run (cached) against feh --bg-center, $runs alternate pairs"
bench/alternate.py "$runs" logon "$app/Backdropcycle noshow" feh "feh --no-fehbg --bg-center $bmp"
if [ -n "$other_build" ]; then
  echo "== log-on run (cached) against the build in $other_build, $runs alternate pairs"
  mkdir -p "$work/other"
  cp "$other_build/app/Backdropcycle" "$work/other/"
  cp "$app/Backdropcycle.ini" "$work/other/"
  env XDG_CONFIG_HOME="$work/config-other" "$work/other/Backdropcycle" noshow
  env XDG_CONFIG_HOME="$work/config-this" "$app/Backdropcycle" noshow
  bench/alternate.py "$runs" logon "env XDG_CONFIG_HOME=$work/config-this $app/Backdropcycle noshow" \
    other "env XDG_CONFIG_HOME=$work/config-other $work/other/Backdropcycle noshow"
fi
echo "== the executable loads no audio or video library (libmpv opens when music plays)"
ldd "$app/Backdropcycle" | grep -cE 'lib(mpv|avcodec|avformat|pulse|pipewire|asound)' || true

echo "== peak memory of the cached log-on run"
/usr/bin/time -v "$app/Backdropcycle" noshow 2>&1 | awk -F: '/Maximum resident/ {print "peak RSS" $2 " KiB"}'

echo "== converting a 6000 x 4000 JPEG: log-on run with an empty cache against convert"
big=$work/big/
mkdir -p "$big"
convert -size 6000x4000 plasma:fractal -quality 90 "$big/huge.jpg"
printf 'Image Path=%s\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n%s=huge.jpg,\r\n' "$big" "$big" \
  >"$app/Backdropcycle.ini"
cache="$app/Images/${big#/}"
hyperfine -N --warmup 1 --runs "$((runs / 2 > 3 ? runs / 2 : 3))" --export-json "$work/convert.json" \
  --prepare "rm -rf $cache" -n logon "$app/Backdropcycle noshow" \
  -n convert "convert $big/huge.jpg $work/huge-by-convert.bmp" >/dev/null
python3 - "$work/convert.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
a, b = r["logon"]["median"], r["convert"]["median"]
print(f"log-on run converting median {a*1000:.0f} ms, convert median {b*1000:.0f} ms, ratio {a/b:.2f}")
PY
rm -rf "$cache"
/usr/bin/time -v "$app/Backdropcycle" noshow 2>&1 | awk -F: '/Maximum resident/ {print "peak RSS while converting" $2 " KiB"}'
