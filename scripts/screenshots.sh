#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# screenshots.sh [BUILD_DIR] [OUT_DIR]: makes the pictures of the user guides.
#
# It starts the real programs of a build (default: build/default) in a virtual
# display of its own, drives them with the mouse and the keyboard to each window
# worth showing, and writes one PNG per window into OUT_DIR (default:
# docs/images). The player runs on a copy of the demo presentation, the creator
# on a copy of its demo work area; settings, home and desktop folders are
# temporary, so nothing of the user's own is read or changed.
#
# Each picture is one function below, named shot_<picture>, listed in SHOTS.
# A function brings the programs to its window (starting them when needed),
# takes the picture and returns 0; or it sets the reason with `why` and returns
# 1. Every picture that could not be made is named with its reason at the end,
# and the script then exits with 1. A window added later needs one function and
# one entry in SHOTS.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" 2>/dev/null && pwd) || { echo "screenshots: no build folder ${1:-$root/build/default}" >&2; exit 2; }
out=${2:-$root/docs/images}

# The whole run happens in a virtual display of a fixed size, so that the
# pictures do not depend on the screen of whoever runs it.
if [ -z "${TAVO_SHOTS_IN_XVFB:-}" ]; then
  mkdir -p "$out" || exit 2
  out=$(cd "$out" && pwd)
  TAVO_SHOTS_IN_XVFB=1 exec "$root/tests/e2e/in-xvfb.sh" 1280x800 "$0" "$build" "$out"
fi

. "$root/tests/e2e/lib.sh"

player=$build/player/TavoPlayer
creator=$build/creator/TavoCreator
demo_source="$build/examples/DemoArea/Projects/Harbour Town"
area_source=$build/examples/CreatorArea
make_sfx=$build/sfx/make-sfx
for f in "$player" "$creator" "$demo_source/Project.ini" "$area_source/TavoCreator.ini"; do
  [ -e "$f" ] || { echo "screenshots: $f is missing; build first (cmake --build --preset default)" >&2; exit 2; }
done

# The temporary folder shows in some pictures (the installation folder, the
# extraction folder), so it has a fixed name when it can: runs wait for each
# other on its lock. Another user's folder of that name gives a random one.
work=/tmp/tavo-guide
if { [ -d "$work" ] && [ -O "$work" ]; } || mkdir "$work" 2>/dev/null; then
  exec 9>"$work.lock" && flock -w 600 9 || { echo "screenshots: $work is busy" >&2; exit 2; }
  rm -rf "${work:?}"/* "$work"/.[!.]* 2>/dev/null
else
  work=$(mktemp -d)
fi
started=()
cleanup() {
  local p
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb TAVO_ECHO_MESSAGES=1
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run XDG_DESKTOP_DIR=$work/home/Desktop
export TAVO_SETTINGS_DIR=$work/settings TAVO_CREATOR_HOME=$work/area/
# The web engine of the browser window runs without its sandbox and GPU in a virtual display (and as root).
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/bin" && chmod 700 "$XDG_RUNTIME_DIR"
# Documents and web addresses that the programs hand to the desktop open nothing
# here: only the programs' own windows belong in the pictures.
printf '#!/bin/sh\necho "xdg-open $*" >> "%s/opened.log"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

# The player's demo copy. Its "Town News" channel opens pages in the player's
# own browser window and offers two searches over the player's help pages, so
# that the search and the browser window can be shown; the demo itself opens
# pages with the desktop's browser and has no search engines.
demo=$work/demo/Harbour\ Town
mkdir -p "$work/demo" && cp -r "$demo_source" "$demo"
help="$(dirname "$player")/help"
news_ini="$demo/Town News/!Tavo.ini"
sed -i 's/^Browser=.*/Browser=Tavo Browser\r/' "$news_ini"
printf '\r\n[Search Links]\r\nSearchName1=Player Help\r\nSearchAction1=file://%s/search.html?q\r\nSearchName2=Harbour Help\r\nSearchAction2=file://%s/search.html?site=harbour&q\r\n' \
  "$help" "$help" >> "$news_ini"
