#!/usr/bin/env bash
# Sets up, builds and runs every test. The end-to-end tests need a real X
# server, so the whole run happens under a private Xvfb. The suite then runs
# a second time, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (or $BDC_ASAN_BUILD_DIR); any finding fails the run.
# BDC_SKIP_SANITIZERS=1 skips that second run for a quick local loop.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

./scripts/check-format.sh
./scripts/check-includes.sh
(
  cd "${BDC_BUILD_DIR:-build}"
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
    ctest --output-on-failure -j2 "$@"
)

if [ "${BDC_SKIP_SANITIZERS:-}" = 1 ]; then
  echo "test: sanitizer run skipped (BDC_SKIP_SANITIZERS=1)"
  exit 0
fi
./scripts/test-sanitized.sh "$@"
