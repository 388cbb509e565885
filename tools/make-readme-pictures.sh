#!/usr/bin/env bash
# Remakes the pictures that README.md shows, from real runs:
#   docs/pictures/main-window.png  the main window, started under a private
#                                  Xvfb in a scratch application folder;
#   docs/pictures/transitions.gif  three transitions between the sample
#                                  pictures, drawn by effect-render --frames.
# Run it after the window or the patterns change: tools/make-readme-pictures.sh
# (it builds what it needs into build/, or $BDC_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
# The window shows where its pictures are, and a reader should see a folder
# like their own (~/Pictures/...), not a scratch one: the run happens in a
# private mount namespace whose /home is an empty tmpfs, so nothing of the
# machine's own /home is seen or touched.
if [ -z "${BDC_PICTURES_NAMESPACE:-}" ]; then
  flags=(--mount --propagation private)
  [ "$(id -u)" -eq 0 ] || flags+=(--map-root-user)
  exec env BDC_PICTURES_NAMESPACE=1 unshare "${flags[@]}" "$0" "$@"
fi
mount -t tmpfs tmpfs /home
build=${BDC_BUILD_DIR:-build}
out=docs/pictures
convert=/usr/bin/convert
./scripts/build.sh --target Backdropcycle bdc_app_folder effect-render >/dev/null
build=$(cd "$build" && pwd)
mkdir -p "$out"

work=$(mktemp -d /tmp/Backdropcycle.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- the main window ---------------------------------------------------------
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

# A portable copy in the scratch folder; the pictures in the home folder.
app=$work
home=/home/alex
pictures=$home/Pictures/Holidays
mkdir -p "$app/Music" "$app/Images" "$pictures" "$home/.config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/app/Backdropcycle" "$build/app/Backdropcycle.html" "$app/"
cp -r "$build/app/samples/." "$app/Images/"
cp -r "$build/app/samples/." "$pictures/"
samples=$(cd "$pictures" && ls | sort -f | tr '\n' ',')
# The pictures ticked, the window at 900 x 560 pixels (15 twips each).
printf 'Image Path=%s\r\n%s=%s\r\nWindow Width=13500\r\nWindow Height=8400\r\n' \
  "$pictures/" "$pictures/" "$samples" >"$app/Backdropcycle.ini"
grep -v '^\(Image Path\|Window Width\|Window Height\)=' data/Backdropcycle.ini | tr -d '\r' |
  sed 's/$/\r/' >>"$app/Backdropcycle.ini"

env -u XDG_CURRENT_DESKTOP -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  XDG_RUNTIME_DIR="$work/runtime" "$app/Backdropcycle" >"$work/app.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --classname Backdropcycle 2>/dev/null | head -n 1)
# The window grows into place and the preview draws on the first timer tick.
sleep 3
xwd -id "$window" -silent | "$convert" xwd:- -strip -colors 256 PNG8:"$out/main-window.png"

# --- three transitions -------------------------------------------------------
# Each transition runs from one sample picture to the next. Sixteen frames,
# evenly spaced, show how a pattern moves, and the whole pictures are held a
# while in between; no dithering, so that unchanged areas compress away.
mapfile -t pictures < <(ls "$app/Images"/*.jpg | sort -f | head -n 3)
patterns=(3 21 36)
frames=()
for i in 0 1 2; do
  from=${pictures[$i]}
  to=${pictures[$(((i + 1) % 3))]}
  dir=$work/frames-$i
  "$build/tools/effect-render" --pattern "${patterns[$i]}" --size 320x200 --from "$from" --to "$to" \
    --frames "$dir" >/dev/null
  mapfile -t all < <(ls "$dir"/frame-*.png)
  frames+=(-delay 120 "$from")
  for f in $(seq 1 16); do frames+=(-delay 8 "${all[$((f * ${#all[@]} / 16 - 1))]}"); done
done
"$convert" "${frames[@]}" -resize '320x200!' +dither -colors 128 -loop 0 -layers Optimize "$out/transitions.gif"
ls -l "$out"
