#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the map walk's libFuzzer harness with clang and runs it: first over the real saves
# (the seed corpus), then a bounded random run. A crash or a read out of bounds fails; exit
# code 77 (CTest's "skipped") when clang, its fuzzer runtime or the real saves are missing.
#
#   run_map_fuzz.sh SOURCE_ROOT OUT_DIR REAL_SAVES
#   FUZZ_RUNS=N        random inputs to try (default 20000)
#   FUZZ_SECONDS=N     fuzz for N seconds instead, for a longer hunt by hand
set -u

root=$1
out=$2
seeds=$3

if ! ls "$seeds"/*.GM? >/dev/null 2>&1; then
    echo "no real saves in $seeds: fuzz test skipped"
    exit 77
fi
cxx=
for candidate in "${FUZZ_CXX:-}" clang++ clang++-14 clang++-15 clang++-16; do
    if [ -n "$candidate" ] && command -v "$candidate" >/dev/null 2>&1; then
        cxx=$candidate
        break
    fi
done
if [ -z "$cxx" ]; then
    echo "clang++ not found: fuzz test skipped"
    exit 77
fi

mkdir -p "$out/corpus" || exit 1
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"

printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
    >"$out/probe.cpp"
if ! "$cxx" $flags "$out/probe.cpp" -o "$out/probe" 2>"$out/probe.log"; then
    cat "$out/probe.log"
    echo "$cxx cannot link a libFuzzer program: fuzz test skipped"
    exit 77
fi

bin=$out/fuzz_map
harness=$root/tests/savefile/fuzz_WorldMap.cpp
if [ ! -x "$bin" ] || [ -n "$(find "$harness" "$root/src/savefile" -newer "$bin")" ]; then
    echo "building $bin with $cxx"
    "$cxx" $flags -I"$root/src" "$harness" "$root"/src/savefile/*.cpp -o "$bin" || exit 1
fi

# The seeds are read where they lie and never written: libFuzzer adds its finds to the first
# folder it is given, which is the build folder's.
echo "== seed corpus"
"$bin" -runs=0 -artifact_prefix="$out/" "$seeds" || exit 1

if [ -n "${FUZZ_SECONDS:-}" ]; then
    echo "== fuzzing for $FUZZ_SECONDS s"
    set -- -max_total_time="$FUZZ_SECONDS"
else
    echo "== ${FUZZ_RUNS:-20000} random inputs"
    set -- -seed=1 -runs="${FUZZ_RUNS:-20000}"
fi
"$bin" "$@" -max_len=400000 -artifact_prefix="$out/" -print_final_stats=1 \
    "$out/corpus" "$seeds" || exit 1
