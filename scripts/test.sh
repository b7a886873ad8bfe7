#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DVALMORA_WERROR=ON
ctest --test-dir "${VALMORA_BUILD_DIR:-$root/build}" --output-on-failure -j"$(nproc)"
