#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source of the project differs from what clang-format makes of it with the
# project's .clang-format; prints the files. `check_format.sh ROOT --fix` formats them instead.
set -euo pipefail
root=${1:?usage: check_format.sh ROOT [--fix]}
cd "$root"
# The sources are laid out by clang-format 14 (Debian 12's); another major version lays some
# of them out otherwise, so there the check is skipped (exit 77), saying why.
laid_out_by=14
version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "${2:-}" != --fix ] && [ "$version" != "$laid_out_by" ]; then
  echo "skipped: the sources are laid out by clang-format $laid_out_by, this is clang-format ${version:-of an unknown version}"
  exit 77
fi
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                     'bench/*.cpp' 'bench/*.h' 'tools/*.cpp')
[ "${#files[@]}" -gt 0 ] || { echo "no sources found under $root" >&2; exit 1; }
if [ "${2:-}" = --fix ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
status=0
for file in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (run tests/format/check_format.sh . --fix)"
    status=1
  fi
done
exit $status
