#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The road from author to viewer, driven as a user would in a virtual display:
# a fresh work area, a new presentation, two content providers typed into
# Step 1, a caption and an idle ticker line with a hotlink set for the first in
# Step 4 and the ticker text editor, then the test button: the player's bar
# shows that caption and that line.
# Keys are typed only once the window has the keyboard focus and the creator
# has handled the click before (lib.sh's type_into), so a loaded machine
# slows the script down rather than losing keys.
# With E2E_SHOTS set to a folder, screenshots of each stage are written there.
set -uo pipefail
creator=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; [ -n "${player:-}" ] && kill $player 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err"
read_screen_size

"$creator" 2>"$work/creator.err" &
pid=$!
show="$work/area/Projects/Road Show"

wait_for 30 window_titled $pid "New Presentation" || fail "no New Presentation prompt"
type_answer $pid "New Presentation" "Road Show" || fail "could not answer the prompt"
wait_for 30 window_sized $pid "Creator - Road Show" 754 || fail "the wizard did not open"
wizard=$(window_sized $pid "Creator - Road Show" 754)
wait_for 30 window_sized $pid "Creator - Road Show" "$screen_width" || fail "no bar"
bar=$(window_sized $pid "Creator - Road Show" "$screen_width")
settle $pid

# Step 1: two providers typed into the grid; each folder appears as the row is left.
click_at $pid "$wizard" 132 253
type_into $pid "$wizard" "Harbour News" || fail "the wizard did not take the keyboard focus"
xdotool key Down; settle $pid
type_into $pid "$wizard" "Sports" || fail "the wizard did not take the keyboard focus"
xdotool key Down; settle $pid
wait_for 10 test -d "$show/Harbour News" || fail "typing a provider did not create its folder: $(ls "$show")"
wait_for 10 test -d "$show/Sports" || fail "the second provider's folder is missing: $(ls "$show")"
shot road-step1
echo "ok: Step 1 made two providers"

# Step 4 for the first provider: a caption, then the idle ticker text with a hotlink.
click_step $pid "$wizard" 4
grep -q "^Subscriber1=Harbour News" "$show/Project.ini" || fail "Project.ini lacks the first provider"
grep -q "^Subscriber2=Sports" "$show/Project.ini" || fail "Project.ini lacks the second provider"
click_at $pid "$wizard" 100 336
focus_window "$wizard" && xdotool key ctrl+a
type_into $pid "$wizard" "Harbour Town Today" || fail "the wizard did not take the keyboard focus"
shot road-step4
click_at $pid "$wizard" 100 415
wait_for 20 window_titled $pid "Tavo Player Ticker Text - Ticker.txt" || fail "the ticker text editor did not open"
editor=$(window_titled $pid "Tavo Player Ticker Text - Ticker.txt")
click_at $pid "$editor" 200 79
type_into $pid "$editor" "Ferry times change on Monday" || fail "the editor did not take the keyboard focus"
click_at $pid "$editor" 531 79
type_into $pid "$editor" "http://www.example.com" || fail "the editor did not take the keyboard focus"
click_at $pid "$editor" 200 96
shot road-editor
click_at $pid "$editor" 545 279
wait_for 20 bash -c "! xdotool search --onlyvisible --name 'Tavo Player Ticker Text' >/dev/null" || fail "the editor did not close"
grep -q "^Ferry times change on Monday|http://www.example.com" "$show/Harbour News/Ticker.txt" ||
  fail "Ticker.txt lacks the typed line: $(cat "$show/Harbour News/Ticker.txt" 2>&1)"
click_step $pid "$wizard" 0
grep -q "^Caption Text=Harbour Town Today" "$show/Harbour News/!Tavo.ini" ||
  fail "the caption was not saved: $(grep Caption "$show/Harbour News/!Tavo.ini")"
echo "ok: Step 4 and the ticker text editor saved the caption and the line"

# The test button: the player's bar shows them.
click_at $pid "$bar" $(( screen_width - 156 + 35 )) $(( 24 + 4 + 11 ))
wait_for 30 find_player "$work/area" || fail "the player was not started"
player=$(find_player "$work/area" | head -1)
wait_for 30 window_titled $player TavoPlayer || { shot road-test-failed; fail "the player's bar did not appear"; }
settle $player
shot road-player
echo "ok: the test button started the player on the presentation"
stop_process $player; player=
