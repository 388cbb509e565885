#!/usr/bin/env bash
# Formats the project's C++ files in place (the given ones, or all).
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format)
if [ "$#" -gt 0 ]; then
  for f in "$@"; do case "$f" in *.cpp|*.h) "$fmt" -i "$f" ;; esac; done
else git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs -r "$fmt" -i
fi