# The creator's copy holds the demo's slideshow and thumbnail set in its libraries, as the
# author who built the demo in Steps 2 and 3 has them.
cp -r "$area_source" "$work/area"
mkdir -p "$work/area/Custom/Slideshow" "$work/area/Custom/Thumbnail"
cp -r "$demo_source/Art Gallery/Harbour Views" "$work/area/Custom/Slideshow/"
cp -r "$demo_source/Art Gallery/Gallery Shop" "$work/area/Custom/Thumbnail/"

# A quiet desktop colour behind the menus, where a bare display is black.
convert -size 16x16 xc:'#7d8fa3' "$work/desktop.png" && display -window root "$work/desktop.png" 2>/dev/null
read -r screen_width screen_height < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')

# ---- helpers -------------------------------------------------------------------------------

REASON=
why() { REASON=$*; return 1; }
field() { xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed -n "s/^$2=//p"; }
alive() { [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; }
click() { xdotool mousemove --sync "$1" "$2" click 1; }
# Clicks at x, y inside window $1.
click_in() { click $(( $(field "$1" X) + $2 )) $(( $(field "$1" Y) + $3 )); }
key() { xdotool key --clearmodifiers "$@"; }
# await <pid> <title> [seconds]: prints the window once it is shown.
await() {
  wait_for "${3:-10}" window_titled "$1" "$2" && window_titled "$1" "$2"
}
gone() { ! window_titled "$1" "$2" >/dev/null; }
# The last message box a program echoed on its error output ($1), for the reason of a failure.
last_message() { grep -E '^(information|question|error) \[' "$1" 2>/dev/null | tail -1; }
# Windows map before their first paint has reached the server; a short pause lets it land.
settle() { sleep "${1:-0.6}"; }
# shrink <file>: the picture with at most 256 colours when that is smaller (most
# windows have fewer; the pictures of the slideshows lose a little shading).
# Both leave out the time stamps, so that a window that did not change gives the same file.
shrink() {
  convert "$1" -strip "PNG24:$1.full" 2>/dev/null && mv "$1.full" "$1"
  convert "$1" -strip -dither None -colors 256 "PNG8:$1.small" 2>/dev/null &&
    [ "$(stat -c %s "$1.small")" -lt "$(stat -c %s "$1")" ] && mv "$1.small" "$1"
  rm -f "$1.small" "$1.full"
  return 0
}
# snap <picture> <window>: the window as it is on the screen.
snap() {
  settle "${3:-}"
  import -window "$2" "$out/$1.png" 2>/dev/null || { why "the window could not be captured"; return 1; }
  shrink "$out/$1.png"
}
# snap_seen <picture> <window>: the screen where the window is, with what lies on it (a prompt panel).
snap_seen() {
  snap_area "$1" "$(field "$2" X)" "$(field "$2" Y)" "$(field "$2" WIDTH)" "$(field "$2" HEIGHT)"
}
# snap_area <picture> <x> <y> <width> <height>: a part of the screen (a menu with its window).
snap_area() {
  settle
  import -window root -crop "$4x$5+$2+$3" +repage "$out/$1.png" 2>/dev/null || { why "the screen could not be captured"; return 1; }
  shrink "$out/$1.png"
}
# The newest visible window of process $1 that is not $2 (a pop-up menu).
popup_of() {
  local w
  w=$(visible_windows "$1" | grep -vx "$2" | tail -1)
  [ -n "$w" ] && echo "$w"
}
# snap_menu <picture> <pid> <owner window>: the pop-up menu together with the part of its window it belongs to.
snap_menu() {
  local menu x y w h bx by bw bh left top right bottom
  wait_for 5 popup_of "$2" "$3" || { why "the menu did not open"; return 1; }
  menu=$(popup_of "$2" "$3")
  x=$(field "$menu" X); y=$(field "$menu" Y); w=$(field "$menu" WIDTH); h=$(field "$menu" HEIGHT)
  bx=$(field "$3" X); by=$(field "$3" Y); bw=$(field "$3" WIDTH); bh=$(field "$3" HEIGHT)
  left=$(( x - 160 < 0 ? 0 : x - 160 )); right=$(( x + w + 160 > bx + bw ? bx + bw : x + w + 160 ))
  top=$(( y < by ? y : by )); bottom=$(( y + h > by + bh ? y + h : by + bh ))
  snap_area "$1" "$left" "$top" $(( right - left )) $(( bottom - top ))
}

# ---- the player ------------------------------------------------------------------------------

player_pid= bar= player_channel=
stop_player() {
  alive "$player_pid" && { kill "$player_pid"; wait "$player_pid" 2>/dev/null; }
  player_pid= bar= player_channel=
}
# need_player <channel>: a player with its bar at the top on that channel and no other window open.
need_player() {
  if alive "$player_pid" && [ "$player_channel" = "$1" ] && [ "$(visible_windows "$player_pid" | wc -l)" = 1 ] &&
     [ "$(field "$bar" Y)" = 0 ]; then
    return 0
  fi
  stop_player
  rm -rf "$TAVO_SETTINGS_DIR"
  mkdir -p "$TAVO_SETTINGS_DIR/machine/Software/Corvenna/TavoPlayer"
  printf 'sz:ActiveSubscriber=%s\n' "$1" > "$TAVO_SETTINGS_DIR/machine/Software/Corvenna/TavoPlayer/.values"
  "$player" "Path=$demo/" 2>"$work/player.err" &
  player_pid=$!; started+=("$player_pid")
  bar=$(await "$player_pid" TavoPlayer 20) || { why "the player showed no bar: $(tail -3 "$work/player.err")"; return 1; }
  player_channel=$1
  # The ticker starts each round with a blank gap; "Next Channel" skips it to the caption.
  settle 0.5
  click 89 34
}
# The bar's buttons, as the player lays them out: Button1 starts at 64, each
# next one 1 pixel after the one before, 76 wide up to 6 characters, 2 x
# characters + 62 up to 14, 2 x characters + 86 from 15 ("&" counts twice).
# button_left <channel> <n>: the left edge of button n (as if all buttons before it fit).
button_left() {
  local ini="$demo/$1/!Tavo.ini" left=64 i caption len
  for (( i = 1; i < $2; i++ )); do
    caption=$(tr -d '\r' < "$ini" | sed -n "s/^Button$i=//p" | sed 's/&/&&/g')
    len=${#caption}
    if (( len <= 6 )); then left=$(( left + 76 + 1 ))
    elif (( len <= 14 )); then left=$(( left + 2 * len + 62 + 1 ))
    else left=$(( left + 2 * len + 86 + 1 )); fi
  done
  echo "$left"
}
# The right-hand controls, from the right edge: close 22, minimize 18, sound 21 (4 apart), up/down 34 (2 apart),
# the playlist's Play 54 (4 apart); the five media buttons of 23 end where Play ends, 2 apart.
play_x() { echo $(( screen_width - 159 + 27 )); }
down_x() { echo $(( screen_width - 101 + 17 )); }
media_x() { echo $(( screen_width - 159 + 54 - 23 - $1 * 25 + 11 )); }  # 0 FF, 1 Rewind, 2 Stop, 3 Play, 4 Pause
menu_image_x() { echo $(( screen_width - 8 - 120 - 4 - 12 )); }
search_x() { echo $(( screen_width - 8 - 120 - 4 - 24 - 4 - 22 + 11 )); }
ticker_row_y=34

shot_player_bar_top() {
  need_player "Town News" || return 1
  settle 1.5
  snap player-bar-top "$bar"
}

shot_player_overflow_menu() {
  need_player "Town News" || return 1
  # BtnMenu sits where the first button that does not fit would have started.
  local first_hidden=8
  click $(( $(button_left "Town News" $first_hidden) + 8 )) 10
  snap_menu player-overflow-menu "$player_pid" "$bar" || return 1
  key Escape
}

shot_player_channel_menu() {
  need_player "Town News" || return 1
  click "$(menu_image_x)" "$ticker_row_y"
  snap_menu player-channel-menu "$player_pid" "$bar" || return 1
  key Escape
}

shot_player_search() {
  need_player "Town News" || return 1
  click "$(search_x)" "$ticker_row_y"
  settle 0.3
  xdotool type --delay 20 "ticker"
  click $(( $(search_x) - 11 + 22 + 4 + 113 + 4 + 14 )) "$ticker_row_y"
  snap_menu player-search "$player_pid" "$bar"
}

# The search's menu (left open by the picture before) picks the second engine.
shot_player_browser() {
  local browser
  if ! alive "$player_pid" || ! popup_of "$player_pid" "$bar" >/dev/null; then shot_player_search || return 1; fi
  key Down Return
  wait_for 60 window_titled "$player_pid" "Tavo Browser - Search the help" ||
    { why "no window \"Tavo Browser - Search the help\" opened: $(tail -2 "$work/player.err")"; return 1; }
  browser=$(window_titled "$player_pid" "Tavo Browser - Search the help")
  snap player-browser "$browser" 1.5 || return 1
  stop_player   # the browser window has no close button of its own; a fresh player follows
}

shot_player_preferences() {
  need_player "Town News" || return 1
  local dialog
  click "$(menu_image_x)" "$ticker_row_y"
  settle 0.4
  key Down Return
  dialog=$(await "$player_pid" Preferences) || { why "Preferences did not open"; return 1; }
  snap player-preferences "$dialog" || return 1
}

# "Yellow on Blue" and ticker position "Bottom" in the preferences, then OK.
shot_player_bar_bottom() {
  local dialog
  if ! dialog=$(window_titled "$player_pid" Preferences); then
    shot_player_preferences || return 1
    dialog=$(window_titled "$player_pid" Preferences)
  fi
  click_in "$dialog" 118 189; settle 0.4   # the colour scheme box
  key End Return                           # its last scheme
  click_in "$dialog" 380 211; settle 0.3   # Ticker Position: Bottom
  click_in "$dialog" $(( $(window_width "$dialog") - 220 )) 400   # OK, the first of the three buttons at the right
  wait_for 10 bash -c "[ \"\$(xdotool getwindowgeometry --shell $bar | sed -n 's/^Y=//p')\" = $(( screen_height - 50 )) ]" ||
    { why "the bar did not move to the bottom after OK"; return 1; }
  click 89 $(( screen_height - 50 + ticker_row_y ))
  settle 1.5
  snap player-bar-bottom "$bar" || return 1
  stop_player   # the next start begins from fresh settings again
}

# open_set <button> <title>: the Art Gallery's button that opens a picture window.
open_set() {
  need_player "Art Gallery" || return 1
  click $(( $(button_left "Art Gallery" "$1") + 20 )) 11
  set_window=$(await "$player_pid" "$2") || { why "no window \"$2\" opened"; return 1; }
}
close_set() {
  click $(( screen_width - 12 )) $(( $(field "$set_window" Y) + 10 ))
  wait_for 10 gone "$player_pid" "$1" || stop_player
}

shot_player_slideshow() {
  open_set 3 "Slide Show" || return 1
  snap player-slideshow "$set_window" 1.5 || return 1
  close_set "Slide Show"
}

shot_player_thumbnails() {
  open_set 4 "ThumbNail Viewer" || return 1
  snap player-thumbnails "$set_window" 1.5 || return 1
  close_set "ThumbNail Viewer"
}

# The Art Gallery's playlist: its first item is the slideshow, and the media controls take the streaming ad's place.
shot_player_playlist() {
  need_player "Art Gallery" || return 1
  click "$(play_x)" 11
  wait_for 10 window_titled "$player_pid" "Slide Show" || { why "Play did not start the playlist's slideshow"; return 1; }
  snap player-playlist "$bar" 1
}

# The video window: the playlist's last item, a clip with a synchronized text, plays in it when its turn comes.
shot_player_video() {
  local video
  if ! window_titled "$player_pid" "Slide Show" >/dev/null; then shot_player_playlist || return 1; fi
  # The slideshow and the thumbnail set show for 8 seconds each; the two clips follow, each until it ends.
  wait_for 12 window_titled "$player_pid" "ThumbNail Viewer" || { why "the playlist did not reach its thumbnail set"; return 1; }
  wait_for 12 gone "$player_pid" "ThumbNail Viewer" || { why "the playlist did not end its thumbnail set"; return 1; }
  # The first clip hides the bar (Ticker Off); the bar is back for the second.
  wait_for 10 gone "$player_pid" TavoPlayer || { why "the first clip did not hide the bar"; return 1; }
  wait_for 20 window_titled "$player_pid" TavoPlayer || { why "the bar did not come back for the second clip"; return 1; }
  video=$(await "$player_pid" "Tavo Player" 15) || { why "the second clip opened no video window: $(tail -2 "$work/player.err")"; return 1; }
  sleep 2.5   # two seconds in, the clip's synchronized question is shown in its prompt panel
  snap_seen player-video "$video" || return 1
  stop_player
}

# ---- the player's setup wizard ---------------------------------------------------------------

setup_window= setup_page=0
# setup_at <page>: the setup wizard, opened by "Install on This PC" (the last entry of the
# overflow menu at this screen width) and gone through with its access keys up to that page.
setup_at() {
  if [ "$setup_page" = 0 ] || ! alive "$player_pid" || ! window_titled "$player_pid" "Tavo Setup - Harbour Town" >/dev/null; then
    need_player "Town News" || return 1
    click $(( $(button_left "Town News" 8) + 8 )) 10
    wait_for 5 popup_of "$player_pid" "$bar" || { why "the overflow menu did not open"; return 1; }
    key Up Return
    setup_window=$(await "$player_pid" "Tavo Setup - Harbour Town") || { why "the setup wizard did not open"; return 1; }
    setup_page=1
  fi
  xdotool windowfocus --sync "$setup_window" 2>/dev/null
  while [ "$setup_page" -lt "$1" ]; do
    case $setup_page in
      1) key alt+y ;;
      2|3) key alt+n ;;
      4) key alt+i ;;
      5) key alt+o ;;
    esac
    setup_page=$(( setup_page + 1 ))
    settle 0.4
  done
  [ "$setup_page" = "$1" ] || why "the wizard is past page $1"
}
shot_setup_reasons() { setup_at 1 && snap setup-reasons "$setup_window"; }
shot_setup_folder() { setup_at 2 && snap setup-folder "$setup_window"; }
shot_setup_ready() { setup_at 4 && snap setup-ready "$setup_window"; }
shot_setup_complete() {
  setup_at 5 || return 1
  wait_for 20 bash -c "[ \"\$(xdotool getwindowname $setup_window)\" = 'Tavo Setup - Harbour Town' ] && \
    [ \"\$(xdotool getwindowgeometry --shell $setup_window | sed -n 's/^WIDTH=//p')\" = 340 ]" ||
    { why "the installation did not reach its last page: $(last_message "$work/player.err")"; return 1; }
  snap setup-complete "$setup_window" || return 1
  stop_player; setup_page=0
}

