#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whether the real saves that some tests read are there. When they are missing, those tests
# skip their rows; this says so once, plainly, and under CI=true fails the run instead, since
# a CI run must not pass on fixtures alone.
#
#   check_real_saves.sh FOLDER
set -euo pipefail
folder=${1:?usage: check_real_saves.sh FOLDER}
shopt -s nullglob nocaseglob
saves=("$folder"/*.gm? "$folder"/*.gx?)
if ((${#saves[@]})); then
  echo "${#saves[@]} real saves in $folder"
  exit 0
fi
if [ "${CI:-}" = true ]; then
  echo "No real saves in $folder, and CI=true needs them: configure with" \
       "-DVALMORA_REAL_SAVES_DIR=FOLDER." >&2
  exit 1
fi
echo "No real saves in $folder: the tests that read them skip those rows" \
     "(-DVALMORA_REAL_SAVES_DIR=FOLDER names another folder)."
exit 77
