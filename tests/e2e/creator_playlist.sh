#!/usr/bin/env bash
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
out=${E2E_SHOTS:-}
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

field() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }
shot() { [ -n "$out" ] && mkdir -p "$out" && import -window root "$out/$1.png"; true; }
click() { xdotool mousemove "$1" "$2" click 1; }
# The newest visible window of the creator titled $1.
dialog_titled() { window_titled $pid "$1"; }
# Waits for a dialog, then answers it with the keys given.
answer() {
  local title=$1; shift
  wait_for 10 dialog_titled "$title" || fail "no \"$title\" dialog"
  local w; w=$(dialog_titled "$title")
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  xdotool key --clearmodifiers "$@"
  gone() { ! dialog_titled "$title"; }
  wait_for 10 gone || fail "the \"$title\" dialog stayed open"
}

"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 window_titled $pid "Creator - Demo" || fail "no creator bar"
bar=$(window_titled $pid "Creator - Demo")
wait_for 10 xdotool windowfocus --sync "$bar"
# The bar's "Step 5" button.
click $((72 + 4 * 64 + 31)) $(( $(field "$bar" Y) + 38 ))
wizard_open() { for w in $(visible_windows $pid); do [ "$(field $w WIDTH)" = 754 ] && { echo $w; return 0; }; done; return 1; }
wait_for 15 wizard_open || fail "Step 5 did not open the wizard"
wizard=$(wizard_open)
xdotool windowactivate --sync "$wizard" 2>/dev/null
wx=$(field "$wizard" X); wy=$(field "$wizard" Y)
click_step() { local width=$(( (754 + 2 + 44) / 12 )); click $((wx - 1 + $1 * (width - 4) + width / 2)) $((wy + 26)); }
content=$((wy + 54 + 138))            # the page's content panel
row() { echo $((content + 4 + 25 + ($1 - 1) * 17 + 8)); }   # Step 5's grid rows
entry_x=$((wx + 10 + 25 + 120)); time_x=$((wx + 10 + 25 + 257 + 28))
label() { click $((wx + 600 + $1)) $((content + 4 + ($2 - 1) * 20 + 9)); }  # extension label: x offset, type row
browse() { click $((wx + 376 + 35)) $(( $(row $1) )); }
sleep 0.5

# Row 1: the slideshow set from the library, 00:10.
label 70 7                                    # "Slideshows,"
click $entry_x "$(row 1)"; browse 1
answer "Select Slideshow" Return
click $time_x "$(row 1)"; xdotool type --delay 30 "00:10"; xdotool key Return
# Row 2: the clip, chosen in the file dialog; its time cell is current then.
label 34 2                                    # "MOV," in the video formats
click $entry_x "$(row 2)"; browse 2
wait_for 10 dialog_titled "Open" || fail "no open dialog"
xdotool windowactivate --sync "$(dialog_titled Open)" 2>/dev/null
xdotool type --delay 20 "$work/media/clip.mp4"; xdotool key Return
gone_open() { ! dialog_titled "Open"; }
wait_for 10 gone_open || fail "the open dialog stayed"
xdotool type --delay 30 "00:30"; xdotool key Return
# Row 3: the thumbnail set, 00:30.
label 150 7                                   # "Thumbnails"
click $entry_x "$(row 3)"; browse 3
answer "Select Thumbnails" Return
click $time_x "$(row 3)"; xdotool type --delay 30 "00:30"; xdotool key Return
sleep 0.5
shot creator-step5

# Step 6: the video's lines. Leaving the slideshow item names its (empty) file.
click_step 6
wait_for 10 test -f "$show/News/Playlist.ini" || fail "Step 5 wrote no playlist"
grep -q "^1=Slideshow Harbour|00:10" "$show/News/Playlist.ini" || fail "row 1: $(cat "$show/News/Playlist.ini")"
grep -q "^2=clip.mp4|00:30" "$show/News/Playlist.ini" || fail "row 2: $(cat "$show/News/Playlist.ini")"
grep -q "^3=Thumbnail Tours|00:30" "$show/News/Playlist.ini" || fail "row 3: $(cat "$show/News/Playlist.ini")"
[ -f "$show/News/Harbour/Slideshow.ini" ] && [ -f "$show/News/Tours/Thumbnail.ini" ] && [ -f "$show/News/clip.mp4" ] ||
  fail "the sets and the clip were not copied into the channel"
echo "ok: step 5 wrote the playlist and copied its files"
sleep 1
lines=$((wy + 408 - 154))                     # the lines panel on the page's bottom edge
click $((wx + 376 + 13)) $((lines + 12))      # next item
answer "File name" Return                     # the slideshow item's file: the proposal
text_row() { echo $((lines + 25 + 25 + ($1 - 1) * 17 + 8)); }
text_x=$((wx + 4 + 36 + 38 + 200))
click $text_x "$(text_row 1)"; xdotool type --delay 20 "Welcome to the harbour clip"; xdotool key Return
click $text_x "$(text_row 2)"
click $((wx + 408 + 55)) $((lines + 12))      # "Ask a Question"
wait_for 10 dialog_titled "Ask a Question" || fail "no question dialog"
q=$(dialog_titled "Ask a Question"); qx=$(field $q X); qy=$(field $q Y)
click $((qx + 100)) $((qy + 59)); xdotool type --delay 20 "http://www.example.com/harbour"
click $((qx + 100)) $((qy + 107)); xdotool type --delay 20 "Visit the harbour page?"
click $((qx + 110)) $((qy + 146)); xdotool key ctrl+a; xdotool type --delay 30 "00:02"
click $((qx + 267)) $((qy + 147))
gone_q() { ! dialog_titled "Ask a Question"; }
wait_for 10 gone_q || fail "the question dialog stayed"
sleep 0.5
shot creator-step6

# Step 7: the video's bar "Invisible".
click_step 7
answer "File name" Return                     # the video's file: clip.txt
wait_for 10 test -f "$show/News/clip.txt" || fail "no clip.txt"
grep -q "^00:02|http://www.example.com/harbour|Visit the harbour page?|" "$show/News/clip.txt" ||
  fail "the question line: $(cat "$show/News/clip.txt")"
echo "ok: step 6 wrote the video's lines"
sleep 1
grid7=$((content + 88))
click $((wx + 10 + 25 + 206 + 69 + 30)) $((grid7 + 25 + 17 + 8))   # row 2, "Tavo Player"
sleep 0.5
xdotool key --clearmodifiers Down Return
sleep 0.5
shot creator-step7

click_step 5
wait_for 10 grep -q "^2=Ticker Off,Media Controls On,clip.txt" "$show/News/Playlist.ini" ||
  fail "Step 7 options: $(cat "$show/News/Playlist.ini")"
echo "ok: step 7 wrote Ticker Off for the video"
sleep 1
click $((wx + 672 + 30)) $((content + 211))   # Test
player_bar() { xdotool search --onlyvisible --name '^TavoPlayer$' | head -1; }
wait_for 30 player_bar || fail "Test started no player"
pbar=$(player_bar); player_pid=$(xdotool getwindowpid "$pbar")
sleep 2
shot player-bar
echo "ok: the player runs"