# ---- the creator -----------------------------------------------------------------------------

creator_pid= creator_bar= wizard=
stop_creator() {
  alive "$creator_pid" && { kill "$creator_pid"; wait "$creator_pid" 2>/dev/null; }
  creator_pid= creator_bar= wizard= wizard_step_shown=
}
window_sized() {
  local w
  for w in $(visible_windows "$1"); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && [ "$(field "$w" WIDTH)" = "$3" ] && { echo "$w"; return 0; }
  done
  return 1
}
# The creator on its demo work area ("Harbour Town"), its bar at the bottom.
# When it cannot start, the pictures after the first failure say so at once.
creator_broken=
need_creator() {
  [ -n "$creator_broken" ] && { why "$creator_broken"; return 1; }
  alive "$creator_pid" && return 0
  "$creator" 2>"$work/creator.err" &
  creator_pid=$!; started+=("$creator_pid")
  if ! wait_for 20 window_sized "$creator_pid" "Creator - Harbour Town" "$screen_width"; then
    creator_broken="the creator showed no bar: $(last_message "$work/creator.err")"
    why "$creator_broken"
    return 1
  fi
  creator_bar=$(window_sized "$creator_pid" "Creator - Harbour Town" "$screen_width")
}
# The bar's buttons that open the wizard: "Instructions" (step 0) and "Publish Presentation" (step 11)
# in the top strip, "Step 1" to "Step 10" in the row below it.
click_step() {
  local strip=$(( (screen_width - 380) / 5 ))
  case $1 in
    0) click_in "$creator_bar" $(( strip + strip / 2 )) 12 ;;
    11) click_in "$creator_bar" $(( 3 * strip + strip / 2 )) 12 ;;
    *) click_in "$creator_bar" $(( 72 + ($1 - 1) * 63 + 31 )) 39 ;;
  esac
}
# The page of a step is part of this build when its class is in the program;
# until then the wizard shows the step's outline, which is no picture of the page.
page_built() { grep -qaE "TFmStep$1([^0-9]|$)" "$creator"; }
# A fingerprint of the wizard page's title line.
page_title() { import -window "$1" -crop 740x30+0+56 +repage ppm:- 2>/dev/null | md5sum; }
# page_left <wizard> <title before>: true once the page has changed. Step 6 asks for a
# file name for the playlist text of its item when it is left; the name it proposes is taken.
page_left() {
  local box
  if box=$(window_titled "$creator_pid" "File name"); then press_enter "$box"; return 1; fi
  [ "$(page_title "$1")" != "$2" ]
}
# wizard_to <step> [what to do on the page]: the wizard at that step's page.
wizard_step_shown=
wizard_to() {
  need_creator || return 1
  page_built "$1" || { why "Step $1's page is not part of this TavoCreator build (the wizard shows its outline only)"; return 1; }
  [ "$wizard_step_shown" = "$1" ] && alive "$creator_pid" && return 0
  local before=
  [ -n "$wizard" ] && before=$(page_title "$wizard")
  wizard_step_shown=
  click_step "$1"
  wait_for 10 window_sized "$creator_pid" "Creator - Harbour Town" 754 ||
    { why "the wizard did not open: $(last_message "$work/creator.err")"; return 1; }
  wizard=$(window_sized "$creator_pid" "Creator - Harbour Town" 754)
  # The page is drawn once its title has changed.
  [ -n "$before" ] && { wait_for 10 page_left "$wizard" "$before" || { why "the wizard stayed on its page"; return 1; }; }
  if [ -n "${2:-}" ]; then "$2" || return 1; fi
  wizard_step_shown=$1
}
wizard_step() { wizard_to "$@" && snap "creator-step$1" "$wizard"; }

