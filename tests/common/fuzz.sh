# SPDX-License-Identifier: MIT
# What every libFuzzer test script does, sourced by it (with $out set, its build folder):
# finds clang and checks it can link a fuzzer, else exits 77 (CTest's "skipped", as the main
# build does not need clang); sets $cxx and $flags for the script to build its harness with;
# and gives fuzz_run, which runs a harness over its seeds, then a random run.
#   FUZZ_RUNS=N        random inputs to try (default 20000)
#   FUZZ_SECONDS=N     fuzz for N seconds instead, for a longer hunt by hand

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

#   fuzz_run BINARY SEEDS [LIBFUZZER OPTIONS...]
# The seeds are read where they lie and never written: libFuzzer adds its finds to the first
# folder it is given, the build folder's corpus; crash files land in $out.
fuzz_run() {
    bin=$1
    seeds=$2
    shift 2
    echo "== seed corpus"
    "$bin" -runs=0 -artifact_prefix="$out/" "$seeds" || exit 1
    if [ -n "${FUZZ_SECONDS:-}" ]; then
        echo "== fuzzing for $FUZZ_SECONDS s"
        "$bin" -max_total_time="$FUZZ_SECONDS" "$@" -artifact_prefix="$out/" \
            -print_final_stats=1 "$out/corpus" "$seeds" || exit 1
    else
        echo "== ${FUZZ_RUNS:-20000} random inputs"
        "$bin" -seed=1 -runs="${FUZZ_RUNS:-20000}" "$@" -artifact_prefix="$out/" \
            -print_final_stats=1 "$out/corpus" "$seeds" || exit 1
    fi
}
