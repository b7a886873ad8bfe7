#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and running the editor need; with --tests also
# the tests' own toolchain (display servers, clang, lintian, strace...); and any package named
# on its command line (a script's own tool). Quick and silent when everything is already there.
#
#   ./scripts/deps.sh [--tests] [PACKAGE...]
set -euo pipefail

# Building and running.
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools # lrelease builds the translations; lupdate refreshes their sources
  qt6-translations-l10n        # Qt's own texts (a message box's buttons) in the desktop's language
  libfluidsynth-dev libasound2-dev libfontconfig-dev
  nlohmann-json3-dev # the JSON reader of --apply (header-only)
  libpng-dev # --map writes its picture through libpng
  timgm6mb-soundfont # the General MIDI SoundFont the music plays on
  fonts-liberation2
  qt6-wayland          # the editor on a Wayland desktop
  bash-completion      # where the completion is installed (its pkg-config file)
)
# The tests, the package test and the benchmarks.
test_packages=(
  dpkg-dev build-essential # the package test builds a .deb, which needs build-essential
  xvfb xdotool imagemagick x11-utils python3 desktop-file-utils
  lintian appstream shared-mime-info debhelper git
  weston
  clang clang-format libclang-rt-dev libbenchmark-dev libxcb-damage0-dev libxcb-xtest0-dev strace
)
if [ "${1:-}" = --tests ]; then
  shift
  packages+=("${test_packages[@]}")
fi
packages+=("$@")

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