shot_creator_bar() {
  need_creator || return 1
  snap creator-bar "$creator_bar" 1
}
shot_creator_control_menu() {
  need_creator || return 1
  click_in "$creator_bar" 90 12
  snap_menu creator-control-menu "$creator_pid" "$creator_bar" || return 1
  key Escape
}
shot_creator_step0() { wizard_step 0; }
shot_creator_step1() { wizard_step 1; }
# Steps 2 and 3 open with no set chosen; the ">" beside the set's name shows the library's first set.
first_set() { click_in "$wizard" 165 200; }
shot_creator_step2() { wizard_step 2 first_set; }
shot_creator_step3() { wizard_step 3 first_set; }
shot_creator_step4() { wizard_step 4; }
shot_creator_ticker_text() {
  local editor
  wizard_to 4 || return 1
  click_in "$wizard" 100 415   # "Assign Idle Ticker Text"
  editor=$(await "$creator_pid" "Tavo Player Ticker Text - Ticker.txt") || { why "the ticker text editor did not open"; return 1; }
  snap creator-ticker-text "$editor" || return 1
  key Escape
  wait_for 5 gone "$creator_pid" "Tavo Player Ticker Text - Ticker.txt" || stop_creator
}
# The creator as it looks at work: the wizard on Step 4 above its bar.
shot_creator_overview() {
  wizard_to 4 || return 1
  local top
  top=$(field "$wizard" Y)
  snap_area creator-overview 0 "$top" "$screen_width" $(( $(field "$creator_bar" Y) + $(field "$creator_bar" HEIGHT) - top ))
}
shot_creator_step5() { wizard_step 5; }
shot_creator_step6() { wizard_step 6; }
shot_creator_step7() { wizard_step 7; }
shot_creator_step8() { wizard_step 8; }
shot_creator_step9() { wizard_step 9; }
shot_creator_step10() { wizard_step 10; }
shot_creator_step11() { wizard_step 11; }

