#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Windows-1252 text in a channel's files survives the real creator: Step 4 and
# the ticker text editor opened on it and closed without a change leave the
# caption, the logo link and every ticker line byte for byte as they were
# (0xE9 stays one byte, not the three of a replacement character).
# With E2E_SHOTS set to a folder, screenshots of Step 4 and the editor are written there.
set -uo pipefail
creator=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/" TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run"
export XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err"
channel="$work/area/Projects/Show/A"
mkdir -p "$channel"
printf '[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n' > "$work/area/Projects/Show/Project.ini"
printf '[Sponsor Options]\r\nSponsor Logo Link=caf\xe9.htm\r\nCaption Text=Caf\xe9 Concerts\r\n' > "$channel/!Tavo.ini"
printf 'Caf\xe9 Concerts tonight|caf\xe9.htm\r\nNa\xefve art at the pier|\r\n' > "$channel/Ticker.txt"
cp "$channel/Ticker.txt" "$work/Ticker.before"
printf '[General]\r\nCurProject=Show\r\n' > "$work/area/TavoCreator.ini"

"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 window_titled $pid "Creator - Show" || fail "no bar"
bar=$(window_titled $pid "Creator - Show")
settle $pid
click_at $pid "$bar" 165 38  # the bar's "Step 2" opens the wizard
wizard_open() { local w; for w in $(visible_windows $pid); do [ "$(field $w WIDTH)" = 754 ] && { echo $w; return 0; }; done; return 1; }
wait_for 20 wizard_open || fail "the wizard did not open"
wizard=$(wizard_open)
click_step $pid "$wizard" 4
shot bytes-step4
click_at $pid "$wizard" 100 415  # "Assign Idle Ticker Text"
wait_for 20 window_titled $pid "Tavo Player Ticker Text - Ticker.txt" || fail "the ticker text editor did not open"
editor=$(window_titled $pid "Tavo Player Ticker Text - Ticker.txt")
settle $pid
shot bytes-editor
click_at $pid "$editor" 545 279  # OK
wait_for 20 bash -c "! xdotool search --onlyvisible --name 'Tavo Player Ticker Text' >/dev/null" || fail "the editor did not close"
cmp "$work/Ticker.before" "$channel/Ticker.txt" ||
  fail "Ticker.txt changed: $(od -c "$channel/Ticker.txt" | head -5)"
click_step $pid "$wizard" 0  # leaving Step 4 saves it
settle $pid
grep -aq $'^Caption Text=Caf\xe9 Concerts\r$' "$channel/!Tavo.ini" ||
  fail "the caption's bytes changed: $(grep -a Caption "$channel/!Tavo.ini" | od -c | head -3)"
grep -aq $'^Sponsor Logo Link=caf\xe9.htm\r$' "$channel/!Tavo.ini" ||
  fail "the logo link's bytes changed: $(grep -a 'Logo Link' "$channel/!Tavo.ini" | od -c | head -3)"
grep -aq $'\xef\xbf\xbd' "$channel/!Tavo.ini" "$channel/Ticker.txt" && fail "a replacement character was written"
echo "ok: Step 4 and the ticker text editor kept the Windows-1252 bytes"
