#!/usr/bin/env bash
# Builds the program (scripts/build.sh), then the benchmarks, and runs them, printing one line
# per figure. Start-up runs on a private Xvfb display when Xvfb is installed (started here on
# a free display number and stopped at the end), otherwise on Qt's offscreen platform.
#
#   RUNS=15 REPETITIONS=15 ./scripts/bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VALMORA_BUILD_DIR:-$root/build}
runs=${RUNS:-15}
repetitions=${REPETITIONS:-15}

# The builds' output is shown only when one fails.
log=$(mktemp)
if ! { "$root/scripts/build.sh" -DVALMORA_BUILD_BENCH=ON && cmake --build "$build" --target valmora_bench -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
for b in valmora_bench_edit valmora_bench_browse; do
  if [ ! -x "$build/bench/$b" ]; then
    echo "bench.sh: $b was not built: Google Benchmark (libbenchmark-dev) is missing" >&2
    exit 1
  fi
done

xvfb_pid=
runtime_dir=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
cleanup() {
  stop_xvfb
  if [ -n "$runtime_dir" ]; then rm -rf "$runtime_dir"; fi
}
trap cleanup EXIT

# A session's runtime folder, as a desktop would give one (Qt warns without it).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_dir=$(mktemp -d)
  chmod 700 "$runtime_dir"
  export XDG_RUNTIME_DIR=$runtime_dir
fi

if command -v Xvfb >/dev/null; then
  # A display nobody holds: no lock file and no socket.
  for n in $(seq 20 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
      break
    fi
    stop_xvfb
    xvfb_pid=
  done
fi
if [ -z "$xvfb_pid" ]; then
  export QT_QPA_PLATFORM=offscreen
  echo "display offscreen"
else
  echo "display Xvfb $DISPLAY 1024x768x24"
fi

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
ram=$(awk '/MemTotal/ {printf "%d", $2 / 1024}' /proc/meminfo)
echo "machine cpu=\"$cpu\" cores=$(nproc) ram_mib=$ram load=\"$(cut -d' ' -f1-3 /proc/loadavg)\""

cd "$build/bench"
./valmora_bench_startup --runs "$runs"
./valmora_bench_edit --repetitions "$repetitions"

# ---- Save browser: a folder of 10 000 files (4 000 saves) ------------------------------
# Entering it by a double click and changing the filter there, and the longest the GUI thread
# went without an event on that road. Then, when strace is installed, how many times start-up
# lists the start folder and reads the mount table (once each is the goal).
./valmora_bench_browse --repetitions "$repetitions"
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
