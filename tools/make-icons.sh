#!/usr/bin/env bash
# Renders the launcher's SVG icon into the PNG pictures that the program
# carries for its windows (data/icons/). Needs rsvg-convert (librsvg2-bin);
# run it after changing the SVG and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=data/linux/io.github.backdropcycle.Backdropcycle.svg
for size in 32 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "data/icons/backdropcycle-$size.png"
done
