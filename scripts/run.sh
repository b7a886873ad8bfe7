#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the editor and starts it in build/run, the start folder that holds its own files.
# Only the programs, and only what building and running them needs: the tests' toolchain and
# targets are left to scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" --programs
cd "${VALMORA_BUILD_DIR:-$root/build}/run"
exec ./valmora
