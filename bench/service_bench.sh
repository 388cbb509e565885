#!/usr/bin/env bash
# Whole-process figures of the rotation service, under a private Xvfb and a
# private session bus (Rotate Every 1 hour, so every change below is asked for):
#  1. Next over the bus (gdbus call, answered when the step has ended)
#     against --next taking the step itself, run in turn; then --next asking
#     the tray against --next alone;
#  2. the tray menu's "Next Wallpaper", clicked over the bus as a panel does,
#     to the change of the screen (bench/tray_menu_probe.cpp);
#  3. the tray at rest over 120 s: processor time, wake-ups, resident and
#     private memory.
# Usage: bench/service_bench.sh [RUNS]   (builds and installs first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
. bench/private_session.sh
install_private_app
start_private_session 1920x1080

tick_three_colour_pictures 1920x1080
mkdir -p "$XDG_CONFIG_HOME/Backdropcycle"
printf '[HKEY_CURRENT_USER\\Software\\Backdropcycle\\Setting]\n"Rotate Every"=dword:00000e10\n' \
  >"$XDG_CONFIG_HOME/Backdropcycle/registry.reg"
# Converts all three once: every timed run finds its bitmap cached.
for _ in 1 2 3; do "$app/Backdropcycle" --next; done

dbus-daemon --session --nofork --print-address=3 3>"$work/.bus" >/dev/null 2>&1 &
for _ in $(seq 100); do [ -s "$work/.bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/.bus")
dest=(--session --dest io.github.backdropcycle.Backdropcycle --object-path /io/github/backdropcycle/Backdropcycle)
start_tray() {
  "$app/Backdropcycle" --tray 2>/dev/null &
  tray=$!
  for _ in $(seq 100); do gdbus introspect "${dest[@]}" >/dev/null 2>&1 && break; sleep 0.1; done
}
start_tray
alone="env -u DBUS_SESSION_BUS_ADDRESS $app/Backdropcycle --next"

echo "== Next over the bus (gdbus call) against --next taking the step itself, $runs alternate pairs"
bench/alternate.py "$runs" bus "gdbus call ${dest[*]} --method io.github.backdropcycle.Rotation.Next" alone "$alone"
echo "== --next asking the tray against --next taking the step itself, $runs alternate pairs"
bench/alternate.py "$runs" via-tray "$app/Backdropcycle --next" alone "$alone"

echo "== the tray menu's Next Wallpaper to the screen"
"$app/Backdropcycle" --quit
wait "$tray" || true
"${build}/bench/tray_menu_probe" "$app/Backdropcycle" "$runs"

echo "== the tray at rest, 120 s (Rotate Every 1 hour)"
start_tray
sleep 5   # start-up and the log-on step are not part of the figure
ticks() { awk '{print $14 + $15}' "/proc/$tray/stat"; }
switches() { cat /proc/"$tray"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
hz=$(getconf CLK_TCK)
t0=$(ticks) s0=$(switches)
sleep 120
t1=$(ticks) s1=$(switches)
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$tray/status")
private=$(awk '/^Private_(Clean|Dirty)/ {n += $2} END {print n}' "/proc/$tray/smaps_rollup")
threads=$(ls "/proc/$tray/task" | wc -l)
python3 -c "print(f'tray at rest over 120 s: {($t1 - $t0) / $hz * 1000:.0f} ms CPU, {$s1 - $s0} context switches over its $threads threads; resident {$rss / 1024:.1f} MB, private {$private / 1024:.1f} MB')"
echo "machine load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$app/Backdropcycle" --quit
