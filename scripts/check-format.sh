#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
[ "${#files[@]}" -eq 0 ] && exit 0
if ! "$fmt" --dry-run --Werror "${files[@]}" 2>/tmp/bdc-format.log; then
  echo "format: these files need clang-format (run scripts/format.sh):"
  grep -o '^[^:]*\.\(cpp\|h\)' /tmp/bdc-format.log | sort -u
  exit 1
fi
