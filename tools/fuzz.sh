#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or
# $BDC_FUZZ_BUILD_DIR) and runs each for a bounded time, FUZZ_SECONDS each
# (default 60), from its seed corpus in tests/fuzz/corpus/<target>/. New
# inputs collect in build-fuzz/corpus/<target>/; the committed seeds stay as
# they are. An input that crashes or breaks a property is kept in
# build-fuzz/findings/ and fails the run.
#
#   tools/fuzz.sh [target...]   targets: settings_file registry_file
#                               bmp_reader cache_folder effect_render_args
#                               dropped_uri_list xscreensaver_file music_path
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BDC_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(settings_file registry_file bmp_reader cache_folder effect_render_args dropped_uri_list
  xscreensaver_file music_path)

if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBDC_FUZZ=ON -DBDC_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"

# The file targets write a file per input; in memory that costs no disk syncs.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
mkdir -p "$build_dir/findings"
status=0
printf '%-20s %12s %10s  %s\n' target executions exec/s result
for t in "${targets[@]}"; do
  corpus=$build_dir/corpus/$t
  log=$build_dir/fuzz_$t.log
  mkdir -p "$corpus"
  result=clean
  if ! "$build_dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build_dir/findings/$t-" "$corpus" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    result="FOUND: see $log and $build_dir/findings/"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  printf '%-20s %12s %10s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "$result"
done
exit "$status"
