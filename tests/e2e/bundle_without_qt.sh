#!/usr/bin/env bash
# The published player on a desktop where neither Qt nor libarchive is
# installed (tests/e2e/without-qt.sh hides them): the demo is published as
# one file; the player extracted from it, and a CD copy of the player made
# from the work area's FileSet as the CD route copies it, each show the bar on
# the demo there. The sizes of the file with and without the built-in browser
# are printed.
#   bundle_without_qt.sh <make-sfx> <sfx-extract> <demo work area>
set -uo pipefail
make_sfx=$1
sfx_extract=$2
area=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export TMPDIR="$work"
use_private_settings player
E2E_LOGS="$work/extracted.err $work/cd.err"
without_qt=$here/without-qt.sh

"$here/without-qt.sh" bash -c 'ls /usr/lib/x86_64-linux-gnu/libQt6Core.so.6 /usr/lib/x86_64-linux-gnu/libarchive.so.13 2>/dev/null' \
  && fail "the namespace still shows the system's Qt or libarchive"

run="$work/dl/Harbour Town.run"
mkdir -p "$work/dl"
"$make_sfx" "$area" "Harbour Town" "$run" || fail "the self-extracting file was not built"
"$make_sfx" "$area" "Harbour Town" "$work/small.run" --no-browser || fail "the file without the browser was not built"
echo "size: with the built-in browser $(stat -c %s "$run") bytes, without $(stat -c %s "$work/small.run") bytes"
[ "$(stat -c %s "$work/small.run")" -lt 60000000 ] || fail "the file without the browser is 60 MB or more"

# The player extracted from the published file.
"$sfx_extract" "$run" "$work/extracted" >/dev/null || fail "the file could not be extracted"
[ -x "$work/extracted/TavoPlayer.exe" ] || fail "the extracted player is not executable"
[ -x "$work/extracted/browser/QtWebEngineProcess" ] || fail "the browser's helper program is not executable"
"$without_qt" "$work/extracted/TavoPlayer.exe" "Path=$work/extracted/Harbour Town/" 2>"$work/extracted.err" &
pid=$!; pids+=($pid)
wait_for 30 window_titled $pid TavoPlayer || fail "the extracted player showed no bar without the system's Qt"
bar=$(window_titled $pid TavoPlayer)
[ "$(window_width "$bar")" -gt 1000 ] || fail "the extracted player showed a message, not the bar"
sleep 1; shot bundle-extracted-bar
kill $pid; wait $pid 2>/dev/null
echo "ok: the extracted player shows the bar without the system's Qt"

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
sleep 1; shot bundle-cd-bar
kill $pid; wait $pid 2>/dev/null
grep -qi "error while loading\|could not load the Qt platform" "$work/cd.err" "$work/extracted.err" \
  && fail "a library or Qt plugin was missing"
echo "ok: the CD copy's player shows the bar without the system's Qt"
exit 0
