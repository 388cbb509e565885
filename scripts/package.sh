#!/usr/bin/env bash
# Builds the Debian packages build-package/backdropcycle_<version>_<arch>.deb
# and its debug symbols, backdropcycle-dbgsym_<version>_<arch>.ddeb (the
# folder is $BDC_PACKAGE_BUILD_DIR when set). Install it with:
#   sudo apt-get install ./build-package/backdropcycle_*.deb
#
#   scripts/package.sh [JOBS]     JOBS defaults to one per core
#
# The build takes Debian's hardening flags from dpkg-buildflags (stack
# protector, fortify, read-only relocations bound at load time) in a build
# folder of its own, so the everyday build in build/ keeps its flags; it
# builds only what the package holds, then checks the package with lintian
# when that is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || {
  echo "usage: scripts/package.sh [JOBS]" >&2
  exit 2
}
./scripts/setup.sh
build_dir=${BDC_PACKAGE_BUILD_DIR:-build-package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# The flags go in through the environment on the first configure only.
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DBDC_BUILD_TESTS=OFF -DBDC_BUILD_BENCH=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >/dev/null
fi
cmake --build "$build_dir" -j "$jobs" --target Backdropcycle effect-render bdc_app_folder bdc_package_files
cd "$build_dir"
cpack -G DEB
if command -v lintian >/dev/null; then
  lintian --pedantic --fail-on error,warning ./backdropcycle_*.deb
fi
