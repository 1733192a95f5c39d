#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A channel's playlist built in the real creator and run by the real player:
# - Step 5: a slideshow from the library (00:10), a generated video (00:30)
#   chosen in the file dialog, a thumbnail set from the library (00:30);
# - Step 6: the video's synchronized lines, one of them a question made with
#   "Ask a Question"; the file name proposed for it (clip.txt) is taken;
# - Step 7: "Invisible" (Ticker Off) for the video;
# - Step 5's Test starts the player; its Play button runs the playlist (the
#   runner's own trace shows the items start); the media controls' Play on the
#   video hides the bar and the video window asks the question.
# With E2E_SHOTS set to a folder, screenshots of the three pages and the player
# are written there.
set -uo pipefail
creator=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
work=$(mktemp -d)
player_pid=
trap 'kill $pid $player_pid 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run"
export TAVO_PLAYLIST_TRACE="$work/trace"
E2E_LOGS="$work/creator.err"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
show=$work/area/Projects/Demo
mkdir -p "$show/News" "$work/area/Custom/Slideshow/Harbour" "$work/area/Custom/Thumbnail/Tours" "$work/media"
printf '[Subscribers]\r\nSubscriber1=News\r\nStartWith=News\r\n' > "$show/Project.ini"
printf '[Sponsor Options]\r\nCaption Text=Demo News\r\n' > "$show/News/!Tavo.ini"
printf 'Harbour news|http://www.example.com\r\n' > "$show/News/Ticker.txt"
ini='[Slideshow Options]\r\nCycle Interval=00:03\r\n[Images]\r\n'
tini='[Thumbnail Options]\r\nTitle Caption=Harbour Tours\r\nCycle Interval=00:15\r\n[Images]\r\n'
for i in 1 2 3; do
  convert -size 320x240 "gradient:hsl($((i*70)),80%,60%)-navy" -fill white -font DejaVu-Sans -pointsize 36 \
    -annotate +70+130 "Picture $i" "$work/area/Custom/Slideshow/Harbour/pic$i.jpg"
  cp "$work/area/Custom/Slideshow/Harbour/pic$i.jpg" "$work/area/Custom/Thumbnail/Tours/"
  ini+="Image$i=pic$i.jpg|Harbour view $i\r\n"; tini+="Image$i=pic$i.jpg|Tour $i|\r\n"
done
printf "$ini" > "$work/area/Custom/Slideshow/Harbour/Slideshow.ini"
printf "$tini" > "$work/area/Custom/Thumbnail/Tours/Thumbnail.ini"
printf '[General]\r\nCurProject=Demo\r\n' > "$work/area/TavoCreator.ini"
"$repo/scripts/make-test-media.sh" "$work/media" 8 >/dev/null || fail "no test clip"

