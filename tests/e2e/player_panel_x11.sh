#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The bar as a panel under a window manager that follows the freedesktop
# conventions (openbox), in a virtual display:
# - it is a dock window at the top that reserves its 50 pixels
#   (_NET_WM_STRUT_PARTIAL read back with xprop), and a maximised window ends
#   below it; the bar stays above that window when it is active;
# - moved to the bottom it reserves the bottom strip instead;
# - a new primary monitor of another size (xrandr --setmonitor) is followed
#   within a second: the bar takes its width and stays at its edge;
# - with "Keep other windows clear of the bar" off it is a normal window that
#   reserves nothing, and the maximised window reaches the top of the screen;
# - the log in $XDG_STATE_HOME/tavo/ holds the bar's placement with --verbose.
set -uo pipefail
player=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
use_private_settings player
export XDG_STATE_HOME="$work/state"
start_on_channel "Town News"
universal="$TAVO_SETTINGS_DIR/user/Software/Corvenna/TavoPlayer/Universal Options/.values"
read_screen_size

# openbox, told to maximise every normal window it maps.
mkdir -p "$work/openbox"
cat > "$work/openbox/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="Xmessage" type="normal"><maximized>yes</maximized></application>
  </applications>
</openbox_config>
XML
openbox --sm-disable --config-file "$work/openbox/rc.xml" 2>"$work/openbox.err" &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 wm_running || fail "openbox did not start"

field_is() { [ "$(field "$1" "$2")" = "$3" ]; }
prop() { xprop -id "$1" "$2" 2>/dev/null | sed 's/^[^=]*= *//'; }
strut() { prop "$1" _NET_WM_STRUT_PARTIAL; }
strut_is() { [ "$(strut "$1")" = "$2" ]; }
# The top of a window's frame, as the window manager placed it.
frame_top() {
  local y top
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  top=$(prop "$1" _NET_FRAME_EXTENTS | cut -d, -f3 | tr -d ' ')
  echo $(( y - ${top:-0} ))
}
frame_top_at_least() { [ "$(frame_top "$1")" -ge "$2" ]; }
frame_top_is() { [ "$(frame_top "$1")" = "$2" ]; }
above_in_stack() {  # $1 lies above $2 in the window manager's stacking order
  local list a b i=0
  list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# *//; s/,//g')
  for w in $list; do
    i=$((i + 1))
    [ $((w)) = $(($1)) ] && a=$i
    [ $((w)) = $(($2)) ] && b=$i
  done
  [ -n "${a:-}" ] && [ -n "${b:-}" ] && [ "$a" -gt "$b" ]
}
start_player() {
  "$player" --verbose "Path=$demo" 2>"$work/player.err" &
  pid=$!
  pids+=($pid)
  wait_for 20 window_titled $pid TavoPlayer || fail "no window titled TavoPlayer appeared"
  bar=$(window_titled $pid TavoPlayer)
}
xmessage_window() { xdotool search --onlyvisible --classname maximised 2>/dev/null | head -1; }
xmessage_shown() { [ -n "$(xmessage_window)" ]; }
start_maximised() {
  xmessage -name maximised "a maximised window" &
  other=$!
  pids+=($other)
  wait_for 20 xmessage_shown || fail "the other window did not appear"
  win=$(xmessage_window)
}

# 1. A dock at the top that reserves its strip.
start_player
wait_for 10 field_is "$bar" Y 0 || fail "the bar is at y $(field "$bar" Y), not at the top"
prop "$bar" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DOCK' || fail "the bar is no dock: $(prop "$bar" _NET_WM_WINDOW_TYPE)"
wait_for 10 strut_is "$bar" "0, 0, 50, 0, 0, 0, 0, 0, 0, $((screen_width - 1)), 0, 0" ||
  fail "the bar reserves $(strut "$bar")"
start_maximised
wait_for 10 frame_top_is "$win" 50 || fail "the maximised window begins at $(frame_top "$win"), under the bar"
xdotool windowactivate "$win" 2>/dev/null
wait_for 10 above_in_stack "$bar" "$win" || fail "the bar is not above the active window"
shot panel-top
echo "ok: a dock at the top reserving 50 pixels; the maximised window begins at $(frame_top "$win") (its frame's top)"

# 2. At the bottom it reserves the bottom strip.
xdotool mousemove --sync $(( screen_width - 22 - 18 - 4 - 21 - 2 - 34 + 17 )) 10 click 1
wait_for 10 field_is "$bar" Y $(( screen_height - 50 )) || fail "the bar did not move to the bottom"
wait_for 10 strut_is "$bar" "0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, $((screen_width - 1))" ||
  fail "at the bottom the bar reserves $(strut "$bar")"
echo "ok: at the bottom it reserves the bottom 50 pixels"
xdotool mousemove --sync $(( screen_width - 22 - 18 - 4 - 21 - 2 - 34 + 17 )) $(( screen_height - 50 + 2 + 9 )) click 1
wait_for 10 field_is "$bar" Y 0 || fail "the bar did not move back to the top"

# 3. A new primary monitor, smaller than the screen: the bar follows.
xrandr --setmonitor '*tavo' 1280/339x720/190+0+0 none 2>"$work/xrandr.err" || fail "xrandr: $(cat "$work/xrandr.err")"
wait_for 3 field_is "$bar" WIDTH 1280 || fail "the bar is $(field "$bar" WIDTH) wide after the monitor change, not 1280"
wait_for 3 field_is "$bar" Y 0 || fail "the bar left its edge after the monitor change"
wait_for 3 strut_is "$bar" "0, 0, 50, 0, 0, 0, 0, 0, 0, 1279, 0, 0" || fail "after the change the bar reserves $(strut "$bar")"
shot panel-monitor
xrandr --delmonitor tavo 2>/dev/null
wait_for 3 field_is "$bar" WIDTH "$screen_width" || fail "the bar did not take the whole screen back"
echo "ok: the bar follows a new primary monitor and its removal"
grep -q 'tavo.screen' "$XDG_STATE_HOME/tavo/TavoPlayer.log" || fail "the log holds no placement lines"
kill $pid $other 2>/dev/null; wait $pid $other 2>/dev/null

# 4. Floating: a normal window that reserves nothing.
grep -q '^dword:Keep Windows Clear=1$' "$universal" || fail "the preference was not stored with its default"
sed -i 's/^dword:Keep Windows Clear=1$/dword:Keep Windows Clear=0/' "$universal"
start_player
wait_for 10 field_is "$bar" Y 0 || fail "the floating bar is not at the top"
prop "$bar" _NET_WM_WINDOW_TYPE | grep -q DOCK && fail "the floating bar is still a dock"
[ -z "$(xprop -id "$bar" _NET_WM_STRUT_PARTIAL | grep '=')" ] || fail "the floating bar reserves $(strut "$bar")"
start_maximised
wait_for 10 frame_top_is "$win" 0 || fail "with a floating bar the maximised window begins at $(frame_top "$win")"
wait_for 10 above_in_stack "$bar" "$win" || fail "the floating bar is not above the maximised window"
shot panel-floating
echo "ok: floating, it reserves nothing and stays above"
