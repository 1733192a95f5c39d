#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Steps 10 and 11 in the real creator, as an author uses them, on a work area
# whose presentation has a button that names a missing file:
# - Step 10: tick "Show Reasons List when running Tavo Setup", type three
#   reasons, preview them with "Test Tavo Setup"; leaving the page stores them;
# - Step 11: "Check Presentation" reports the broken link (its line is shown
#   in maroon); a double-click opens Step 8; with the file put in place the
#   check comes back clean (green);
# - "Test Presentation" stores Run Playlist and starts the player, whose bar
#   appears.
# Every step waits for what it causes (a window, a file, a colour on screen).
# With E2E_SHOTS set to a folder, screenshots of each stage are written there.
set -uo pipefail
creator=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pid=; player=
trap '[ -n "$player" ] && kill $player 2>/dev/null; [ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err"
show="$work/area/Projects/Show"
mkdir -p "$show/News"
printf '[Subscribers]\r\nSubscriber1=News\r\n[Presentation Options]\r\nStartWith=News\r\n' > "$show/Project.ini"
printf '[Sponsor Options]\r\nCaption Text=Harbour News\r\n[Buttons]\r\nButton1=Menu\r\nAction1=menu.pdf\r\n' > "$show/News/!Tavo.ini"
printf 'Ferries run every hour|http://www.example.com\r\n' > "$show/News/Ticker.txt"
printf '[General]\r\nCurProject=Show\r\n' > "$work/area/TavoCreator.ini"

# Moves to x, y inside window $1 and waits until the pointer is there.
point_in() { xdotool mousemove --sync $(( $(field "$1" X) + $2 )) $(( $(field "$1" Y) + $3 )); }
click_in() { point_in "$@" && xdotool click 1; }
double_click_in() { point_in "$@" && xdotool click --repeat 2 --delay 80 1; }
focused_in() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Whether the screen area x, y, w, h of window $1 holds pixels of colour $2 (a hex colour).
has_colour() {
  local pixels
  pixels=$(import -window root -crop "$4x$5+$(( $(field "$1" X) + $2 ))+$(( $(field "$1" Y) + $3 ))" +repage -depth 8 \
    txt:- 2>/dev/null) || return 1
  grep -qi "$6" <<<"$pixels"
}

# The creator notes "ready" in its start-up trace once the bar is painted and
# the presentation open: clicks before that could be lost.
TAVO_STARTUP_TRACE="$work/trace" "$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 grep -q ready "$work/trace" || fail "the creator did not get ready"
wait_for 30 window_titled $pid "Creator - Show" || fail "no creator bar"
read_screen_size
wait_for 20 window_sized $pid "Creator - Show" "$screen_width" || fail "the bar is not docked"
bar=$(window_sized $pid "Creator - Show" "$screen_width")

# The bar's "Step 10" button opens the wizard there (clicked once: a second
# click would open the page afresh under the typing).
click_in "$bar" $(( 72 + 9 * 63 + 31 )) 39
wait_for 20 window_sized $pid "Creator - Show" 754 || fail "Step 10 did not open the wizard"
wizard=$(window_sized $pid "Creator - Show" 754)
# The page's content starts 192 pixels below the wizard's top (step bar and page head).
content=192

