#!/usr/bin/env bash
# Checksums of every presented frame and of the final picture, for every
# pattern at four sizes, as one listing. Two builds of the render tool draw
# the same pixels exactly when their listings are equal:
#   bench/effect_checksums.sh path/to/effect-render > a.txt
#   bench/effect_checksums.sh other/effect-render > b.txt && cmp a.txt b.txt
set -euo pipefail
tool=${1:-$(dirname "$0")/../build/tools/effect-render}
for size in 7x5 333x211 1280x720 1920x1080; do
  for n in $(seq 1 42); do
    echo "pattern $n size $size"
    "$tool" --pattern "$n" --size "$size" --checksums --stats | sed -E 's/ ms=[0-9.]+//'
  done
done
