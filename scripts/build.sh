#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then configures and builds into build/: everything, tests
# included, with what the tests need installed too. With --programs first, only the programs
# of build/run and only what building and running them needs (scripts/run.sh). The other
# arguments go to cmake's configure step (scripts/test.sh passes -DVALMORA_WERROR=ON and the
# build type). A folder configured before keeps its build type unless one is given; a new one
# is RelWithDebInfo.
#
#   ./scripts/build.sh [--programs] [CMAKE-OPTION...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=()
if [ "${1:-}" = --programs ]; then
  shift
  targets=(--target valmora)
  "$root/scripts/deps.sh"
else
  "$root/scripts/deps.sh" --tests
fi
build=${VALMORA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G "Unix Makefiles" "$@" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
