#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The wizard's help sounds in the real creator, with them on (PlayHelpWav=1, "Quiet Please" not ticked):
# - at start the creator has none of the media libraries (nor libarchive) loaded;
# - a step without a sound file loads nothing either;
# - the first step with one loads the media plugin from the program's data
#   and plays the file (the media framework holds it open while it plays);
# - leaving the step stops the sound (the file is let go).
set -uo pipefail
creator=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
work=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export TAVO_CREATOR_HOME="$work/area/"
use_private_settings creator
mkdir -p "$work/area/Projects/Show/A" "$work/area/Help"
printf '[Subscribers]\r\nSubscriber1=A\r\nStartWith=A\r\n' > "$work/area/Projects/Show/Project.ini"
printf '' > "$work/area/Projects/Show/A/!Tavo.ini"
printf '[General]\r\nCurProject=Show\r\nPlayHelpWav=1\r\n' > "$work/area/TavoCreator.ini"
# Step 4's sound: 20 seconds of a quiet tone, long enough to be playing when looked at.
python3 - "$work/area/Help/Step4.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000)
    w.writeframes(b"".join(struct.pack("<h", int(800 * math.sin(i / 8))) for i in range(8000 * 20)))
PY

maps_have() { grep -q "$2" "/proc/$1/maps"; }
holds_open() { ls -l "/proc/$1/fd" 2>/dev/null | grep -qF "$2"; }

"$creator" 2>"$work/creator.err" &
pid=$!
wait_for 30 window_titled $pid "Creator - Show" || fail "no bar"
bar=$(window_titled $pid "Creator - Show")
settle $pid
for lib in libQt6Multimedia TavoMedia.so libpulse libarchive; do
  maps_have $pid $lib && fail "the creator loaded $lib at start"
done
echo "ok: no media library and no libarchive at start"

# The bar's "Step 2" button: step 2 has no sound file here.
click_at $pid "$bar" 165 38
wizard_open() { local w; for w in $(visible_windows $pid); do [ "$(field $w WIDTH)" = 754 ] && { echo $w; return 0; }; done; return 1; }
wait_for 20 wizard_open || fail "Step 2 did not open the wizard"
wizard=$(wizard_open)
settle $pid
maps_have $pid TavoMedia.so && fail "a step without a sound file loaded the media plugin"

click_step $pid "$wizard" 4
wait_for 20 maps_have $pid "$(dirname "$creator")/share/FileSet/TavoMedia.so" \
  || fail "step 4's sound did not load the media plugin from the program's data"
wait_for 20 holds_open $pid "$work/area/Help/Step4.wav" || fail "step 4's sound is not playing"
grep -q "media player could not be started" "$work/creator.err" && fail "the media plugin did not start"
shot creator-help-sound-step4
echo "ok: step 4 plays its sound through the media plugin"

click_step $pid "$wizard" 0
wait_for 10 bash -c "! ls -l /proc/$pid/fd | grep -qF '$work/area/Help/Step4.wav'" \
  || fail "leaving step 4 did not stop its sound"
kill -0 $pid || fail "the creator ended"
echo "ok: leaving the step stops the sound"
