#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Steps 8 and 9 in the real creator, then the player, as a user would:
# - Step 8 from the bar: a button typed and linked to a library slideshow
#   through the "Slideshows," label (the set is copied into the channel), a
#   second button typed with a web address;
# - Step 9: two engines of the library (made on first use) added by
#   double-click, the second dragged by its row number above the first;
# - Close saves both; the test button starts the player, whose bar shows the
#   two buttons and whose search offers the two engines.
# Windows are waited for, not slept on; typed text is checked in the saved file.
# With E2E_SHOTS set to a folder, screenshots of both pages and of the player's
# bar and search menu are written there.
set -uo pipefail
creator=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; [ -n "${player:-}" ] && kill $player 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" TAVO_ECHO_MESSAGES=1 XDG_RUNTIME_DIR="$work/run"
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err $work/player.err"
read_screen_size
focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Clicks at x, y inside window $1 once it has the focus.
click_in() {
  xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
  wait_for 10 focused_is "$1" || true
  xdotool mousemove --sync $(( $(field "$1" X) + $2 )) $(( $(field "$1" Y) + $3 )) click --repeat "${4:-1}" --delay 80 1
}
# Types into the focused cell and ends the edit with Return.
type_cell() { xdotool type --delay 60 "$1"; xdotool key --clearmodifiers Return; }

# A presentation with one channel, and a slideshow in the creator's library.
show="$work/area/Projects/Show"
lib="$work/area/Custom/Slideshow/Harbour"
mkdir -p "$show/News" "$lib"
printf '[Subscribers]\r\nSubscriber1=News\r\nStartWith=News\r\nSound=On\r\n' > "$show/Project.ini"
printf '[Sponsor Options]\r\nCaption Text=Harbour News\r\n' > "$show/News/!Tavo.ini"
printf 'Boats leave at nine|http://www.example.com\r\n' > "$show/News/Ticker.txt"
ini='[Slideshow Options]\r\nCycle Interval=00:05\r\n[Images]\r\n'
for i in 1 2 3; do
  convert -size 320x240 "gradient:hsl($((i*70)),80%,60%)-navy" "$lib/pic$i.jpg"
  ini+="Image$i=pic$i.jpg|Harbour view $i\r\n"
done
printf "$ini" > "$lib/Slideshow.ini"
printf '[General]\r\nCurProject=Show\r\n' > "$work/area/TavoCreator.ini"

"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 window_sized $pid "Creator - Show" "$screen_width" || fail "no creator bar"
bar=$(window_sized $pid "Creator - Show" "$screen_width")

# Step 8 from the bar.
click_in "$bar" $(( 72 + 7 * 63 + 31 )) 38
wait_for 20 window_sized $pid "Creator - Show" 754 || fail "Step 8 did not open the wizard"
wizard=$(window_sized $pid "Creator - Show" 754)
wait_for 10 focused_is "$wizard" || true
# Client coordinates of the page: content panel at 54 + 138; the grid 10, 4 in
# it, a title row and rows of 17 pixels, columns 25, 160 and 165 wide.
row_y() { echo $(( 54 + 138 + 4 + 1 + 17 * $1 + 8 )); }
name_x=$(( 10 + 1 + 25 + 80 )); action_x=$(( 10 + 1 + 25 + 160 + 60 ))
# Each cell is clicked while another is current (so that the click only
# selects it), opened with F2, typed and left with Return. Row 1's name is current when the page opens.
edit_cell() { click_in "$wizard" "$1" "$(row_y "$2")"; xdotool key --clearmodifiers F2; type_cell "$3"; }
edit_cell $name_x 2 "Harbour Web"
edit_cell $name_x 1 "Harbour Pictures"
edit_cell $action_x 2 "http://www.example.com/harbour"
# Row 1's action: "Slideshows," in the extension labels, double-clicked, picks
# from the library's sets.
click_in "$wizard" $action_x "$(row_y 1)"
# The label sits in the seventh line of the extension labels, after "Provider,".
click_in "$wizard" 610 $(( 54 + 138 + 36 + 6 * 18 + 8 )) 2
wait_for 20 window_titled $pid "Select Slideshow" || fail "the slideshow pick list did not open"
pick=$(window_titled $pid "Select Slideshow")
# Nothing is chosen yet: a click on the list's one set, then OK (Enter).
click_in "$pick" 60 47
press_enter "$pick"
wait_for 10 bash -c "! xdotool search --onlyvisible --name 'Select Slideshow' >/dev/null" || fail "the pick list stayed open"
wait_for 10 test -f "$show/News/Harbour/Slideshow.ini" || fail "the slideshow was not copied into the channel"
settle $pid
shot creator-step8
echo "ok: Step 8 assigned a slideshow and a web page"

