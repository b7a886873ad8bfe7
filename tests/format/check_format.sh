#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source of the project differs from what clang-format makes of it with the
# project's .clang-format; prints the files. `check_format.sh ROOT --fix` formats them instead.
# Each major version of clang-format lays some lines out otherwise, so the sources follow one:
# with another the check is skipped (exit code 77, CTest's "skipped") and --fix refuses.
set -euo pipefail
root=${1:?usage: check_format.sh ROOT [--fix]}
major=14 # Debian 12's
cd "$root"
version=$(clang-format --version)
if [[ ! $version =~ version\ ([0-9]+)\. ]] || [ "${BASH_REMATCH[1]}" != "$major" ]; then
  if [ "${2:-}" = --fix ]; then
    echo "the sources follow clang-format $major; this is $version: nothing formatted" >&2
    exit 1
  fi
  echo "the sources follow clang-format $major; this is $version: format check skipped"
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
