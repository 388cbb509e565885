#!/usr/bin/env bash
# Builds the Debian package build/backdropcycle_<version>_<arch>.deb (or into
# $BDC_BUILD_DIR). Install it with: sudo apt-get install ./build/backdropcycle_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cd "${BDC_BUILD_DIR:-build}"
cpack -G DEB
