#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The player's windows for screen readers, read through AT-SPI
# (windows_accessibility.py) in a session bus of its own with the accessibility
# bus: Preferences, the slideshow, the thumbnail viewer, the video window and
# the Tavo Browser, on a copy of the demo's Art Gallery whose playlist is one
# clip and whose web search opens the player's own help in the Tavo Browser.
set -uo pipefail
player=$1
demo=$2
help="$(cd "$(dirname "$player")" && pwd)/help"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

in_accessibility_session "$0" "$@"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
use_private_settings player
export XDG_STATE_HOME="$work/state" HOME="$work/home"
mkdir -p "$HOME"
# As root in a virtual display the web engine runs without its sandbox and GPU.
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
start_on_channel "Art Gallery"

show="$work/Show"
mkdir -p "$show"
printf '[Project Info]\r\nPresentation Name=Windows\r\n' > "$show/Project.ini"
cp -r "$demo/Art Gallery" "$show/" || fail "the demo's Art Gallery could not be copied"
printf '[Playlist]\r\n1=clip.webm\r\n[Playlist Options]\r\n1=Ticker On,Media Controls On,\r\n' \
  > "$show/Art Gallery/Playlist.ini"
ini="$show/Art Gallery/!Tavo.ini"
sed -i 's/^Browser=.*/Browser=Tavo Browser\r/' "$ini"
printf '\r\n[Search Links]\r\nSearchName1=Player Help\r\nSearchAction1=file://%s/search.html?q\r\n' "$help" >> "$ini"

start_accessibility_bus || fail "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$player" "Path=$show" 2>"$work/player.err" &
pid=$!
pids+=($pid)
wait_for 20 window_titled $pid TavoPlayer || fail "no window titled TavoPlayer appeared"
bar=$(window_titled $pid TavoPlayer)
/usr/bin/python3 "$here/windows_accessibility.py" "$bar" || fail "the accessibility check of the windows failed"
