#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program (scripts/build.sh), then the benchmarks, and runs them, printing one line
# per figure with its ratio. Start-up times the shipped binary (build/run/valmora) on a private
# Xvfb display, started here on a display number it picks itself and stopped at the end. The
# save commands (one `valmora --print` call, and one call printing 1 000 saves) need no display;
# `bench.sh commands` measures only them.
#
#   RUNS=15 REPETITIONS=15 ./scripts/bench.sh [commands]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VALMORA_BUILD_DIR:-$root/build}
runs=${RUNS:-15}
repetitions=${REPETITIONS:-15}
only=${1:-}
case $only in
"" | commands) ;;
*)
  echo "usage: bench.sh [commands]" >&2
  exit 2
  ;;
esac

# The builds' output is shown only when one fails.
log=$(mktemp)
if ! { "$root/scripts/build.sh" -DVALMORA_BUILD_BENCH=ON && cmake --build "$build" --target valmora_bench -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
ram=$(awk '/MemTotal/ {printf "%d", $2 / 1024}' /proc/meminfo)
echo "machine cpu=\"$cpu\" cores=$(nproc) ram_mib=$ram load=\"$(cut -d' ' -f1-3 /proc/loadavg)\""

# ---- The save commands: time and peak memory of one --print call and of 1 000 saves --------
"$build/bench/valmora_bench_command" --command "$build/run/valmora" \
  --window "$build/run/valmora-window" --runs "$runs" --saves 1000
[ "$only" = commands ] && exit 0

for tool in valmora_bench_edit:libbenchmark-dev valmora_bench_browse:libbenchmark-dev \
  valmora_bench_map:libbenchmark-dev \
  valmora_bench_startup:libxcb-damage0-dev,libxcb-xtest0-dev; do
  if [ ! -x "$build/bench/${tool%%:*}" ]; then
    echo "bench.sh: ${tool%%:*} was not built: ${tool#*:} missing" >&2
    exit 1
  fi
done

work=$(mktemp -d)
. "$root/scripts/private-display.sh"
private_display "$work" bench.sh
echo "display Xvfb $DISPLAY 1024x768x24"

# A session's runtime folder, as a desktop would give one (Qt warns without it).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi

cd "$build/bench"
# The yardstick gets the editor's widget counts and size, as its start-up builds them: the main
# window's widgets and those of the windows made hidden before the first frame.
read -r widgets hidden size < <(./valmora_bench_count "$build/run" 2>/dev/null)
# Both counted at their first paint: the yardstick must hold as many widgets as the editor.
bare_total=$(QT_QPA_PLATFORM=offscreen ./valmora_bench_bare "$widgets" "$hidden" "${size%x*}" "${size#*x}" --count 2>/dev/null)
echo "widgets_at_first_frame editor=$((widgets + hidden + 1)) bare=$bare_total (main window $widgets, hidden $hidden, the main window itself 1)"
if [ "$bare_total" != "$((widgets + hidden + 1))" ]; then
  echo "bench.sh: the bare window holds $bare_total widgets at its first frame, the editor $((widgets + hidden + 1))" >&2
  exit 1
fi
./valmora_bench_startup --editor "$build/run/valmora" --bare ./valmora_bench_bare \
  --assets "$build/run" --widgets "$widgets" --hidden "$hidden" --size "$size" --runs "$runs"
QT_QPA_PLATFORM=offscreen ./valmora_bench_edit --repetitions "$repetitions"

# ---- The world map: the first 144 x 144 save among the real saves the tests read ----------
# The walk, the window opened from the menu, a zoom's redraw and --map's PNG.
saves=${VALMORA_REAL_SAVES:-$(sed -n 's/^VALMORA_REAL_SAVES_DIR:PATH=//p' "$build/CMakeCache.txt")}
big=
for save in "$saves"/*.GM?; do
  if [ -f "$save" ] && [ "$(od -An -tu4 -N4 "$save" | tr -d ' ')" = 144 ]; then
    big=$save
    break
  fi
done
if [ -n "$big" ]; then
  QT_QPA_PLATFORM=offscreen ./valmora_bench_map --save "$big" --repetitions "$repetitions"
else
  echo "map figures skipped: no 144 x 144 save in ${saves:-(none named)}"
fi

# ---- Save browser: folders of 10 000 files (4 000 saves) and 100 000 (40 000) ----------
# Entering one by a double click and changing the filter there, and the longest the GUI thread
# went without an event on that road. Then, when strace is installed, how many times start-up
# lists the start folder and reads the mount table (once each is the goal).
./valmora_bench_browse --repetitions "$repetitions"
./valmora_bench_browse --repetitions 5 --files 100000 --saves 40000
if command -v strace >/dev/null; then
  start=$(mktemp -d)
  cp "$build/run/"*.mid "$build/run/"*.wav "$build/run/"*.txt "$start"/ 2>/dev/null || true
  (cd "$start" && timeout -s TERM 4 strace -f -qq -e trace=openat -o "$start/trace" \
    "$build/run/valmora" >/dev/null 2>&1 || true)
  listed=$(grep -c "openat(AT_FDCWD, \"$start\", .*O_DIRECTORY" "$start/trace" || true)
  mounts=$(grep -cE '"/proc/self/(mounts|mountinfo)"' "$start/trace" || true)
  echo "startup_listings start_folder=$listed mount_table=$mounts goal=1,1"
  rm -rf "$start"
else
  echo "startup_listings skipped: strace is not installed"
fi
