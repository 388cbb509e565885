#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $BDC_ASAN_BUILD_DIR) and runs the whole suite there under a
# private Xvfb. No finding is allowed: undefined behaviour stops the program
# at once (nothing recovers), and every address or leak report, also from a
# program that a test starts, is written to a log file that fails the run
# even when the test itself passed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BDC_ASAN_BUILD_DIR:-build-asan}
root=$PWD

# -O1 keeps the sanitized build and run quick; benchmarks are not needed.
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DBDC_SANITIZE=ON -DBDC_BUILD_BENCH=OFF >/dev/null
fi
BDC_BUILD_DIR=$build_dir ./scripts/build.sh

[ -n "${XDG_RUNTIME_DIR:-}" ] || {
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
}
logs=$root/$build_dir/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
(
  cd "$build_dir"
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
    ctest --output-on-failure -j2 "$@"
) || status=$?

# LeakSanitizer's own tracer sometimes crashes while it stops a process's
# threads at exit ("LeakSanitizer has encountered a fatal error"): that
# process went unchecked for leaks, which is said, but it is no finding. Any
# report of a leak, an address error or undefined behaviour fails the run.
findings=0
for f in "$logs"/*; do
  [ -e "$f" ] || continue
  if grep -q "LeakSanitizer has encountered a fatal error" "$f" \
    && ! grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error" "$f"; then
    echo "test: warning: LeakSanitizer could not check one process ($f):"
    cat "$f"
    continue
  fi
  if [ "$findings" = 0 ]; then
    echo "test: sanitizer findings:"
  fi
  findings=1
  echo "== $f"
  cat "$f"
done
[ "$findings" = 0 ] || exit 1
exit "$status"
