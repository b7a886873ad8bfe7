# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the editor on a display of their own. private_display WORK NAME
# starts Xvfb (1024x768x24) on a display number it picks itself, exports DISPLAY and
# QT_QPA_PLATFORM=xcb, and at the script's exit stops it and removes WORK, the script's own
# temporary folder; NAME is the script's name for its message when Xvfb does not start.
private_display_pid=
private_display_work=

private_display_stop() {
  if [ -n "$private_display_pid" ]; then
    kill "$private_display_pid" 2>/dev/null || true
    wait "$private_display_pid" 2>/dev/null || true
  fi
  if [ -n "$private_display_work" ]; then rm -rf "$private_display_work"; fi
}

private_display() {
  private_display_work=$1
  trap private_display_stop EXIT
  mkfifo "$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/display" >/dev/null 2>&1 &
  private_display_pid=$!
  local number
  if ! read -r -t 10 number <"$1/display"; then
    echo "$2: Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
}
