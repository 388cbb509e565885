#!/usr/bin/env bash
# Sets up, builds, installs into install/ and starts Backdropcycle. Arguments
# are passed to the application ("noshow" for a log-on run, "/s" for the
# full-screen slideshow).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cmake --install "${BDC_BUILD_DIR:-build}" --prefix install >/dev/null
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
