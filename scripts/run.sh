#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the editor and starts it in build/run, the start folder that holds its own files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "${VALMORA_BUILD_DIR:-$root/build}/run"
exec ./valmora
