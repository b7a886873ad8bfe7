#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package from a copy of the source tree as a packager would
# (dpkg-buildpackage), twice, in folders of different names and depths: the two builds must
# give the same bytes. Lintian (pedantic) checks the source and both binary packages; then
# the package's contents: hardening, what is required and what only recommended, the debug
# symbols, and the files debhelper installs.
# Usage: package_test.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tracked and the new files, as a clean checkout would have them (no build folders).
copy_tree() {
    mkdir -p "$1"
    if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$src" ls-files -z -co --exclude-standard | (cd "$src" && tar --null -T - -cf -) |
            tar -xf - -C "$1"
    else
        tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$1"
    fi
}

# build FOLDER ARGS...: dpkg-buildpackage in FOLDER/valmora; the packages land in FOLDER.
build() {
    folder=$1
    shift
    copy_tree "$folder/valmora"
    (cd "$folder/valmora" && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -us -uc "$@") \
        >"$folder/build.log" 2>&1 || { tail -50 "$folder/build.log"; fail "dpkg-buildpackage $*"; }
}
build "$work/one"
build "$work/second/copy" -b
for deb in valmora_*.deb valmora-dbgsym_*.deb; do
    first=$(ls "$work"/one/$deb) || fail "no $deb"
    cmp "$first" "$work"/second/copy/$deb || fail "two builds made different $deb"
done
deb=$(ls "$work"/one/valmora_*.deb)
dbgsym=$(ls "$work"/one/valmora-dbgsym_*.deb)

# Lintian prints every tag it finds down to the pedantic ones, and any of them fails.
lintian --pedantic --info --tag-display-limit 0 --fail-on error,warning,info,pedantic \
    "$work"/one/valmora_*.changes >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"

dpkg-deb -x "$deb" "$work/root"
# The command (the save commands, without Qt) and the editor it starts.
command=$work/root/usr/libexec/valmora/valmora
program=$work/root/usr/libexec/valmora/valmora-window
for binary in "$command" "$program"; do
    readelf -d "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "$binary is not bound at start"
    readelf -S "$binary" | grep -q '\.debug_info' && fail "$binary is not stripped"
done
readelf -d "$command" | grep -q 'NEEDED.*Qt' && fail "the valmora command links Qt"
readelf -d "$program" | grep -q 'NEEDED.*fluidsynth' && fail "the program links FluidSynth"
readelf -d "$program" | grep -q 'NEEDED.*Multimedia' && fail "the program links Qt Multimedia"
# The build's folders mean nothing on the player's machine.
grep -q "$work" "$command" "$program" "$work/root/usr/libexec/valmora/valmora-soundeffect.so" &&
    fail "an installed binary names the build folder"

# The music (FluidSynth), the click (Qt Multimedia) and Wayland are optional.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
case $depends in *fluidsynth* | *soundfont* | *multimedia* | *wayland*)
    fail "Depends holds an optional package: $depends" ;; esac
for wanted in libfluidsynth3 qt6-wayland libqt6multimedia6 "timgm6mb-soundfont | sf2-soundfont-gm"; do
    case ", $recommends" in *", $wanted"*) ;; *) fail "Recommends lacks $wanted: $recommends" ;; esac
done

# The debug symbols are those of the shipped binaries.
dpkg-deb -x "$dbgsym" "$work/dbg"
for binary in "$command" "$program" "$work/root/usr/libexec/valmora/valmora-soundeffect.so"; do
    id=$(readelf -n "$binary" | sed -n 's/.*Build ID: *//p')
    [ -n "$id" ] || fail "$binary has no build id"
    debug=$work/dbg/usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug
    [ -s "$debug" ] || fail "no debug symbols for $(basename "$binary")"
done

# The music plays on the system's General MIDI SoundFont; ours is shipped to stand in.
[ -s "$work/root/usr/share/valmora/Valmora.sf2" ] || fail "the stand-in SoundFont is not shipped"
[ -x "$work/root/usr/games/valmora" ] || fail "no launcher in /usr/games"
[ -s "$work/root/usr/share/bash-completion/completions/valmora" ] || fail "no bash completion"
[ ! -e "$work/root/usr/bin" ] || fail "usr/bin in the package"
for doc in man/man6/valmora.6.gz doc/valmora/changelog.gz doc/valmora/copyright; do
    [ -s "$work/root/usr/share/$doc" ] || fail "no $doc"
done
zcat "$work/root/usr/share/man/man6/valmora.6.gz" | cmp - "$src/packaging/valmora.6" ||
    fail "the man page is not ours"

appstreamcli validate --no-net --explain "$work"/root/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli rejects the metainfo"
desktop-file-validate "$work/root/usr/share/applications/valmora.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
echo "package checked: $(basename "$deb") $(basename "$dbgsym")"
