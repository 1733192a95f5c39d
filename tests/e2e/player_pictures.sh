#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The picture windows on the demo presentation, opened for real from the bar's
# buttons in a virtual display:
# - the slideshow window opens below the bar, full width, screen height minus the bar;
# - its close button closes it; the thumbnail viewer opens the same way;
# - with the bar at the bottom, both open at the top of the screen.
# With E2E_SHOTS set to a folder, screenshots of each state are written there.
set -uo pipefail
player=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
use_private_settings player
start_on_channel "Art Gallery"
read_screen_size

field_is() { [ "$(field "$1" "$2")" = "$3" ]; }
gone() { ! window_titled $pid "$1"; }
# black_share <window>: the percentage of the window's pixels that are black. The thumbnail grid
# stands on black; the big view fills the window with the picture and its frame.
black_share() {
  import -window "$1" png:- 2>/dev/null |
    convert - -fuzz 3% -fill white -opaque black -fill black +opaque white -format '%[fx:int(mean*100)]' info:
}
shows_grid() { [ "$(black_share "$1")" -gt 30 ]; }
shows_big_view() { [ "$(black_share "$1")" -lt 10 ]; }

"$player" "Path=$demo" 2>"$work/player.err" &
pid=$!
wait_for 20 window_titled $pid TavoPlayer || fail "no window titled TavoPlayer appeared"
bar=$(window_titled $pid TavoPlayer)
settle $pid

# The Art Gallery's buttons: "Opening Hours" (88 wide from 64), "Town News" (80),
# "Harbour Views" (88) and "Gallery Shop" (86), one pixel apart, in the row at the top of the bar.
slideshow_x=278 viewer_x=366
# open <button x> <title> <expected top> <height>: clicks the bar's button and checks the window.
open() {
  local bar_y w
  bar_y=$(field "$bar" Y)
  xdotool mousemove --sync "$1" $(( bar_y + 11 )) click 1
  wait_for 10 window_titled $pid "$2" || fail "no window titled $2 appeared"
  w=$(window_titled $pid "$2")
  wait_for 5 field_is "$w" Y "$3" || fail "$2 is at $(field "$w" Y), not $3"
  [ "$(field "$w" X)" = 0 ] || fail "$2 does not start at the left edge"
  [ "$(field "$w" WIDTH)" = "$screen_width" ] || fail "$2 is not as wide as the screen"
  [ "$(field "$w" HEIGHT)" = "$4" ] || fail "$2 is $(field "$w" HEIGHT) high, not $4"
  window=$w
  settle $pid
}
# close_window <title>: the window's close button, 20 pixels before the right edge of its top bar.
close_window() {
  local y
  y=$(field "$window" Y)
  xdotool mousemove --sync $(( screen_width - 20 + 8 )) $(( y + 10 )) click 1
  wait_for 10 gone "$1" || fail "the close button did not close $1"
}

# 1. The bar at the top: both windows just below it.
open $slideshow_x "Slide Show" 50 $(( screen_height - 50 ))
shot slideshow-bar-top
close_window "Slide Show"
echo "ok: slideshow below the bar, closed by its button"
open $viewer_x "ThumbNail Viewer" 50 $(( screen_height - 50 ))
shot thumbnails-bar-top
# The first thumbnail (its panel's centre: the grid starts 48 and 95 pixels in) shows it big; a click on it goes
# back to the grid (on the page of the picture the viewer has reached by then: it cycles on).
shows_grid "$window" || fail "the thumbnail viewer does not show its grid ($(black_share "$window") % black)"
xdotool mousemove --sync 336 $(( 50 + 95 + 180 )) click 1
wait_for 10 shows_big_view "$window" || fail "a click on the first thumbnail did not show it big ($(black_share "$window") % black)"
shot thumbnails-big-view
xdotool mousemove --sync 336 $(( 50 + 95 + 180 )) click 1
wait_for 10 shows_grid "$window" || fail "a click on the big picture did not go back to the grid ($(black_share "$window") % black)"
echo "ok: a thumbnail opens big and a click on it goes back to the grid"
close_window "ThumbNail Viewer"
echo "ok: thumbnail viewer below the bar, closed by its button"

# 2. "Move Ticker to Bottom", then both windows at the top of the screen.
down_x=$(( screen_width - 22 - 18 - 4 - 21 - 2 - 34 + 17 ))
xdotool mousemove --sync "$down_x" 10 click 1
wait_for 10 field_is "$bar" Y $(( screen_height - 50 )) || fail "the bar did not move to the bottom"
open $slideshow_x "Slide Show" 0 $(( screen_height - 50 ))
shot slideshow-bar-bottom
close_window "Slide Show"
open $viewer_x "ThumbNail Viewer" 0 $(( screen_height - 50 ))
shot thumbnails-bar-bottom
close_window "ThumbNail Viewer"
echo "ok: with the bar at the bottom both windows open at the top of the screen"
kill -0 $pid || fail "the player ended"
