#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion as bash runs it: sourced, then asked about command lines as readline
# would ask (COMP_LINE up to the cursor), each answer compared with what it must offer.
#
#   check_completion.sh COMPLETION VALMORA
set -uo pipefail
completion=${1:?usage: check_completion.sh COMPLETION VALMORA}
valmora=${2:?usage: check_completion.sh COMPLETION VALMORA}
completion=$(realpath "$completion") valmora=$(realpath "$valmora")
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
# shellcheck source=/dev/null
source "$completion" || { echo "FAIL: $completion does not source"; exit 1; }
[ "$(complete -p valmora 2>/dev/null)" = "complete -F _valmora valmora" ] ||
  { echo "FAIL: no completion for valmora"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && mkdir Games && touch A.GM1 b.gx2 c.GXC notes.txt d.GM7

failed=0
# offers LINE WORD...: the completion of LINE is exactly these words, in any order.
offers() {
  local line=$1
  shift
  COMP_LINE=$line COMP_POINT=${#line} COMPREPLY=()
  _valmora
  local got want
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort -u)
  want=$(printf '%s\n' "$@" | sort -u)
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$line' offers [${got//$'\n'/ }], not [${want//$'\n'/ }]"
    failed=1
  fi
}
# includes LINE WORD...: the completion of LINE offers at least these words.
includes() {
  local line=$1 word
  shift
  COMP_LINE=$line COMP_POINT=${#line} COMPREPLY=()
  _valmora
  for word in "$@"; do
    if ! printf '%s\n' "${COMPREPLY[@]}" | grep -qxF -- "$word"; then
      echo "FAIL: '$line' does not offer '$word' (offers ${COMPREPLY[*]})"
      failed=1
    fi
  done
}

offers 'valmora --pr' --print
offers 'valmora --res' --restore
offers 'valmora ' A.GM1 b.gx2 c.GXC Games
offers 'valmora --diff A.GM1 b' b.gx2
offers 'valmora --set A.GM1 --hero 3 att' attack=
offers 'valmora --set A.GM1 --hero 3 skill.lo' skill.logistics=
offers 'valmora --set A.GM1 --hero 3 formation=g' grouped
offers 'valmora --set A.GM1 --hero=3 artifact' artifact+= artifact-=
offers 'valmora --set A.GM1 --hero 3 attack=4' # a number: nothing to offer
offers 'valmora --set A.GM1 --player b' blue
offers 'valmora --set A.GM1 --player blue go' gold=
offers 'valmora --set A.GM1 --town 4 tier.3=up' upgrade upgrade2
offers 'valmora --set A.GM1 --town 4 building+=thi' thievesGuild
offers 'valmora --set A.GM1 --town 4 gar' garrison.1= garrison.2= garrison.3= garrison.4= garrison.5=
# The save comes before the fields.
offers 'valmora --set --hero 3 A' A.GM1
includes 'valmora --set A.GM1 --player ' 0 5 blue purple
includes 'valmora --set A.GM1 --hero ' 0 53

# Every option the help names.
mapfile -t options < <("$valmora" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
((${#options[@]} >= 10)) || { echo "FAIL: no options read from --help"; failed=1; }
includes 'valmora -' "${options[@]}"

# Every field offered is one the command takes: it gets as far as opening the save.
for kind in hero player town; do
  COMP_LINE="valmora --set A.GM1 --$kind 0 " COMP_POINT=${#COMP_LINE} COMPREPLY=()
  _valmora
  fields=("${COMPREPLY[@]}")
  ((${#fields[@]} >= 5)) || { echo "FAIL: only ${#fields[@]} $kind fields offered"; failed=1; }
  for field in "${fields[@]}"; do
    error=$("$valmora" --set "$folder/missing/x.GM1" --"$kind" 0 "${field}0" 2>&1 >/dev/null)
    case $error in *"no $kind field"* | *"no resource"* | *"is not FIELD=VALUE"* | *"is not written"*)
      echo "FAIL: $kind field $field offered, but: $error"
      failed=1 ;;
    esac
  done
done

[ $failed -eq 0 ] && echo "the completion offers what it should"
exit $failed
