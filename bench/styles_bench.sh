#!/usr/bin/env bash
# Whole-process figures of the Fill style and the bitmap cache on a plain X
# root of 1920x1080, side by side with the X11 setters xwallpaper --zoom,
# feh --bg-fill and hsetroot -fill on the same 6000 x 4000 JPEG, run in turn:
#  1. the first set (the cache emptied before every run of ours);
#  2. the set again with the cache warm;
#  3. the size of the cached bitmap against 1920 x 1080 x 4 bytes;
#  4. a rotation once through many 24-megapixel photos with a cache limit:
#     the cache's largest size after any step. To stay quick this takes
#     PHOTOS photos (default 300, links to one file under their own names,
#     so each is a picture of its own to the cache) and a limit of
#     LIMIT_MB (default 256 MB) instead of 1,000 photos and 1 GiB.
# Prints the machine's load before and after.
# Usage: bench/styles_bench.sh [RUNS] [PHOTOS] [LIMIT_MB]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
photos=${2:-300}
limit_mb=${3:-256}
for peer in xwallpaper feh hsetroot; do
  command -v "$peer" >/dev/null || { echo "$peer is missing: apt-get install xwallpaper feh hsetroot" >&2; exit 1; }
done
. bench/private_session.sh
install_private_app
start_private_session 1920x1080
echo "load before: $(uptime)"

pics=$work/pictures/
mkdir -p "$pics"
convert -size 6000x4000 plasma:fractal -quality 90 "$pics/photo.jpg"
printf 'Image Path=%s\r\nWallpaper Style=Fill,Center,Tile,Stretch,Fill,Fit,Span\r\n%s=photo.jpg,\r\n' \
  "$pics" "$pics" >"$app/Backdropcycle.ini"
cache="$app/Images/${pics#/}"
ours="$app/Backdropcycle --next"
peers=(xwallpaper "xwallpaper --zoom $pics/photo.jpg"
  feh "feh --no-fehbg --bg-fill $pics/photo.jpg"
  hsetroot "hsetroot -fill $pics/photo.jpg")

echo "== 1. first set of a 6000 x 4000 JPEG, Fill, on 1920x1080 (goal: at most 0.7 x the fastest peer's time, peak memory at most that peer's)"
python3 bench/in_turn.py "$runs" "backdropcycle-first=rm -rf $cache" "$ours" "${peers[@]}"

echo "== 2. the same set again, cache warm (goal: at most 0.8 x the fastest peer's time)"
$ours
python3 bench/in_turn.py "$runs" backdropcycle-warm "$ours" "${peers[@]}"

echo "== 3. the cached bitmap (goal: at most 1920 x 1080 x 4 = 8294400 bytes plus headers)"
find "$cache" -name 'photo.*.BMP' -printf '%f %s bytes\n'

echo "== 4. $photos photos of 24 megapixels rotated once through, cache limit $limit_mb MB (goal: the cache stays under it)"
many=$work/many/
mkdir -p "$many"
list=
for i in $(seq -w 1 "$photos"); do ln "$pics/photo.jpg" "$many/p$i.jpg"; list+="p$i.jpg,"; done
printf 'Image Path=%s\r\nWallpaper Style=Fill,Center,Tile,Stretch,Fill,Fit,Span\r\n%s=%s\r\n' \
  "$many" "$many" "$list" >"$app/Backdropcycle.ini"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"Cache Limit MB"=dword:%08x\n' \
  "$limit_mb" >"$XDG_CONFIG_HOME/Backdropcycle/registry.reg"
largest=0
start=$(date +%s.%N)
for _ in $(seq "$photos"); do
  $ours
  size=$(du -sb "$app/Images/${many#/}" | cut -f1)
  [ "$size" -gt "$largest" ] && largest=$size
done
end=$(date +%s.%N)
echo "largest cache after a step: $((largest / 1048576)) MB of $limit_mb MB allowed;" \
  "$(find "$app/Images" -name '*.BMP' | wc -l) bitmaps kept;" \
  "$(echo "($end - $start) / $photos * 1000" | bc -l | cut -d. -f1) ms a step"
echo "load after: $(uptime)"