click() { xdotool mousemove "$1" "$2" click 1; }
dialog_titled() { window_titled $pid "$1"; }
dialog_gone() { ! dialog_titled "$1"; }
# Waits for the dialog titled $1, then answers it with the keys given.
answer() {
  local title=$1; shift
  wait_for 10 dialog_titled "$title" || fail "no \"$title\" dialog"
  xdotool windowfocus --sync "$(dialog_titled "$title")"
  xdotool key --clearmodifiers "$@"
  wait_for 10 dialog_gone "$title" || fail "the \"$title\" dialog stayed open"
}
# The pick list titled $1: its first entry, double-clicked.
pick_first() {
  wait_for 10 dialog_titled "$1" || fail "no \"$1\" list"
  local w; w=$(dialog_titled "$1")
  xdotool mousemove $(( $(field $w X) + 40 )) $(( $(field $w Y) + 48 )) click --repeat 2 --delay 80 1
  wait_for 10 dialog_gone "$1" || fail "the \"$1\" list stayed open"
}
# Opening a document hands it to xdg-open; this one notes what it was given,
# so that the runner keeps the video for its play time as on a desktop.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 window_titled $pid "Creator - Demo" || fail "no creator bar"
bar=$(window_titled $pid "Creator - Demo")
# The bar's "Step 5" button.
click $((72 + 4 * 64 + 31)) $(( $(field "$bar" Y) + 38 ))
wizard_open() { for w in $(visible_windows $pid); do [ "$(field $w WIDTH)" = 754 ] && { echo $w; return 0; }; done; return 1; }
wait_for 15 wizard_open || fail "Step 5 did not open the wizard"
wizard=$(wizard_open)
wx=$(field "$wizard" X); wy=$(field "$wizard" Y)
click_step() { local width=$(( (754 + 2 + 44) / 12 )); click $((wx - 1 + $1 * (width - 4) + width / 2)) $((wy + 26)); }
content=$((wy + 54 + 138))                   # the page's content panel
row() { echo $((content + 29 + ($1 - 1) * 17)); }   # Step 5's grid rows
entry_x=$((wx + 10 + 25 + 120)); time_x=$((wx + 10 + 25 + 257 + 28))
label() { click $((wx + 452 + $1)) $((content + 2 + ($2 - 1) * 34 + 16 + 8)); }  # extension label: x offset, type
browse() { click $((wx + 376 + 35)) "$(row $1)"; }
# A double-click opens a cell's editor at once (a click on the current cell
# would open it only after the double-click time).
type_time() {
  xdotool mousemove $time_x "$(row $1)" click --repeat 2 --delay 80 1
  xdotool key ctrl+a; xdotool type --delay 30 "$2"; xdotool key Return
}

# Row 1: the slideshow set from the library, 00:10.
label 100 7                                  # "Slideshows,"
click $entry_x "$(row 1)"; browse 1
pick_first "Select Slideshow"
type_time 1 "00:10"
# Row 2: the clip, typed into the file dialog; its time cell is current then.
label 50 2                                   # "MOV,"
click $entry_x "$(row 2)"; browse 2
wait_for 10 dialog_titled "Open" || fail "no open dialog"
xdotool windowfocus --sync "$(dialog_titled Open)"
xdotool type --delay 15 "$work/media/clip.mp4"; xdotool key Return
wait_for 10 dialog_gone "Open" || fail "the open dialog stayed"
type_time 2 "00:30"
# Row 3: the thumbnail set, 00:30.
label 160 7                                  # "Thumbnails"
click $entry_x "$(row 3)"; browse 3
pick_first "Select Thumbnails"
type_time 3 "00:30"
shot creator-step5

# Step 6. Leaving the slideshow item with nothing typed asks nothing and gives it no file.
click_step 6
playlist=$show/News/Playlist.ini
wait_for 10 grep -q "^3=Thumbnail Tours|00:30" "$playlist" || fail "the playlist: $(cat "$playlist")"
grep -q "^1=Slideshow Harbour|00:10" "$playlist" && grep -q "^2=clip.mp4|00:30" "$playlist" || fail "the playlist: $(cat "$playlist")"
[ -f "$show/News/Harbour/Slideshow.ini" ] && [ -f "$show/News/Tours/Thumbnail.ini" ] && [ -f "$show/News/clip.mp4" ] ||
  fail "the sets and the clip were not copied into the channel"
