#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The demo playlist from the bar's buttons, with the real player in a virtual display:
# - from Town News, the "Art Gallery Openings" button switches to the Art Gallery;
# - the Play button (start of the playlist) shows the Harbour Views slideshow, then
#   the Gallery Shop thumbnail viewer, each for its play time, then plays the two
#   clips after them (they have no play time) in the player's own video window
#   (its media back end loaded from the plugin beside the player), each until it
#   ends, never handing them to the system's application (a recording stand-in
#   here): the first with the bar hidden (Ticker Off), the second sized to the
#   clip, with its synchronized "http" line's question;
# - the media control Play then plays the last clip again; Stop closes the video
#   window; the player goes on.
# With E2E_SHOTS set to a folder, screenshots of each state are written there.
set -uo pipefail
player=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
use_private_settings player
machine="$TAVO_SETTINGS_DIR/machine/Software/Corvenna/TavoPlayer/.values"
mkdir -p "$(dirname "$machine")"
printf 'sz:ActiveSubscriber=Town News\n' > "$machine"
# Documents and media files the dispatcher hands to the system go to a stand-in.
record_opened
read_screen_size

field_is() { [ "$(field "$1" "$2")" = "$3" ]; }
gone() { ! window_titled $pid "$1"; }
active_is() { grep -qx "sz:ActiveSubscriber=$1" "$machine"; }
opened_has() { grep -q "$1" "$work/opened"; }
click() { xdotool mousemove --sync "$1" "$2" click 1; }


# With E2E_RUN set (tests/e2e/without-qt.sh) the player runs through it: the
# self-contained player on a desktop without Qt.
run=(${E2E_RUN:-})
[ ${#run[@]} -gt 0 ] && export TMPDIR="$work"
"${run[@]}" "$player" "Path=$demo" 2>"$work/player.err" &
pid=$!
wait_for 20 window_titled $pid TavoPlayer || fail "no window titled TavoPlayer appeared"
settle $pid

# Town News' third button, "Art Gallery Openings" (a "Subscriber" link), in the row at the top of the bar.
click 380 11
wait_for 10 active_is "Art Gallery" || fail "the Art Gallery did not become the active channel"
echo "ok: switched to the Art Gallery"

# The playlist's start button ("Play", at the right of the button row); then the
# media controls in its place: Pause, Play, Stop, Rewind 10 Seconds, Fast Forward.
start_x=$(( screen_width - 138 )) play_x=$(( screen_width - 192 )) stop_x=$(( screen_width - 167 ))
click $start_x 11
wait_for 20 window_titled $pid "Slide Show" || fail "the playlist's first item did not open the slideshow"
settle $pid
shot playlist-slideshow
echo "ok: the first item shows the slideshow"
# Each set item has the play time 00:08; the viewer replaces the slideshow.
wait_for 30 window_titled $pid "ThumbNail Viewer" || fail "the second item did not open the thumbnail viewer"
wait_for 10 gone "Slide Show" || fail "the slideshow stayed open after its play time"
settle $pid
shot playlist-thumbnails
echo "ok: the second item shows the thumbnail viewer and the slideshow has closed"
wait_for 30 gone "ThumbNail Viewer" || fail "the thumbnail viewer stayed open after its play time"
# clip.mp4 plays in the video window with the bar hidden (its option "Ticker Off").
wait_for 30 window_titled $pid "Tavo Player" || fail "the first clip did not open the video window"
wait_for 10 gone TavoPlayer || fail "the bar stayed visible during the clip with Ticker Off"
echo "ok: the first clip plays in the video window, the bar hidden"
# Its end brings the bar back and plays clip.webm (640 x 360), the last item.
wait_for 30 window_titled $pid TavoPlayer || fail "the bar did not come back after the first clip"
wait_for 10 window_titled $pid "Tavo Player" || fail "the second clip did not open the video window"
video=$(window_titled $pid "Tavo Player")
wait_for 30 field_is "$video" WIDTH 640 || fail "the video window is $(field "$video" WIDTH) wide, not the clip's 640"
opened_has "clip\." && fail "a clip was handed to the system's application"
echo "ok: the second clip plays in the video window with the bar back"
wait_for 30 gone "Tavo Player" || fail "the video window stayed open after the last clip"

# The media control Play plays the current item (clip.webm, 640 x 360) in the video window again.
click $play_x 11
wait_for 30 window_titled $pid "Tavo Player" || fail "Play did not open the video window"
video=$(window_titled $pid "Tavo Player")
wait_for 30 field_is "$video" WIDTH 640 || fail "the video window is $(field "$video" WIDTH) wide, not the clip's 640"
[ "$(field "$video" HEIGHT)" -gt 360 ] || fail "the video window has no room for its controls under the picture"
kill -0 $pid || fail "the player ended"
grep -q "could not be started" "$work/player.err" && fail "the media plugin was not loaded"
shot playlist-video
echo "ok: Play shows the clip in the video window, sized to it"
# The clip's synchronized line at 00:02 offers its web address with a question.
# The question panel is a frameless window of its own, 301 x 101.
wait_for 15 window_of_size $pid 301x101 || fail "the clip's synchronized web address was not offered with its question"
shot playlist-video-question
echo "ok: the clip's synchronized line shows its question"

click $stop_x 11
wait_for 10 gone "Tavo Player" || fail "Stop did not close the video window"
window_titled $pid TavoPlayer >/dev/null || fail "the bar is not visible after Stop"
kill -0 $pid || fail "the player ended"
shot playlist-stopped
echo "ok: Stop closes the video window; the bar stays"
