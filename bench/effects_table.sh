#!/usr/bin/env bash
# Prints copies, yields, compute time and paced duration of every pattern,
# one line each, by running the render tool with pacing off.
#   bench/effects_table.sh [WxH] [path/to/effect-render]
set -euo pipefail
size=${1:-1280x720}
tool=${2:-$(dirname "$0")/../build/tools/effect-render}
printf '%-8s %12s %12s %10s %12s\n' pattern copies yields ms virtual_ms
for n in $(seq 1 42); do
  line=$("$tool" --pattern "$n" --size "$size" --stats)
  copies=$(sed -E 's/.*copies=([0-9]+).*/\1/' <<<"$line")
  yields=$(sed -E 's/.*yields=([0-9]+).*/\1/' <<<"$line")
  ms=$(sed -E 's/.* ms=([0-9.]+).*/\1/' <<<"$line")
  vms=$(sed -E 's/.*virtual_ms=([0-9.]+).*/\1/' <<<"$line")
  printf '%-8s %12s %12s %10s %12s\n' "$n" "$copies" "$yields" "$ms" "$vms"
done
