#!/usr/bin/env bash
# Time from `apt-get install ./backdropcycle_*.deb` to the first wallpaper
# that `Backdropcycle noshow` sets for a fresh user account, under a private
# Xvfb. Each run installs the package on this machine, creates a user with
# an empty home, runs the log-on pass as that user, checks that the root
# window changed, then purges the package and removes the user again.
# The package's dependencies must already be installed, so the figure is
# the package's own install plus the first start (seeding the user's folder
# and converting the first picture).
#
# Usage (as root): bench/install_to_wallpaper.sh [RUNS]   (builds the package first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
[ "$(id -u)" -eq 0 ] || { echo "run as root: it installs the package and adds a user" >&2; exit 1; }
if dpkg-query -W -f='${Status}' backdropcycle 2>/dev/null | grep -q "install ok installed"; then
  echo "backdropcycle is installed already; this script would remove it" >&2
  exit 1
fi
./scripts/package.sh >/dev/null
debs=("${BDC_BUILD_DIR:-build}"/backdropcycle_*.deb)
deb=$(realpath "${debs[-1]}")
user=bdc-bench-$$

work=$(mktemp -d)
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  apt-get purge -y -qq backdropcycle >/dev/null 2>&1 || true
  userdel -r "$user" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

now_ms() { echo $(($(date +%s%N) / 1000000)); }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes," \
  "installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
: >"$work/times"
for run in $(seq "$runs"); do
  useradd -m "$user"
  xsetroot -display "$display" -solid black
  before=$(xwd -root -silent -display "$display" | md5sum)
  start=$(now_ms)
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=900 "$deb" >/dev/null
  installed=$(now_ms)
  runuser -u "$user" -- env -i HOME="/home/$user" PATH=/usr/bin:/bin DISPLAY="$display" Backdropcycle noshow
  done_ms=$(now_ms)
  after=$(xwd -root -silent -display "$display" | md5sum)
  [ "$before" != "$after" ] || { echo "run $run: the root window did not change" >&2; exit 1; }
  [ -f "/home/$user/.local/share/Backdropcycle/Backdropcycle.ini" ] || { echo "not seeded" >&2; exit 1; }
  echo "run $run: install $((installed - start)) ms, first wallpaper $((done_ms - installed)) ms," \
    "total $((done_ms - start)) ms"
  echo "$((installed - start)) $((done_ms - installed)) $((done_ms - start))" >>"$work/times"
  apt-get purge -y -qq backdropcycle >/dev/null
  userdel -r "$user" >/dev/null 2>&1
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
echo "median of $runs: install $(cut -d' ' -f1 "$work/times" | median) ms," \
  "first wallpaper $(cut -d' ' -f2 "$work/times" | median) ms, total $(cut -d' ' -f3 "$work/times" | median) ms"
