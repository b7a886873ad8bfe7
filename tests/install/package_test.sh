#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build folder, as a packager would, and checks it with
# lintian (pedantic) and the metadata validators: no error or warning may remain, the
# hardening must be there, and FluidSynth is only recommended.
# Usage: package_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb=$(ls "$work"/valmora_*.deb)

# Lintian prints every tag it finds; errors and warnings fail, and so do the hardening tags,
# which it reports only as information.
lintian --pedantic --info --tag-display-limit 0 --fail-on error,warning "$deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"
! grep -q 'hardening-' "$work/lintian.log" || fail "hardening flags are missing"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/libexec/valmora/valmora
readelf -d "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "the program is not bound at start"
readelf -d "$program" | grep -q 'NEEDED.*fluidsynth' && fail "the program links FluidSynth"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
case $depends in *fluidsynth* | *soundfont*) fail "Depends holds the music's packages: $depends" ;; esac
# The music plays on the system's General MIDI SoundFont; ours is shipped to stand in.
[ "$recommends" = "libfluidsynth3, timgm6mb-soundfont | sf2-soundfont-gm" ] ||
  fail "Recommends: $recommends"
[ -s "$work/root/usr/share/valmora/Valmora.sf2" ] || fail "the stand-in SoundFont is not shipped"
[ -x "$work/root/usr/games/valmora" ] || fail "no launcher in /usr/games"

appstreamcli validate --no-net --explain "$work"/root/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli rejects the metainfo"
desktop-file-validate "$work/root/usr/share/applications/valmora.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
echo "package checked: $(basename "$deb")"
