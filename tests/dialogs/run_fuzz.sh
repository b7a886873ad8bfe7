#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the RTF reader's libFuzzer harness with clang and runs it: first over the seed corpus,
# then a short random run. A crash fails; exit code 77 (CTest's "skipped") when clang or its
# fuzzer runtime is missing, since the main build does not need them.
#
#   run_fuzz.sh SOURCE_ROOT OUT_DIR    (FUZZ_RUNS, FUZZ_SECONDS: see tests/common/fuzz.sh)
set -u

root=$1
out=$2
here=$root/tests/dialogs
seeds=$here/rtf_corpus

. "$root/tests/common/fuzz.sh"

bin=$out/fuzz_rtf
harness=$here/fuzz_RtfReader.cpp
reader=$root/src/dialogs/RtfReader.cpp
if [ ! -x "$bin" ] || [ -n "$(find "$harness" "$reader" "$here/HtmlChecks.h" \
    "$root/src/dialogs/RtfReader.h" -newer "$bin")" ]; then
    echo "building $bin with $cxx"
    "$cxx" $flags -I"$root/src" -I"$root/tests" "$harness" "$reader" -o "$bin" || exit 1
fi

fuzz_run "$bin" "$seeds" -max_len=4096 -dict="$here/rtf.dict"
