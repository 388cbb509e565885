# Sourced by the bench scripts: the application built and installed into a
# folder of the run's own, and a private X server on a free display number
# with private XDG folders under $work, with no desktop of the user's in reach.

# Usage: install_private_app   (sets $build, $work and $app)
# Installs what is missing, builds, and installs the application into
# $app=$work/app from $build (BDC_BUILD_DIR, default build). At exit the
# script's background programs (the X server, the application) are stopped
# and $work is removed.
install_private_app() {
  ./scripts/setup.sh
  ./scripts/build.sh >/dev/null
  build=${BDC_BUILD_DIR:-build}
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
  app=$work/app
  cmake --install "$build" --prefix "$app" >/dev/null
}

# Usage: start_private_session WIDTHxHEIGHT   (sets $xvfb and DISPLAY)
start_private_session() {
  export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY QT_QPA_PLATFORM
  # -displayfd picks a free display, so two benchmarks never share one.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$1x24" 3>"$work/.display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/.display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$work/.display")
}

# Usage: tick_three_colour_pictures WIDTHxHEIGHT   (sets $pics)
# A red, a green and a blue JPEG of that size in $pics, all three ticked in
# the application's settings file, centred.
tick_three_colour_pictures() {
  pics=$work/pictures/
  mkdir -p "$pics"
  for c in red green blue; do convert -size "$1" "xc:$c" "$pics/$c.jpg"; done
  printf 'Image Path=%s\r\nWallpaper Style=Stretch,Center,Tile,Stretch\r\n%s=red.jpg,green.jpg,blue.jpg,\r\n' \
    "$pics" "$pics" >"$app/Backdropcycle.ini"
}
