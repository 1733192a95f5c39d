#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The player on a Wayland session (weston, headless, with XWayland; Qt's
# Wayland plugin installed):
# - unless the user chose a platform, it runs on XWayland, as a dock window
#   that asks for its place at the top edge and reserves its strip (where it
#   lands is weston's choice: its window manager places X11 windows itself);
# - with QT_QPA_PLATFORM=wayland it runs on Wayland, as the user asked;
# - on a session without XWayland it runs on Wayland and says once why the
#   bar cannot dock.
set -uo pipefail
player=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
use_private_settings player
export XDG_STATE_HOME="$work/state" TAVO_ECHO_MESSAGES=1
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
log="$XDG_STATE_HOME/tavo/TavoPlayer.log"

socket="tavo-wayland-$$"
weston --backend=headless-backend.so --xwayland --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 20 grep -q 'xserver listening on display' "$work/weston.log" || fail "weston did not start: $(tail -5 "$work/weston.log")"
wait_for 20 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston's socket did not appear"
xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -1)
export WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland

in_log() { grep -q "$1" "$log" 2>/dev/null; }
# The bar's X11 window: of the windows named TavoPlayer, the one with a window type.
x_bar() {
  local w
  for w in $(DISPLAY=$xdisplay xdotool search --name '^TavoPlayer$' 2>/dev/null); do
    DISPLAY=$xdisplay xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q ' = ' && { echo "$w"; return 0; }
  done
  return 1
}
run() {  # run <label> [env...]: starts the player with the given environment
  local label=$1; shift
  mkdir -p "$(dirname "$log")" && : > "$log"
  env "$@" "$player" --verbose "Path=$demo" 2>"$work/$label.err" &
  pid=$!
  pids+=($pid)
  E2E_LOGS="$work/$label.err $log $work/weston.log"
}
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; }

# 1. The usual Wayland session: XWayland.
run xwayland DISPLAY="$xdisplay"
wait_for 30 in_log 'window system: "xcb"' || fail "the player did not choose XWayland"
wait_for 20 x_bar || fail "no X11 window titled TavoPlayer on XWayland"
bar=$(x_bar)
hints=$(DISPLAY=$xdisplay xprop -id "$bar" WM_NORMAL_HINTS _NET_WM_WINDOW_TYPE _NET_WM_STATE)
echo "$hints" | grep -q 'specified location: 0, 0' || fail "the bar does not ask for the top edge: $hints"
echo "$hints" | grep -q '_NET_WM_WINDOW_TYPE_DOCK' || fail "the bar is no dock on XWayland: $hints"
reserved() { DISPLAY=$xdisplay xprop -id "$bar" _NET_WM_STRUT_PARTIAL | grep -q '= 0, 0, 50, 0'; }
wait_for 10 reserved || fail "the bar reserves no strip on XWayland"
echo "ok: on a Wayland session the bar runs on XWayland, docked at the top edge"
stop

# 2. The user's choice wins.
run chosen DISPLAY="$xdisplay" QT_QPA_PLATFORM=wayland
wait_for 30 in_log 'window system: "wayland"' || fail "QT_QPA_PLATFORM=wayland was not followed"
echo "ok: QT_QPA_PLATFORM=wayland runs on Wayland"
stop

# 3. No XWayland: native Wayland, and the user is told once.
run native
wait_for 30 in_log 'window system: "wayland"' || fail "without XWayland the player did not run on Wayland"
wait_for 20 grep -q 'without XWayland' "$work/native.err" || fail "the user was not told why the bar cannot dock"
wait_for 10 grep -rq 'Wayland Notice Shown' "$TAVO_SETTINGS_DIR/user" || fail "the notice was not remembered"
echo "ok: without XWayland it runs on Wayland and says why once"
stop
