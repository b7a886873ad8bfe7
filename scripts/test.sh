#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything in the Release configuration with warnings as errors and runs every test
# (the optimiser's own warnings, at -O3, come only there); then builds again with the address
# and undefined-behaviour sanitizers, in a build folder of its own beside the first (its name
# ends in "-sanitize"), and runs the suite once more there. That second run leaves out the
# package test, which builds its own package without them, and the fuzzer, which brings its
# own. CMAKE_BUILD_PARALLEL_LEVEL caps the jobs of both builds and both runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VALMORA_BUILD_DIR:-$root/build}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release -DVALMORA_WERROR=ON
ctest --test-dir "$build" --output-on-failure -j"$jobs"
VALMORA_BUILD_DIR=$build-sanitize "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVALMORA_WERROR=ON -DVALMORA_SANITIZE=ON
ctest --test-dir "$build-sanitize" --output-on-failure -j"$jobs" -E '^(install_package_test|dialogs_rtf_fuzz_test)$'
