#!/usr/bin/env bash
# Installs every Debian package that building, running and testing
# Backdropcycle needs. Idempotent: apt-get runs only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpv-dev ffmpeg libxcb1-dev libxcb-damage0-dev libx11-dev libxrandr-dev libxinerama-dev libxcb-shm0-dev
  libx11-xcb-dev
  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils imagemagick feh
  desktop-file-utils libglib2.0-bin gsettings-desktop-schemas dbus dbus-x11 xfconf libxfconf-0-3
  cinnamon-desktop-data mate-desktop-common
  clang-format-14 fonts-dejavu-core hyperfine time
  dpkg-dev file appstream lintian
  at-spi2-core python3-pyatspi
  xscreensaver
  # F1 opens the user guide through xdg-open.
  xdg-utils
  # Desktop sessions of the end-to-end tests.
  openbox xfwm4 xfdesktop4 pcmanfm-qt sway swaybg grim
  # Qt's Wayland platform: the windows run natively in a Wayland session.
  qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