echo "ok: step 5 wrote the playlist and copied its files"
lines=$((wy + 54 + 408 - 154))               # the lines panel on the page's bottom edge
text_row() { echo $((lines + 25 + 17 + 8 + ($1 - 1) * 17)); }
text_x=$((wx + 4 + 36 + 38 + 200))
wait_for 10 xdotool mousemove $((wx + 376 + 13)) $((lines + 12)) click 1   # next item
settle $pid
dialog_gone "File name" || fail "leaving an item with nothing typed asked for a file name"
grep -q "^1=[^,]*,[^,]*,." "$playlist" && fail "the slideshow item got a file: $(cat "$playlist")"
[ -f "$show/News/Slideshow Harbour.txt" ] && fail "an empty synchronized file was written for the slideshow item"
# A double-click opens the cell's editor at once.
xdotool mousemove $text_x "$(text_row 1)" click --repeat 2 --delay 80 1
xdotool type --delay 20 "Welcome to the harbour clip"; xdotool key Return
click $text_x "$(text_row 2)"
click $((wx + 408 + 55)) $((lines + 12))     # "Ask a Question"
wait_for 10 dialog_titled "Ask a Question" || fail "no question dialog"
q=$(dialog_titled "Ask a Question"); qx=$(field $q X); qy=$(field $q Y)
click $((qx + 100)) $((qy + 59)); xdotool type --delay 15 "http://www.example.com/harbour"
click $((qx + 100)) $((qy + 107)); xdotool type --delay 15 "Visit the harbour page?"
click $((qx + 110)) $((qy + 146)); xdotool key ctrl+a; xdotool type --delay 30 "00:02"
click $((qx + 267)) $((qy + 147))            # OK
wait_for 10 dialog_gone "Ask a Question" || fail "the question dialog stayed"
shot creator-step6

# Step 7: the video's bar "Invisible".
click_step 7
answer "File name" Return                    # the video's file: clip.txt
wait_for 10 test -f "$show/News/clip.txt" || fail "no clip.txt"
grep -q "^00:00|Welcome to the harbour clip||" "$show/News/clip.txt" &&
  grep -q "^00:02|http://www.example.com/harbour|Visit the harbour page?|" "$show/News/clip.txt" ||
  fail "the video's lines: $(cat "$show/News/clip.txt")"
echo "ok: step 6 wrote the video's lines"
player_cell_y=$((content + 88 + 17 + 17 + 8))   # row 2 of the options grid
player_cell_x=$((wx + 10 + 25 + 206 + 69 + 30))
click $player_cell_x $player_cell_y          # shows the drop-down over the cell
click $player_cell_x $player_cell_y          # opens it
xdotool key Down Return
shot creator-step7

click_step 5
wait_for 10 grep -q "^2=Ticker Off,Media Controls On,clip.txt" "$playlist" || fail "Step 7's options: $(cat "$playlist")"
echo "ok: step 7 wrote Ticker Off for the video"
click $((wx + 292 + 35)) $((content + 200))   # Test
player_bar() { xdotool search --onlyvisible --name '^TavoPlayer$' | head -1; }
wait_for 30 player_bar || fail "Test started no player"
pbar=$(player_bar); player_pid=$(xdotool getwindowpid "$pbar")
E2E_LOGS="$work/creator.err"
pw=$(field "$pbar" WIDTH)
# The bar's Play button, at the top right beside the sound and window buttons.
started() { click $((pw - 135)) 11; wait_for 2 grep -q "^start 0" "$TAVO_PLAYLIST_TRACE"; }
wait_for 20 started || fail "the playlist did not start"
shot player-slideshow
wait_for 20 grep -q "^start 1" "$TAVO_PLAYLIST_TRACE" || fail "the runner did not go on to the video"
grep -q "^end 0" "$TAVO_PLAYLIST_TRACE" || fail "the slideshow item did not end"
grep -q "clip.mp4" "$work/opened" || fail "the video was not handed on"
echo "ok: the player runs the playlist"
# The media controls' Play: the video in the video window, the bar hidden.
click $((pw - 192)) 11
bar_hidden() { [ -z "$(player_bar)" ]; }
wait_for 10 bar_hidden || fail "the bar stayed visible for a Ticker Off item"
video() { visible_windows $player_pid | head -1; }   # the bar is hidden: what shows is the video
wait_for 10 video || fail "no video window"
echo "ok: the bar hides for the video"
# The question is due 2 seconds into the clip: its panel, a frameless window of its own (301 x 101).
wait_for 15 window_of_size $player_pid 301x101 || fail "the video window did not ask the question"
shot player-video
echo "ok: the video window asks the question"
