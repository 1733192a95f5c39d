#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The bar for screen readers and the keyboard, read through AT-SPI
# (bar_accessibility.py) in a session bus of its own with the accessibility bus.
set -uo pipefail
player=$1
demo=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

in_accessibility_session "$0" "$@"

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
use_private_settings player
export XDG_STATE_HOME="$work/state"
start_on_channel "Town News"

start_accessibility_bus || fail "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$player" "Path=$demo" 2>"$work/player.err" &
pid=$!
pids+=($pid)
wait_for 20 window_titled $pid TavoPlayer || fail "no window titled TavoPlayer appeared"
bar=$(window_titled $pid TavoPlayer)
/usr/bin/python3 "$here/bar_accessibility.py" "$bar" || fail "the accessibility check failed"
