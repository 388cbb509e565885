#!/usr/bin/env bash
# Whole-process figures of the rotation outside the window, under a private Xvfb:
#  1. one --next against one log-on run (noshow), on the same cached bitmap;
#  2. the processor time of a running tray between two steps, over 60 s, as
#     a share of one core, and how often it woke (context switches).
# Usage: bench/tray_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
. bench/private_session.sh
install_private_app
start_private_session 1920x1080

tick_three_colour_pictures 1920x1080
# Converts all three once: every timed run finds its bitmap cached.
for _ in 1 2 3; do "$app/Backdropcycle" noshow; done

echo "== --next against the log-on run (noshow), $runs alternate pairs"
bench/alternate.py "$runs" next "$app/Backdropcycle --next" logon "$app/Backdropcycle noshow"

echo "== the tray between two steps, 60 s (Rotate Every 1 hour)"
mkdir -p "$XDG_CONFIG_HOME/Backdropcycle"
"$app/Backdropcycle" --help >/dev/null
printf '[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"Rotate Every"=dword:00000e10\n' \
  >"$XDG_CONFIG_HOME/Backdropcycle/registry.reg"
"$app/Backdropcycle" --tray 2>/dev/null &
tray=$!
sleep 5   # start-up and the log-on step are not part of the figure
ticks() { awk '{print $14 + $15}' "/proc/$tray/stat"; }
switches() { cat /proc/"$tray"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
hz=$(getconf CLK_TCK)
t0=$(ticks) s0=$(switches)
sleep 60
t1=$(ticks) s1=$(switches)
python3 -c "print(f'tray CPU over 60 s: {($t1 - $t0) / $hz * 1000:.0f} ms, {($t1 - $t0) / $hz / 60 * 100:.3f} % of one core; {$s1 - $s0} context switches over all its threads')"