publisher_or_message() {
  window_titled "$creator_pid" "Tavo Publisher - Harbour Town" || [ "$(grep -c . "$work/creator.err")" -gt "$1" ]
}
# publisher_page <picture> <button index in the bar's top strip>: the publisher opened by that publish button.
publisher_page() {
  local strip=$(( (screen_width - 380) / 5 )) publisher
  need_creator || return 1
  local said
  said=$(grep -c . "$work/creator.err")
  click_in "$creator_bar" $(( 4 * strip + ($2 - 4) * 95 + 47 )) 12
  # The window opens, or a message says why not.
  wait_for 10 publisher_or_message "$said"
  if ! publisher=$(window_titled "$creator_pid" "Tavo Publisher - Harbour Town"); then
    why "no window \"Tavo Publisher - Harbour Town\" opened; the creator said: $(last_message "$work/creator.err")"
    stop_creator
    return 1
  fi
  snap "$1" "$publisher"
}
shot_publisher_ftp() { publisher_page publisher-ftp 4; }
shot_publisher_cd() { publisher_page publisher-cd 5; }
shot_publisher_exe() { publisher_page publisher-exe 6; }
shot_publisher_network() { publisher_page publisher-network 7; }

# ---- the self-extracting file ----------------------------------------------------------------

sfx_pid= sfx_step=0 sfx_window=
# sfx_at <step>: 1 the publisher's message, 2 the folder question, 3 the password prompt.
sfx_at() {
  if [ "$sfx_step" = 0 ] || ! alive "$sfx_pid"; then
    [ -x "$make_sfx" ] || { why "$make_sfx is missing"; return 1; }
    [ -f "$build/examples/DemoArea/ZipSFX32.bin" ] || { why "the demo work area has no ZipSFX32.bin"; return 1; }
    "$make_sfx" "$build/examples/DemoArea" "Harbour Town" "$work/Harbour Town.exe" --browse --password "gulls" \
      --message "Welcome aboard" "Harbour Town news, sports and art for your desktop." 2>"$work/sfx.err" ||
      { why "make-sfx failed: $(cat "$work/sfx.err")"; return 1; }
    (cd "$work" && exec "./Harbour Town.exe") 2>"$work/sfx.err" &
    sfx_pid=$!; started+=("$sfx_pid")
    # The file's launcher runs the extractor's windows as its child.
    wait_for 20 pgrep -P "$sfx_pid" || { why "the extractor's launcher started no windows"; return 1; }
    sfx_windows=$(pgrep -P "$sfx_pid" | head -1)
    sfx_window=$(await "$sfx_windows" "Welcome aboard" 20) || { why "the extractor showed no message"; return 1; }
    sfx_step=1
  fi
  while [ "$sfx_step" -lt "$1" ]; do
    press_enter "$sfx_window"
    wait_for 10 bash -c "! xdotool search --onlyvisible --pid $sfx_windows 2>/dev/null | grep -qx $sfx_window" ||
      { why "the extractor's window did not close"; return 1; }
    sfx_window=$(await "$sfx_windows" "Harbour Town" 10) || { why "the extractor's next window did not open"; return 1; }
    sfx_step=$(( sfx_step + 1 ))
  done
}
shot_sfx_message() { sfx_at 1 && snap sfx-message "$sfx_window"; }
shot_sfx_folder() { sfx_at 2 && snap sfx-folder "$sfx_window"; }
shot_sfx_password() {
  sfx_at 3 || return 1
  xdotool windowfocus --sync "$sfx_window" 2>/dev/null
  xdotool type --delay 20 "gulls"
  snap sfx-password "$sfx_window" || return 1
  kill "$sfx_pid" 2>/dev/null; sfx_step=0
}

