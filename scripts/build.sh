#!/usr/bin/env bash
# Configures and builds Backdropcycle into build/ (or $BDC_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BDC_BUILD_DIR:-build}
extra=()
[ "${CI:-}" = true ] && extra+=(-DBDC_WERROR=ON)
if [ ! -f "$build_dir/build.ninja" ] || [ "${#extra[@]}" -gt 0 ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
fi
cmake --build "$build_dir" "$@"
