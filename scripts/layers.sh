#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the folders' dependencies from the includes in src/ and fails when one points up or
# sideways. The layers, lowest first: savefile < cli, controls < sound < spells, dialogs < kingdom < app.
#
#   ./scripts/layers.sh     prints "from -> to" for every folder one includes from
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A rank=([savefile]=0 [cli]=1 [controls]=1 [sound]=2 [spells]=3 [dialogs]=3 [kingdom]=4 [app]=5)

status=0
for from in savefile cli controls sound spells dialogs kingdom app; do
  targets=$(grep -ho '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$root/src/$from"/* |
            sed 's/.*"\(.*\)"/\1/' | sed -n 's#^\(\.\./\)*\([a-z]*\)/.*#\2#p' | sort -u)
  for to in $targets; do
    [ "$to" = "$from" ] && continue
    echo "$from -> $to"
    if [ -z "${rank[$to]:-}" ] || [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      echo "layers.sh: src/$from includes from src/$to, which is not below it" >&2
      status=1
    fi
  done
done
exit $status