# ---- the run ---------------------------------------------------------------------------------

# Step 7 comes before Step 6: leaving Step 6 makes a playlist text file, which Step 7 would then list.
SHOTS=(
  player_bar_top player_overflow_menu player_channel_menu player_search player_browser
  player_preferences player_bar_bottom
  player_slideshow player_thumbnails player_playlist player_video
  setup_reasons setup_folder setup_ready setup_complete
  creator_bar creator_control_menu creator_step0 creator_step1 creator_step2 creator_step3 creator_step4
  creator_ticker_text creator_overview creator_step5 creator_step7 creator_step6 creator_step8 creator_step9 creator_step10
  creator_step11 publisher_ftp publisher_cd publisher_exe publisher_network
  sfx_message sfx_folder sfx_password
)
[ -n "${TAVO_SHOTS:-}" ] && read -r -a SHOTS <<< "$TAVO_SHOTS"   # a few of them, by name

failed=()
for s in "${SHOTS[@]}"; do
  REASON=
  if "shot_$s"; then
    echo "made: $s"
  else
    echo "could not make: $s: ${REASON:-no reason given}"
    failed+=("$s")
    # The programs may be anywhere now: the next picture starts them afresh.
    stop_player; stop_creator; setup_page=0; sfx_step=0
  fi
done
stop_player; stop_creator

if [ ${#failed[@]} -gt 0 ]; then
  echo "screenshots: ${#failed[@]} of ${#SHOTS[@]} pictures could not be made: ${failed[*]}" >&2
  exit 1
fi
echo "screenshots: all ${#SHOTS[@]} pictures written to $out"
