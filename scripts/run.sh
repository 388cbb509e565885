#!/usr/bin/env bash
# Sets up, builds, installs into install/ and starts Backdropcycle. Arguments
# are passed to the application ("noshow" for a log-on run, "/s" for the
# full-screen slideshow).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# Only the application and its folder (settings file, guide, sample pictures)
# are built, one job per core: the tests and benchmarks wait for test.sh.
./scripts/build.sh --target Backdropcycle bdc_app_folder -j "$(nproc)"
cmake --install "${BDC_BUILD_DIR:-build}" --prefix install --component Unspecified >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Backdropcycle needs a graphical desktop, and none was found (DISPLAY and
WAYLAND_DISPLAY are both unset). To try it without one, run it under a
virtual X server:

  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ./install/Backdropcycle
MSG
  exit 1
fi
exec ./install/Backdropcycle "$@"