# Step 10: once the page shows its greyed-out grid, tick the box; type three
# reasons (typed again when keys got lost on the way).
grid_white() { has_colour "$wizard" 40 $(( content + 60 )) 200 10 "#FFFFFF"; }
wait_for 15 has_colour "$wizard" 40 $(( content + 60 )) 200 10 "#EFEFEF" || fail "Step 10 shows no greyed-out grid"
click_in "$wizard" 30 $(( content + 16 ))
wait_for 10 grid_white || fail "the reasons grid stayed greyed out"
reasons=("Weekly harbour news" "Ferry times" "Tide tables")
stored_reasons() {
  local expected i=1
  expected=$(for r in "${reasons[@]}"; do printf '%s=%s\n' $i "$r"; i=$((i + 1)); done)
  [ "$(sed -n '/^\[Download Item List\]/,/^\[/p' "$show/Project.ini" | tr -d '\r' | grep '=')" = "$expected" ]
}
for attempt in 1 2 3; do
  # A click on the current cell would open its editor a moment later, in the
  # middle of the typing: click row 5 (never current here) and go up to row 1.
  click_in "$wizard" 150 $(( content + 30 + 27 + 4 * 17 ))
  wait_for 10 focused_in "$wizard" || xdotool windowfocus --sync "$wizard"
  xdotool key --clearmodifiers Up Up Up Up
  for r in "${reasons[@]}"; do
    xdotool type --delay 30 "$r"
    xdotool key --clearmodifiers Down
  done
  shot step10
  # "Test Tavo Setup" previews the setup page with the rows as typed.
  click_in "$wizard" 75 $(( content + 161 ))
  wait_for 15 window_titled $pid "Tavo Setup" || fail "Test Tavo Setup showed nothing"
  preview=$(window_titled $pid "Tavo Setup")
  # The preview's title in navy once it is painted.
  wait_for 10 has_colour "$preview" 16 12 200 28 "#000080" || fail "the preview shows no title"
  shot tavo-setup-preview
  press_enter "$preview"
  wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Tavo Setup$' >/dev/null" || fail "the preview did not close"
  click_step $pid "$wizard" 11
  wait_for 10 grep -q '^ShowReasonsList=1' "$show/Project.ini" || fail "leaving Step 10 did not store ShowReasonsList"
  stored_reasons && break
  echo "note: keys were lost while typing (attempt $attempt), typing again"
  click_step $pid "$wizard" 10
  wait_for 10 grid_white || fail "Step 10 did not come back"
done
stored_reasons || fail "the reasons were not stored: $(cat "$show/Project.ini")"
echo "ok: Step 10 stored three reasons and previewed them"

# Step 11: the check names the missing file (maroon), then nothing (green) once it is there.
# Step 11 has no content-provider selector: its instructions take one more line, its content starts lower.
content=$(( content + 16 ))
check_result_has() { has_colour "$wizard" 306 $(( content + 86 )) 300 20 "$1"; }
click_in "$wizard" 95 $(( content + 95 ))
wait_for 15 check_result_has "#800000" || { shot check-failed; fail "the check did not report the broken link"; }
shot step11-check
echo "ok: the check reports the broken link"
# A double-click on its line opens Step 8: that step's button is the one down
# (its face the darker grey of a pressed button).
step_button_down() {
  local width=$(( (754 + 2 + 44) / 12 ))
  has_colour "$wizard" $(( -1 + $1 * (width - 4) + 8 )) 4 $(( width - 16 )) 44 "#DBDBDB"
}
double_click_in "$wizard" 300 $(( content + 112 + 30 ))
wait_for 10 step_button_down 8 || { shot step8-failed; fail "the double-click did not open Step 8"; }
shot step8-from-check
cp "$show/News/Ticker.txt" "$show/News/menu.pdf"
click_step $pid "$wizard" 11
click_in "$wizard" 95 $(( content + 95 ))
wait_for 15 check_result_has "#008000" || { shot check-failed; fail "the check still reports a problem"; }
shot step11-clean
echo "ok: the mended presentation checks clean"

# Test Presentation: Run Playlist stored, the player started on the presentation.
click_in "$wizard" 95 $(( content + 59 ))
wait_for 10 grep -q '^RunPlayList=1' "$show/Project.ini" || fail "Test Presentation did not store Run Playlist"
wait_for 20 find_player "$work/area" || fail "the player was not started"
player=$(find_player "$work/area" | head -1)
wait_for 30 window_titled $player TavoPlayer || { shot player-failed; fail "the player's bar did not appear"; }
wait_for 10 bash -c "[ \"\$(xdotool getwindowgeometry --shell $(window_titled $player TavoPlayer) | sed -n 's/^WIDTH=//p')\" = $screen_width ]" ||
  fail "the player's bar is not as wide as the screen"
settle $player   # the bar paints its ticker after it is mapped
shot player
tr '\0' '\n' < /proc/$player/cmdline | grep -qx "Path=$show/" || fail "the player was not given Path=$show/"
echo "ok: Test Presentation started the player on the presentation"
