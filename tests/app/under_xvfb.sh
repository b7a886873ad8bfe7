#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one test program on the xcb platform in an Xvfb display of its own: Xvfb picks a free
# display number and tells it through a file, so runs side by side never clash.
set -euo pipefail
number_file=$(mktemp)
trap 'kill "$server" 2>/dev/null || true; rm -f "$number_file"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  sleep 0.05
done
[ -s "$number_file" ] || { echo "under_xvfb.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$number_file")" QT_QPA_PLATFORM=xcb "$@"