# Step 9: the library is made on first use; double-click "All The Web" (the
# first entry) and "Google" (the eighth: the second of the list's second column
# of six).
click_step $pid "$wizard" 9
wait_for 10 test -f "$work/area/TavoSearch.ini" || fail "TavoSearch.ini was not made"
grep -q "^Button1=Harbour Pictures" "$show/News/!Tavo.ini" || fail "Step 8 did not save the first button: $(cat "$show/News/!Tavo.ini")"
grep -q "^Action1=Slideshow Harbour" "$show/News/!Tavo.ini" || fail "the first button's action is wrong"
grep -q "^Button2=Harbour Web" "$show/News/!Tavo.ini" || fail "Step 8 did not save the second button"
grep -q "^Action2=http://www.example.com/harbour" "$show/News/!Tavo.ini" || fail "the second button's action is wrong"
entry_y() { echo $(( 54 + 138 + 22 + 1 + 18 * $1 + 9 )); }
click_in "$wizard" 50 "$(entry_y 0)" 2
click_in "$wizard" $(( 10 + 1 + 108 + 50 )) "$(entry_y 1)" 2
# Row 2 ("Google") dragged by its number onto row 1.
grid_row_y() { echo $(( $(field "$wizard" Y) + 54 + 138 + 22 + 1 + 17 * $1 + 8 )); }
number_x=$(( $(field "$wizard" X) + 382 + 1 + 12 ))
xdotool mousemove --sync $number_x "$(grid_row_y 2)" mousedown 1
# Dropped on the upper half of row 1's number.
for step in 4 8 12 16 20 24; do xdotool mousemove --sync $number_x $(( $(grid_row_y 2) - step )); settle $pid; done
xdotool mousemove --sync $number_x $(( $(grid_row_y 1) - 4 )) mouseup 1
settle $pid
shot creator-step9
# Close saves the page.
click_in "$wizard" 700 479
wait_for 10 bash -c "! xdotool search --onlyvisible --name 'Creator - Show' | grep -qx $wizard" || fail "the wizard did not close"
grep -q "^SearchName1=Google" "$show/News/!Tavo.ini" || fail "Step 9 did not save the dragged engine first: $(cat "$show/News/!Tavo.ini")"
grep -q "^SearchName2=All The Web" "$show/News/!Tavo.ini" || fail "Step 9 did not save the other engine second"
echo "ok: Step 9 added two engines of the library and the drag put the second first"

# The test button: the player's bar with the two buttons, and its search menu.
click_in "$bar" $(( screen_width - 156 + 35 )) $(( 24 + 4 + 11 ))
find_player() { pgrep -f "$work/area/FileSet/TavoPlayer"; }
wait_for 20 find_player || fail "the player was not started"
player=$(find_player | head -1)
wait_for 20 window_titled $player TavoPlayer || fail "the player's bar did not appear"
pbar=$(window_titled $player TavoPlayer)
settle $player
shot player-bar
search_x=$(( screen_width - 8 - 120 - 4 - 24 - 4 - 22 + 11 ))
go_x=$(( search_x - 11 + 22 + 4 + 113 + 4 + 14 ))
before=$(visible_windows $player | wc -l)
click_in "$pbar" "$search_x" 36
xdotool type --delay 40 "ferry"
click_in "$pbar" "$go_x" 36
more_windows() { [ "$(visible_windows $player | wc -l)" -gt "$before" ]; }
wait_for 10 more_windows || fail "GO showed no menu of search engines"
settle $player
shot player-search
xdotool key Escape
echo "ok: the player shows the buttons and offers the two search engines"
# The first button opens the slideshow copied into the channel.
wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --pid $player 2>/dev/null | wc -l) -le $before ]" || true
click_in "$pbar" 122 11
wait_for 20 more_windows || fail "the slideshow button opened no window"
settle $player
shot player-slideshow
echo "ok: the slideshow button opens the slideshow"
