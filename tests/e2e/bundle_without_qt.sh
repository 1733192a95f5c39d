#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The published player on a desktop where neither Qt nor libarchive is
# installed (tests/e2e/without-qt.sh hides them): the demo is published as
# one file, with a message, the folder question and a password; started
# there, the file shows its windows, extracts, and its player shows the bar
# on the demo; a CD copy of the player made from the work area's FileSet as
# the CD route copies it shows the bar too; a file without the player says
# that it needs Qt. Printed: the sizes of the file with
# and without the built-in browser, and the time from the last answer in the
# extractor to the bar.
#   bundle_without_qt.sh <make-sfx> <demo work area>
set -uo pipefail
make_sfx=$1
area=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export TMPDIR="$work/tmp" HOME="$work/home"
mkdir -p "$TMPDIR" "$HOME"
use_private_settings player
E2E_LOGS="$work/sfx.err $work/cd.err"
without_qt=$here/without-qt.sh

"$without_qt" bash -c 'ls /usr/lib/x86_64-linux-gnu/libQt6Core.so.6 /usr/lib/x86_64-linux-gnu/libarchive.so.13 2>/dev/null' \
  && fail "the namespace still shows the system's Qt or libarchive"

run="$work/dl/Harbour Town.run"
mkdir -p "$work/dl"
"$make_sfx" "$area" "Harbour Town" "$run" --browse --password "gulls" \
  --message "Welcome aboard" "Harbour Town news, sports and art for your desktop." \
  || fail "the self-extracting file was not built"
"$make_sfx" "$area" "Harbour Town" "$work/small.run" --no-browser || fail "the file without the browser was not built"
echo "size: with the built-in browser $(stat -c %s "$run") bytes, without $(stat -c %s "$work/small.run") bytes"
[ "$(stat -c %s "$work/small.run")" -lt 60000000 ] || fail "the file without the browser is 60 MB or more"

# The published file itself, started as a receiver starts it.
(cd "$work/dl" && exec "$without_qt" "$run") 2>"$work/sfx.err" &
sfx=$!; pids+=($sfx)
wait_for 30 extractor_window $sfx "Welcome aboard" || fail "the file showed no message without the system's Qt"
box=$(extractor_window $sfx "Welcome aboard")
settle "$(pgrep -P $sfx | head -1)"; shot bundle-1-message
press_enter "$box"
wait_for 10 extractor_window $sfx "Harbour Town" || fail "the folder question did not appear"
box=$(extractor_window $sfx "Harbour Town")
settle "$(pgrep -P $sfx | head -1)"; shot bundle-2-folder
press_enter "$box"
wait_for 10 bash -c "! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx $box" \
  || fail "the folder question did not close"
wait_for 10 extractor_window $sfx "Harbour Town" || fail "the password was not asked"
windows=$(pgrep -P $sfx | head -1)
type_answer "$windows" "Harbour Town" "gulls" || fail "the password could not be typed"
answered=$(date +%s%N)
wait_for 30 any_window_titled TavoPlayer || fail "the extracted player showed no bar without the system's Qt"
shown=$(date +%s%N)
echo "time: from the last answer to the bar $(( (shown - answered) / 1000000 )) ms"
bar=$(any_window_titled TavoPlayer)
player=$(xdotool getwindowpid "$bar"); pids+=($player)
[ "$(window_width "$bar")" -gt 1000 ] || fail "the extracted player showed a message, not the bar"
extracted="$HOME/Harbour Town"
[ "$(readlink -f /proc/$player/exe)" = "$(readlink -f "$extracted/TavoPlayer.exe")" ] \
  || fail "the bar does not belong to the extracted player"
[ -x "$extracted/browser/QtWebEngineProcess" ] || fail "the browser's helper program is not executable"
wait_for 10 bash -c "! kill -0 $sfx" || fail "the extractor did not end after starting the player"
[ -z "$(find "$TMPDIR" -maxdepth 1 -name 'tavo-extractor-*')" ] || fail "the extractor left its working folder behind"
settle "$player"; shot bundle-3-extracted-bar
kill $player; wait_for 10 bash -c "! kill -0 $player"
echo "ok: the published file extracts and its player shows the bar without the system's Qt"

# A CD copy: the presentation in its folder, the player's files at the root,
# the browser's part left out (the author's choice).
mkdir -p "$work/cd"
cp -r "$area/Projects/Harbour Town" "$work/cd/"
(cd "$area/FileSet" && find . -type f ! -name ZipSFX32.bin ! -name TavoBrowser.so ! -path "./browser/*" -print0 \
  | while IFS= read -r -d '' f; do mkdir -p "$work/cd/$(dirname "$f")"; cp -p "$f" "$work/cd/$f"; done)
mv "$work/cd/TavoPlayer" "$work/cd/TavoPlayer.exe"
"$without_qt" "$work/cd/TavoPlayer.exe" "Path=$work/cd/Harbour Town/" 2>"$work/cd.err" &
pid=$!; pids+=($pid)
wait_for 30 window_titled $pid TavoPlayer || fail "the CD copy's player showed no bar without the system's Qt"
bar=$(window_titled $pid TavoPlayer)
[ "$(window_width "$bar")" -gt 1000 ] || fail "the CD copy's player showed a message, not the bar"
settle $pid; shot bundle-4-cd-bar
kill $pid; wait $pid 2>/dev/null
grep -qi "error while loading\|could not load the Qt platform" "$work/cd.err" "$work/sfx.err" \
  && fail "a library or Qt plugin was missing"
echo "ok: the CD copy's player shows the bar without the system's Qt"

# A file published without the player carries no Qt: there its launcher says
# so, ends, and leaves no working folder behind.
"$make_sfx" "$area" "Harbour Town" "$work/bare.run" --no-player || fail "the file without the player was not built"
timeout 60 "$without_qt" "$work/bare.run" >/dev/null 2>"$work/bare.err"; status=$?
[ $status = 1 ] || fail "the file without the player ended with status $status, not 1: $(cat "$work/bare.err")"
grep -q "needs the Qt 6 libraries" "$work/bare.err" || fail "the file without the player did not say what it lacks: $(cat "$work/bare.err")"
[ -z "$(find "$TMPDIR" -maxdepth 1 -name 'tavo-extractor-*')" ] || fail "the launcher left its working folder behind"
echo "ok: a file without the player says that it needs Qt"
exit 0
