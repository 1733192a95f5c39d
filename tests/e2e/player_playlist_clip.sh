#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A playlist "slideshow (00:03), clip without a play time, thumbnail set (00:03)"
# with the real player in a virtual display, on a copy of the demo's Art Gallery:
# - a fresh settings folder: the bar starts on the channel the presentation
#   names as its start ("StartWith"), not on the first one;
# - Play runs the items in order, each window closing as the next opens: the
#   slideshow for its time, then the clip in the player's own video window until
#   it ends (never handed to the system's application), then the thumbnail set;
# - while the clip plays, its timed text stands still in the bar's ticker panel.
# With E2E_SHOTS set to a folder, screenshots of each state are written there.
set -uo pipefail
player=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
use_private_settings player
record_opened
read_screen_size

show="$work/Show"
mkdir -p "$show"
printf '[Project Info]\r\nPresentation Name=Clip Road\r\n[Presentation Options]\r\nStartWith=art gallery\r\n' \
  > "$show/Project.ini"
cp -r "$demo/Town News" "$demo/Art Gallery" "$show/" || fail "the demo's channels could not be copied"
rm -f "$show/Art Gallery/Harbour Views/SyncEzy.txt"  # the panel stays empty until the clip
printf '[Playlist]\r\n1=Slideshow Harbour Views|00:03\r\n2=clip.webm\r\n3=Thumbnail Gallery Shop|00:03\r\n' \
  > "$show/Art Gallery/Playlist.ini"
printf '[Playlist Options]\r\n2=Ticker On,Media Controls On,clip.txt\r\n' >> "$show/Art Gallery/Playlist.ini"
printf '00:01|Now showing: the harbour at dawn||\r\n' > "$show/Art Gallery/clip.txt"

gone() { ! window_titled $pid "$1"; }
click() { xdotool mousemove --sync "$1" "$2" click 1; }
# The ticker row of the bar at the top (Large text: 20 to 49), left of the search button.
ticker_crop() { convert "$1" -crop "$(( screen_width - 400 ))x25+110+22" +repage "$2"; }
# The share of the crop in the ticker's text colour (green on black by default).
green_share() { convert "$1" -fuzz 35% -fill white -opaque "rgb(0,255,0)" -fill black +opaque white -format '%[fx:mean]' info:; }

"$player" "Path=$show" 2>"$work/player.err" &
pid=$!
wait_for 20 window_titled $pid TavoPlayer || fail "no window titled TavoPlayer appeared"
settle $pid
# Town News sorts first; the start channel, the Art Gallery, has the playlist and its start button.
shot clip-bar
start_x=$(( screen_width - 138 ))
click $start_x 11
wait_for 20 window_titled $pid "Slide Show" || fail "Play did not open the slideshow (is the Art Gallery the start channel?)"
echo "ok: a fresh home starts on the presentation's start channel and Play opens its slideshow"
settle $pid
shot clip-slideshow

wait_for 20 window_titled $pid "Tavo Player" || fail "the clip did not open the video window"
wait_for 2 gone "Slide Show" || fail "the slideshow stayed open under the clip"
window_titled $pid TavoPlayer >/dev/null || fail "the bar is hidden during a clip with Ticker On"
echo "ok: the clip plays in the video window and the slideshow has closed"

# The clip's line is due at 00:01; it stands still in the panel while the ticker behind it is hidden.
# Until then the ticker still scrolls: wait for text that stands still between two looks.
panel_text() {
  [ -f "$work/a-ticker.png" ] && mv "$work/a-ticker.png" "$work/before-ticker.png"
  import -window root "$work/a.png" && ticker_crop "$work/a.png" "$work/a-ticker.png" &&
    awk -v s="$(green_share "$work/a-ticker.png")" 'BEGIN { exit !(s > 0.002) }' &&
    [ -f "$work/before-ticker.png" ] &&
    [ "$(compare -metric AE "$work/before-ticker.png" "$work/a-ticker.png" null: 2>&1 | cut -d. -f1)" -lt 50 ]
}
wait_for 20 panel_text || fail "no still text in the bar's ticker panel during the clip"
# Every further look for a second (the ticker would move 120 px in that time) must find the text where it was.
looks_until=$(( $(date +%s%N) + 1000000000 ))
while [ "$(date +%s%N)" -lt "$looks_until" ]; do
  import -window root "$work/b.png"
  ticker_crop "$work/b.png" "$work/b-ticker.png"
  moved=$(compare -metric AE "$work/a-ticker.png" "$work/b-ticker.png" null: 2>&1)
  [ "${moved%%.*}" -lt 50 ] || fail "the ticker row moved during the clip ($moved pixels): the panel does not show the clip's text"
done
shot clip-video-text
echo "ok: the clip's timed text stands in the bar's ticker panel"
window_titled $pid "ThumbNail Viewer" >/dev/null && fail "the thumbnail set opened while the clip played"

wait_for 30 window_titled $pid "ThumbNail Viewer" || fail "the thumbnail set did not follow the clip's end"
wait_for 2 gone "Tavo Player" || fail "the video window stayed open under the thumbnail set"
settle $pid
shot clip-thumbnails
echo "ok: the thumbnail set follows the clip, and the video window has closed"
wait_for 10 gone "ThumbNail Viewer" || fail "the thumbnail viewer stayed open after its play time"
grep -q clip "$work/opened" && fail "the clip was handed to the system's application: $(cat "$work/opened")"
kill -0 $pid || fail "the player ended"
echo "ok: the playlist ran through in order"
