#!/usr/bin/env bash
# Whole-process figures of the per-user store's size: --next with 20 other
# values in registry.reg, in turn with --next with 20,000 (all in the key
# the rotation reads and writes), under a private Xvfb. A store that parses
# and rewrites in time linear in its size keeps the two close; the ratio is
# the figure to watch. With another build directory given, --next with
# 20,000 values of this build in turn with that build's.
# Usage: bench/store_bench.sh [RUNS] [OTHER_BUILD_DIR]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
other_build=${2:+$(realpath "$2")}
. bench/private_session.sh
install_private_app
start_private_session 1280x1024

pics=$work/pictures/
mkdir -p "$pics"
convert -size 640x480 gradient:navy-orange "$pics/a.jpg"
convert -size 640x480 gradient:green-white "$pics/b.jpg"
printf 'Image Path=%s\r\nWallpaper Style=Center,Center,Tile,Stretch\r\n%s=a.jpg,b.jpg,\r\n' "$pics" "$pics" \
  >"$app/Backdropcycle.ini"

# A store with COUNT values besides the rotation's own, under XDG_CONFIG_HOME=$1.
make_store() {
  mkdir -p "$1/Backdropcycle"
  python3 - "$1/Backdropcycle/registry.reg" "$2" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
with open(path, "w", newline="") as f:
    f.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n")
    for i in range(count):
        f.write(f'"Other{i:06d}"="a value of some length, {i}"\n')
PY
}
make_store "$work/config-20" 20
make_store "$work/config-20000" 20000
for config in 20 20000; do
  # Converts both pictures once: every timed run finds its bitmap cached.
  env XDG_CONFIG_HOME="$work/config-$config" "$app/Backdropcycle" --next
  env XDG_CONFIG_HOME="$work/config-$config" "$app/Backdropcycle" --next
done
ls -l "$work/config-20000/Backdropcycle/registry.reg" | awk '{print "store with 20,000 values: " $5 " bytes"}'

echo "== --next with 20,000 other values against 20, $runs alternate pairs"
bench/alternate.py "$runs" values-20000 "env XDG_CONFIG_HOME=$work/config-20000 $app/Backdropcycle --next" \
  values-20 "env XDG_CONFIG_HOME=$work/config-20 $app/Backdropcycle --next"
if [ -n "$other_build" ]; then
  echo "== --next with 20,000 other values: this build against the one in $other_build, $runs alternate pairs"
  mkdir -p "$work/other"
  cp "$other_build/app/Backdropcycle" "$work/other/"
  cp "$app/Backdropcycle.ini" "$work/other/"
  cp -r "$work/config-20000" "$work/config-other"
  env XDG_CONFIG_HOME="$work/config-other" "$work/other/Backdropcycle" --next
  bench/alternate.py "$runs" this "env XDG_CONFIG_HOME=$work/config-20000 $app/Backdropcycle --next" \
    other "env XDG_CONFIG_HOME=$work/config-other $work/other/Backdropcycle --next"
fi
