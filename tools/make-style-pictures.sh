#!/usr/bin/env bash
# Remakes the guide's small pictures of the six wallpaper styles
# (docs/pictures/style-*.png) with ImageMagick: one 2:1 picture, with a sun
# that shows when it is squeezed, on a 4:3 screen (two screens for Span),
# each placed as the style places it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pic=$work/picture.png
convert -size 80x40 gradient:'#8fd3f0'-'#2a4d9c' \
  -fill '#f5c542' -draw 'circle 40,19 40,9' \
  -fill '#2e8b57' -draw 'rectangle 0,31 79,39' "$pic"
screen=160x120
# A dark frame around a screen, as a monitor has.
frame() { convert "$1" -bordercolor '#444444' -border 4 "$2"; }
convert -size $screen xc:black "$pic" -gravity center -composite "$work/center.png"
convert -size $screen tile:"$pic" "$work/tile.png"
convert "$pic" -resize "$screen!" "$work/stretch.png"
convert "$pic" -resize "$screen^" -gravity center -extent $screen "$work/fill.png"
convert "$pic" -resize $screen -background black -gravity center -extent $screen "$work/fit.png"
# Span: one picture filled over two screens side by side, each showing its half.
convert "$pic" -resize '320x120^' -gravity center -extent 320x120 "$work/span-box.png"
convert "$work/span-box.png" -crop 160x120+0+0 +repage "$work/span-left.png"
convert "$work/span-box.png" -crop 160x120+160+0 +repage "$work/span-right.png"
for style in center tile stretch fill fit; do frame "$work/$style.png" "$out/style-$style.png"; done
frame "$work/span-left.png" "$work/span-left-framed.png"
frame "$work/span-right.png" "$work/span-right-framed.png"
convert "$work/span-left-framed.png" "$work/span-right-framed.png" +append "$out/style-span.png"
frame "$pic" "$out/style-picture.png"
