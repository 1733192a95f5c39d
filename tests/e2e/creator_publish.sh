#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The publisher's whole road in a virtual display, as an author and a
# receiver walk it:
# - the creator opens the demo presentation; "Create EXE" opens the publisher
#   at its EXE page (password and user message as TavoCreator.ini keeps them),
#   the file name is typed, the start question answered, the file built
#   (libarchive, not loaded at start, is loaded by then);
# - "Create CD" publishes a CD master folder from the same window;
# - closing the publisher stores its settings privately (mode 600);
# - the EXE, run in a fresh home, shows the message, asks for the folder and
#   the password, extracts, and the player's bar appears on the demo;
# - the CD folder's TavoPlayer.exe, started with no arguments, shows its bar too.
# With E2E_SHOTS set to a folder, screenshots of every window are written there.
set -uo pipefail
creator=$1
demo=$2   # a work area holding "Projects/Harbour Town"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pid= sfx_pid= player_pid=
cleanup() {
  for p in $pid $sfx_pid $player_pid; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" TAVO_ECHO_MESSAGES=1 \
       XDG_RUNTIME_DIR="$work/run" HOME="$work/author"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$work/out" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err $work/sfx.err $work/player.err"
read_screen_size
gone() { ! xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1"; }
# Clicks at x,y inside window $1.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# Answers the start question with its preselected provider.
answer_start_question() {
  wait_for 20 window_titled $pid "Select Content Provider" || fail "no start question ($1)"
  local q
  q=$(window_titled $pid "Select Content Provider")
  settle $pid; shot "$2"
  press_enter "$q"
  wait_for 10 gone "$q" || fail "the start question did not close ($1)"
}
# Dismisses the creator's information box, whose text must contain $1.
confirm_info() {
  # Building the one file compresses the player and its browser (over 100 MB): minutes on a busy machine.
  wait_for 180 window_titled $pid TavoCreator || fail "no message after $2"
  grep -qF "$1" "$work/creator.err" || fail "the message after $2 does not say \"$1\""
  local box
  box=$(window_titled $pid TavoCreator)
  settle $pid; shot "$3"
  press_enter "$box"
  wait_for 10 gone "$box" || fail "the message after $2 did not close"
}

# ---- the author's work area: the demo presentation and the publisher's last settings
mkdir -p "$work/area/Projects"
cp -r "$demo/Projects/Harbour Town" "$work/area/Projects/"
printf '[General]\r\nCurProject=Harbour Town\r\n[Creator]\r\nCDDir=%s\r\nZipUserCanBrowse=1\r\nZipPWRequired=1\r\nZipShowInfo=1\r\nZipPW=gulls&ferries\r\nZipInfoTitle=Last title\r\nZipInfoText=Harbour Town news, sports and art.\\nFor your desktop.\r\n' \
  "$work/cd/" > "$work/area/TavoCreator.ini"
chmod 644 "$work/area/TavoCreator.ini"

"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 20 window_sized $pid "Creator - Harbour Town" "$screen_width" || fail "the creator's bar did not appear"
bar=$(window_sized $pid "Creator - Harbour Town" "$screen_width")
[ "$(stat -c %a "$work/area/TavoCreator.ini")" = 600 ] || fail "TavoCreator.ini holds ZipPW but is readable by others"
[ -f "$work/area/FileSet/TavoBrowser.so" ] && [ -f "$work/area/FileSet/ZipSFX32.bin" ] \
  || fail "the work area's FileSet lacks the browser plug-in or the extractor"
# libarchive is opened by the first EXE build, not at start.
grep -q libarchive "/proc/$pid/maps" && fail "the creator loaded libarchive at start"
settle $pid
# The publisher buttons of the bar's top strip: FTP Files, Create CD, Create EXE, Network.
strip=$(( (screen_width - 380) / 5 * 4 ))
bar_button() { click_in "$bar" $(( strip + $1 * 95 + 47 )) 12; }

# ---- EXE
bar_button 2
wait_for 20 window_titled $pid "Tavo Publisher - Harbour Town" || fail "Create EXE did not open the publisher"
pub=$(window_titled $pid "Tavo Publisher - Harbour Town")
xdotool windowmove --sync "$pub" 40 40
settle $pid; shot publisher-exe
# The tab pages start below the tab bar; the page's controls are placed from there.
page_y=$(( 8 + ${TAB_BAR_HEIGHT:-26} + 1 ))
page_x=$(( 8 + 1 ))
click_in "$pub" $(( page_x + 200 )) $(( page_y + 42 ))   # the EXE file name edit
xdotool type --delay 10 "$work/out/Harbour Town.exe"
# Typing the file name made it the message's title; the author gives it one of their own.
click_in "$pub" $(( page_x + 265 )) $(( page_y + 180 ))  # the Title Bar Caption edit
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "Welcome aboard"
click_in "$pub" $(( page_x + 116 )) $(( page_y + 305 ))  # Create Tavo Presentation
answer_start_question EXE start-question
confirm_info "$work/out/Harbour Town.exe has been created" "the EXE build" exe-created
exe="$work/out/Harbour Town.exe"
[ -x "$exe" ] || fail "no executable file was built"
grep -q '^StartWith=Town News' "$work/area/Projects/Harbour Town/Project.ini" \
  || fail "the start question's answer is not in Project.ini"
entries=$(unzip -Z1 "$exe" 2>/dev/null)
grep -qx 'TavoBrowser.so' <<<"$entries" || fail "the EXE lacks the player's browser plug-in"
grep -q libarchive "/proc/$pid/maps" || fail "the EXE was built without libarchive loaded"
echo "ok: the EXE was built from the publisher window ($(stat -c %s "$exe") bytes)"

# The other pages, for the record.
for n in 1 2 3; do
  xdotool windowfocus --sync "$pub" 2>/dev/null; xdotool key --clearmodifiers ctrl+Tab
  settle $pid; shot "publisher-page-$n"
done

# ---- CD
bar_button 1
settle $pid; shot publisher-cd
click_in "$pub" $(( page_x + 116 )) $(( page_y + 95 ))   # Create Tavo Presentation
answer_start_question CD start-question-cd
confirm_info "Your presentation has been copied to $work/cd" "the CD copy" cd-copied
cd="$work/cd"
diff -r -x Project.ini "$work/area/Projects/Harbour Town" "$cd/Harbour Town" >/dev/null || fail "the CD copy differs"
# The copy's Project.ini is the author's without the author's own folder.
diff <(grep -v '^Project Folder=' "$work/area/Projects/Harbour Town/Project.ini") \
     <(grep -v '^Project Folder=' "$cd/Harbour Town/Project.ini") >/dev/null || fail "the CD copy's Project.ini differs"
grep -q $'^Project Folder=\r$' "$cd/Harbour Town/Project.ini" || fail "the CD copy's Project.ini names the author's folder"
for f in TavoPlayer.exe TavoBrowser.so TavoPlayer.ini help/index.html AutoRun.inf; do
  [ -e "$cd/$f" ] || fail "the CD folder lacks $f"
done
[ -x "$cd/TavoPlayer.exe" ] || fail "the CD's player is not executable"
echo "ok: the CD folder holds the presentation, the player with its files, and AutoRun.inf"

# Closing the publisher stores its settings, privately.
xdotool windowclose "$pub" 2>/dev/null || xdotool windowkill "$pub"
wait_for 10 grep -q '^ZipPW=gulls&ferries' "$work/area/TavoCreator.ini" || fail "closing the publisher stored nothing"
[ "$(stat -c %a "$work/area/TavoCreator.ini")" = 600 ] || fail "TavoCreator.ini is not private after the publisher wrote it"
kill $pid; wait $pid 2>/dev/null; pid=
echo "ok: publisher settings written with mode 600"

# ---- the receiver runs the EXE in a fresh home
export HOME="$work/receiver" TAVO_SETTINGS_DIR="$work/receiver-settings"
mkdir -p "$HOME"
(cd "$work/out" && exec "$exe") 2>"$work/sfx.err" &
sfx_pid=$!
wait_for 20 extractor_window $sfx_pid "Welcome aboard" || fail "the user message did not appear"
box=$(extractor_window $sfx_pid "Welcome aboard")
settle "$(pgrep -P $sfx_pid | head -1)"; shot stub-message
press_enter "$box"
wait_for 10 gone "$box" || fail "the message did not close"
wait_for 20 extractor_window $sfx_pid "Harbour Town" || fail "the folder question did not appear"
box=$(extractor_window $sfx_pid "Harbour Town")
settle "$(pgrep -P $sfx_pid | head -1)"; shot stub-folder
press_enter "$box"
wait_for 10 gone "$box" || fail "the folder question did not close"
wait_for 20 extractor_window $sfx_pid "Harbour Town" || fail "the password prompt did not appear"
box=$(extractor_window $sfx_pid "Harbour Town")
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool type --delay 30 "gulls&ferries"
settle "$(pgrep -P $sfx_pid | head -1)"; shot stub-password
press_enter "$box"
wait_for 40 any_window_titled TavoPlayer || fail "the extracted player's bar did not appear"
bar=$(any_window_titled TavoPlayer)
player_pid=$(xdotool getwindowpid "$bar")
extracted="$HOME/Harbour Town"
[ "$(readlink -f /proc/$player_pid/exe)" = "$(readlink -f "$extracted/TavoPlayer.exe")" ] \
  || fail "the bar does not belong to the extracted player"
[ -f "$extracted/TavoBrowser.so" ] || fail "the browser plug-in was not extracted beside the player"
settle $player_pid; shot exe-player-bar
stop_process $player_pid; player_pid=
wait $sfx_pid 2>/dev/null; sfx_pid=
echo "ok: the EXE ran in a fresh home and its player showed the demo"

# ---- the CD's player, started as AutoPlay would: no arguments
(cd / && exec "$cd/TavoPlayer.exe") 2>"$work/player.err" &
player_pid=$!
wait_for 30 window_titled $player_pid TavoPlayer || fail "the CD's player showed no bar"
settle $player_pid; shot cd-player-bar
grep -qi "no presentation" "$work/player.err" && fail "the CD's player found no presentation"
echo "ok: the CD's TavoPlayer.exe started without arguments shows its bar"
exit 0
