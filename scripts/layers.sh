#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the folders' dependencies from the includes in src/ and fails when one points up or
# sideways, by whatever path it names its header. The layers come from cmake/layers.txt, the
# list the build checks every include against with the same script (cmake/CheckLayers.cmake).
#
#   ./scripts/layers.sh     prints "from -> to" for every folder one includes from
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec cmake -DSOURCE_DIR="$root" -DPRINT=ON -P "$root/cmake/CheckLayers.cmake"
