# Sourced by the bench scripts: a private X server on a free display number
# and private XDG folders under $work, with no desktop of the user's in reach.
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
