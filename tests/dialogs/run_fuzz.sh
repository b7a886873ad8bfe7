#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the RTF reader's libFuzzer harness with clang and runs it: first over the seed corpus,
# then a short random run. A crash fails; exit code 77 (CTest's "skipped") when clang or its
# fuzzer runtime is missing, since the main build does not need them.
#
#   run_fuzz.sh SOURCE_ROOT OUT_DIR
#   FUZZ_RUNS=N        random inputs to try (default 20000)
#   FUZZ_SECONDS=N     fuzz for N seconds instead, for a longer hunt by hand
set -u

root=$1
out=$2
here=$root/tests/dialogs
seeds=$here/rtf_corpus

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

# A clang without the fuzzer runtime (libclang-rt-*-dev) cannot link any harness at all.
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
    >"$out/probe.cpp"
if ! "$cxx" $flags "$out/probe.cpp" -o "$out/probe" 2>"$out/probe.log"; then
    cat "$out/probe.log"
    echo "$cxx cannot link a libFuzzer program: fuzz test skipped"
    exit 77
fi

bin=$out/fuzz_rtf
harness=$here/fuzz_RtfReader.cpp
reader=$root/src/dialogs/RtfReader.cpp
if [ ! -x "$bin" ] || [ -n "$(find "$harness" "$reader" "$here/HtmlChecks.h" \
    "$root/src/dialogs/RtfReader.h" -newer "$bin")" ]; then
    echo "building $bin with $cxx"
    "$cxx" $flags -I"$root/src" -I"$root/tests" "$harness" "$reader" -o "$bin" || exit 1
fi

echo "== seed corpus"
"$bin" -runs=0 -artifact_prefix="$out/" "$seeds" || exit 1

# New inputs go to the build folder's corpus, never into the seeds; crash files land in $out.
if [ -n "${FUZZ_SECONDS:-}" ]; then
    echo "== fuzzing for $FUZZ_SECONDS s"
    set -- -max_total_time="$FUZZ_SECONDS"
else
    echo "== ${FUZZ_RUNS:-20000} random inputs"
    set -- -seed=1 -runs="${FUZZ_RUNS:-20000}"
fi
"$bin" "$@" -max_len=4096 -dict="$here/rtf.dict" -artifact_prefix="$out/" -print_final_stats=1 \
    "$out/corpus" "$seeds" || exit 1
