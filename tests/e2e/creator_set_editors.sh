#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The slideshow and thumbnail editors in the real creator, on a work area with
# a slideshow and a thumbnail set of generated pictures:
# - Step 2 from the bar opens the wizard on the slideshow last edited;
# - a caption typed into the grid is in the set's file once the page is left;
# - "Test" saves the slideshow and starts the work area's player on a trial
#   presentation in the user's cache folder: the player's slideshow window
#   appears with the typed caption in the set it shows;
# - Step 3 shows the thumbnail set, whose "Test" opens the player's thumbnail
#   viewer; closing the wizard keeps both names;
# - closing the creator removes its trial presentations.
# With E2E_SHOTS set to a folder, screenshots of both pages and of the player are written there.
set -uo pipefail
creator=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
work=$(mktemp -d)
player=
trap 'kill $pid 2>/dev/null; [ -n "$player" ] && kill $player 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run"
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err"
read_screen_size
mkdir -p "$work/area/Projects/Show/A" "$work/area/Custom/Slideshow/Harbour" "$work/area/Custom/Thumbnail/Tours"
printf '[Subscribers]\r\nSubscriber1=A\r\nStartWith=A\r\nSound=On\r\n' > "$work/area/Projects/Show/Project.ini"
printf '' > "$work/area/Projects/Show/A/!Tavo.ini"
ini='[Slideshow Options]\r\nFilename=SyncEzy.txt\r\nCycle Interval=00:05\r\n[Images]\r\n'; sync=''
tini='[Thumbnail Options]\r\nTitle Caption=Harbour Tours\r\nCycle Interval=00:15\r\n[Images]\r\n'
for i in 1 2 3 4 5 6; do
  convert -size 320x240 "gradient:hsl($((i*50)),80%,60%)-navy" -fill white -font DejaVu-Sans -pointsize 36 -annotate +70+130 "Picture $i" "$work/area/Custom/Slideshow/Harbour/pic$i.jpg"
  cp "$work/area/Custom/Slideshow/Harbour/pic$i.jpg" "$work/area/Custom/Thumbnail/Tours/"
  ini+="Image$i=pic$i.jpg|Harbour view $i\r\n"; sync+="Text for picture $i|http://www.example.com/$i\r\n"
  tini+="Image$i=pic$i.jpg|Tour $i|Slideshow Harbour\r\n"
done
printf "$ini" > "$work/area/Custom/Slideshow/Harbour/Slideshow.ini"
printf "$sync" > "$work/area/Custom/Slideshow/Harbour/SyncEzy.txt"
printf "$tini" > "$work/area/Custom/Thumbnail/Tours/Thumbnail.ini"
printf '[General]\r\nCurProject=Show\r\n[Step2]\r\nCurSlideShow=Harbour\r\n[Step3]\r\nCurThumbnail=Tours\r\n' > "$work/area/TavoCreator.ini"
"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 window_titled $pid "Creator - Show" || fail "no bar"
bar=$(window_titled $pid "Creator - Show")
settle $pid
# The bar's "Step 2" button.
click_at $pid "$bar" 165 38
wizard_open() { local w; for w in $(visible_windows $pid); do [ "$(field $w WIDTH)" = 754 ] && { echo $w; return 0; }; done; return 1; }
wait_for 20 wizard_open || fail "Step 2 did not open the wizard"
wizard=$(wizard_open)
# Places on the page: the grid's second row, the Test button.
row2=280 test_x=712 test_y=213
# Row 2's file cell shows the preview and the column button.
click_at $pid "$wizard" $((10 + 25 + 60)) $row2
shot creator-step2
# Row 2's caption, typed over.
click_at $pid "$wizard" $((10 + 25 + 109 + 60)) $row2
type_into $pid "$wizard" "Typed caption" || fail "the wizard did not take the keyboard focus"
xdotool key Return; settle $pid

# "Test": the slideshow, saved, in the player's slideshow window.
trials="$work/cache/TavoCreator/Set Trials/run-$pid"
player_window() {
  player=$(find_player "$work/area" | head -1)
  [ -n "$player" ] && window_titled $player "$1"
}
click_at $pid "$wizard" $test_x $test_y
wait_for 30 player_window "Slide Show" || { shot creator-test-failed; fail "Test did not show the player's slideshow window: $(ls -R "$trials" 2>&1 | head)"; }
grep -q "^Image2=pic2.jpg|Typed caption" "$work/area/Custom/Slideshow/Harbour/Slideshow.ini" ||
  fail "Test did not save the slideshow: $(cat "$work/area/Custom/Slideshow/Harbour/Slideshow.ini")"
grep -q "^Image2=pic2.jpg|Typed caption" "$trials/1/Harbour/Harbour/Slideshow.ini" || fail "the player was not given the saved set"
tr '\0' '\n' </proc/$player/cmdline | grep -qx "Path=$trials/1/" || fail "the player got another argument"
settle $player
shot player-slideshow
stop_process $player; player=
echo "ok: step 2's Test shows the saved slideshow in the player"

click_step $pid "$wizard" 3
click_at $pid "$wizard" $((10 + 25 + 77 + 50)) $row2
shot creator-step3
grep -q "^Image2=pic2.jpg|Typed caption" "$work/area/Custom/Slideshow/Harbour/Slideshow.ini" ||
  fail "the typed caption is not in the slideshow: $(cat "$work/area/Custom/Slideshow/Harbour/Slideshow.ini")"
grep -q "^Image6=pic6.jpg|Harbour view 6" "$work/area/Custom/Slideshow/Harbour/Slideshow.ini" || fail "the slideshow lost a picture"
echo "ok: step 2 edits saved when the page is left"

click_at $pid "$wizard" $test_x $test_y
wait_for 30 player_window "ThumbNail Viewer" || { shot creator-test-failed; fail "Test did not show the player's thumbnail viewer"; }
[ -f "$trials/2/Tours/Harbour/Slideshow.ini" ] || fail "the slideshow the thumbnails link to was not taken along"
settle $player
shot player-thumbnails
stop_process $player; player=
echo "ok: step 3's Test shows the thumbnails in the player"

# The wizard's Close button.
click_at $pid "$wizard" 700 479
wizard_gone() { ! visible_windows $pid | grep -qx "$wizard"; }
wait_for 10 wizard_gone || fail "the wizard did not close"
grep -q "^CurThumbnail=Tours" "$work/area/TavoCreator.ini" || fail "CurThumbnail was not kept"
grep -q "^Title Caption=Harbour Tours" "$work/area/Custom/Thumbnail/Tours/Thumbnail.ini" || fail "the thumbnail title was lost"
grep -q "^CurSlideShow=Harbour" "$work/area/TavoCreator.ini" || fail "CurSlideShow was not kept"
echo "ok: step 3 shown and closed"

# The bar's close button ends the creator, which removes its trials.
click_at $pid "$bar" $(( screen_width - 4 - 12 )) $(( 24 + 4 + 11 ))
wait_for 20 bash -c "! kill -0 $pid" || fail "the close button did not end the creator"
[ ! -e "$trials" ] || fail "the trial presentations were left behind"
echo "ok: closing the creator removed its trial presentations"
