#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes cmake/startup-functions.txt: every function of the window program that runs from its
# start to a settled window, once with the music on and once with it off. The build lays them
# side by side at the front of the program's code (see the top CMakeLists.txt). Run it again
# after a change to what start-up does; a function missing from the list costs only memory.
#
#   ./scripts/startup-functions.sh
#
# It counts every call under valgrind's callgrind (installed here when missing) on a private
# Xvfb display, for SECONDS_PER_RUN seconds (default 25) a run, slow as that tool is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VALMORA_BUILD_DIR:-$root/build}
seconds=${SECONDS_PER_RUN:-25}
list=$root/cmake/startup-functions.txt

command -v valgrind >/dev/null || "$root/scripts/deps.sh" valgrind
"$root/scripts/build.sh" -DVALMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target valmora_bench_startup -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
program=$build/run/valmora-window

work=$(mktemp -d)
. "$root/scripts/private-display.sh"
private_display "$work" startup-functions.sh
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# ALSA's null device as the sound output, so the music plays through as on a sound card.
echo 'pcm.!default { type null }' >"$work/asound"
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$work/asound

# The ground the start-up benchmark measures on: a start folder with the program's own files,
# and Setup.Tuv browsing a folder that holds the benchmark's save, with the music played or not
# (the sound switch, four music options, the order row and "No background music", then the
# folder).
start=$work/start
saves=$work/saves
mkdir "$start" "$saves"
find "$build/run" -maxdepth 1 -type f ! -name 'valmora*' -exec cp {} "$start/" \;
"$build/bench/valmora_bench_startup" --write-save "$saves/BENCH.GM1"
for music in on off; do
  if [ "$music" = on ]; then
    printf '\377\0\0\0\377\1\0%s' "$saves" >"$start/Setup.Tuv"
  else
    printf '\377\0\0\0\0\1\377%s' "$saves" >"$start/Setup.Tuv"
  fi
  (cd "$start" && exec valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --compress-pos=no --callgrind-out-file="$work/calls-$music" "$program" >/dev/null 2>&1) &
  run=$!
  sleep "$seconds"
  kill -TERM "$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
done

# The functions that ran in the program itself, or in code callgrind could not place (it says
# "???" for some of the program's own); callgrind marks a recursion level with 'N. Then every
# name of the program's at the same address: a section is named after one of them, a
# constructor's C2 where callgrind may say C1.
awk '/^ob=/ { ob = substr($0, 4) } /^fn=/ && (ob ~ /\/valmora-window$/ || ob == "???") { n = substr($0, 4); sub(/'"'"'[0-9]+$/, "", n); print n }' \
  "$work"/calls-* | sort -u >"$work/ran"
nm --defined-only "$program" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' >"$work/symbols"
awk 'NR == FNR { ran[$1] = 1; next } { names[$1] = names[$1] " " $2; if ($2 in ran) hot[$1] = 1 }
     END { for (a in hot) { n = split(names[a], each, " "); for (i = 1; i <= n; i++) print each[i] } }' \
  "$work/ran" "$work/symbols" | sort -u >"$work/functions"
# A start that has not reached its window by then (valgrind is slow, more so while fontconfig
# rebuilds its caches) runs a few dozen functions only: not a list to build by.
if [ "$(wc -l <"$work/functions")" -lt 200 ]; then
  echo "startup-functions.sh: the window did not come up under valgrind in $seconds s;" \
    "try SECONDS_PER_RUN=60" >&2
  exit 1
fi
{
  echo "# The window program's functions that run from its start to a settled window, written by"
  echo "# scripts/startup-functions.sh: the build lays them side by side at the front of its code."
  cat "$work/functions"
} >"$list"
echo "startup-functions.sh: $(wc -l <"$work/functions") functions in ${list#"$root"/}"
