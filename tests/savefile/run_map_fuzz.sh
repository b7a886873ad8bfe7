#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the map walk's libFuzzer harness with clang and runs it: first over the real saves
# (the seed corpus), then a bounded random run. A crash or a read out of bounds fails; exit
# code 77 (CTest's "skipped") when clang, its fuzzer runtime or the real saves are missing.
#
#   run_map_fuzz.sh SOURCE_ROOT OUT_DIR REAL_SAVES
#   (FUZZ_RUNS, FUZZ_SECONDS: see tests/common/fuzz.sh)
set -u

root=$1
out=$2
seeds=$3

if ! ls "$seeds"/*.GM? >/dev/null 2>&1; then
    echo "no real saves in $seeds: fuzz test skipped"
    exit 77
fi
. "$root/tests/common/fuzz.sh"

bin=$out/fuzz_map
harness=$root/tests/savefile/fuzz_WorldMap.cpp
if [ ! -x "$bin" ] || [ -n "$(find "$harness" "$root/src/savefile" -newer "$bin")" ]; then
    echo "building $bin with $cxx"
    "$cxx" $flags -I"$root/src" "$harness" "$root"/src/savefile/*.cpp -o "$bin" || exit 1
fi

fuzz_run "$bin" "$seeds" -max_len=400000
