#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layer check on small trees of its own: an include that points up or sideways fails it by
# any path, one that points down passes. Usage: check_layers.sh CHECKOUT
set -euo pipefail
checkout=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/cmake" "$tree/src"
cp "$checkout/cmake/layers.txt" "$checkout/cmake/Layers.cmake" "$tree/cmake/"
for folder in savefile controls sound spells kingdom; do
  mkdir -p "$tree/src/$folder"
  echo "// $folder" > "$tree/src/$folder/Header.h"
done

failed=0
# check EXPECTED INCLUDE: a file of src/spells holding `#include INCLUDE`.
check() {
  local expected=$1 include=$2 got=pass
  printf '#include %s\n' "$include" > "$tree/src/spells/Probe.cpp"
  cmake -DSOURCE_DIR="$tree" -P "$checkout/cmake/CheckLayers.cmake" >/dev/null 2>&1 || got=fail
  if [ "$got" = "$expected" ]; then
    echo "ok   $include: $got"
  else
    echo "FAIL $include: expected $expected, got $got"
    failed=1
  fi
}
check fail '"../kingdom/Header.h"'
check fail '"kingdom/Header.h"'
check fail '<kingdom/Header.h>'
check fail '"spells/../kingdom/Header.h"'
check fail '"./../kingdom/Header.h"'
check fail '"sound/Header.h"'
check fail '"../sound/Header.h"'
check pass '"controls/Header.h"'
check pass '"../savefile/Header.h"'
check pass '"Header.h"'
check pass '<QWidget>'
exit $failed
