#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The format check under a clang-format of another major version than the sources follow: it
# skips with a message instead of failing every file that version lays out otherwise, and
# --fix refuses rather than reformat the tree. A stand-in clang-format that names another
# version and takes every file plays that version.
#
#   check_version.sh ROOT
set -euo pipefail
root=${1:?usage: check_version.sh ROOT}
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/clang-format" <<'SCRIPT'
#!/bin/sh
[ "$1" = --version ] && { echo "Debian clang-format version 99.1.0"; exit 0; }
echo "$*" >>"$(dirname "$0")/called"
SCRIPT
chmod +x "$fake/clang-format"
fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
out=$(PATH=$fake:$PATH "$root/tests/format/check_format.sh" "$root" 2>&1) || status=$?
[ "$status" -eq 77 ] || fail "the check exited $status under another version, not 77: $out"
[[ $out == *"format check skipped"* ]] || fail "no message says the check is skipped: $out"

status=0
out=$(PATH=$fake:$PATH "$root/tests/format/check_format.sh" "$root" --fix 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "--fix exited $status under another version, not 1: $out"
[ ! -e "$fake/called" ] || fail "a file was handed to clang-format: $(head -1 "$fake/called")"
echo "skipped under clang-format 99, and --fix refused"
