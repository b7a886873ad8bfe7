#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build, the program and the tests need, and any named on its
# command line (a script's own tool). Quick and silent when everything is already there.
#
#   ./scripts/deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  libfluidsynth-dev libasound2-dev libfontconfig-dev dpkg-dev
  libpng-dev # --map writes its picture through libpng
  timgm6mb-soundfont # the General MIDI SoundFont the music and its tests play on
  fonts-liberation2
  xvfb xdotool imagemagick x11-utils python3 desktop-file-utils
  lintian appstream shared-mime-info debhelper git
  weston qt6-wayland
  clang clang-format libclang-rt-14-dev libbenchmark-dev libxcb-damage0-dev libxcb-xtest0-dev strace
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
