#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A content update from the author's creator to an installed player, as both
# walk it, with a real web server (nginx) on 127.0.0.1 serving the creator's
# feed folder:
# - the creator publishes the demo's update feed from the publisher's
#   "Update Site" page; the presentation, copied as a CD would carry it, is
#   installed by the player's setup wizard (gone through with the keyboard);
# - the installed player shows the demo's ticker;
# - the author adds a ticker line and publishes again: only the list and the
#   changed file are new on the host;
# - in the installed player, "Update Now" > "Current Subscriber" from the
#   channel menu (Shift+F10, arrows) says the update was applied, the host
#   sent the list and that one file, and the bar's ticker reads out the new
#   line (AT-SPI, as a screen reader hears it) without a restart.
# With E2E_SHOTS set to a folder, screenshots of each stage are written there.
set -uo pipefail
creator=$1
player=$2
demo=$3   # a work area holding "Projects/Harbour Town"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

# Screen readers listen on an accessibility bus of the session: one of our own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${TAVO_A11Y_SESSION:-}" ]; then
  exec env TAVO_A11Y_SESSION=1 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_STATE_HOME="$work/state" TAVO_ECHO_MESSAGES=1 \
       TAVO_CREATOR_HOME="$work/area/" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset TAVO_SETTINGS_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_DESKTOP_DIR http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
E2E_LOGS="$work/creator.err $work/setup.err $work/player.err $work/nginx/error.log"
key() { xdotool key --clearmodifiers "$@"; }
size_is() { [ "$(field "$1" WIDTH)x$(field "$1" HEIGHT)" = "$2" ]; }
gone() { ! xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1"; }
read_screen_size
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.err" 2>&1 &
pids+=($!)
a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 20 a11y_bus || fail "the accessibility bus did not start"

# ---- the host: nginx serving the creator's feed folder at /harbour/
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
feed="$work/area/Feeds/Harbour Town"
mkdir -p "$work/nginx" "$feed"
cat > "$work/nginx/nginx.conf" <<EOF
daemon off; master_process off; user root root; worker_processes 1;
pid $work/nginx/nginx.pid; error_log $work/nginx/error.log;
events { worker_connections 64; }
http {
  log_format tavo '\$request_method \$uri \$status';
  access_log $work/nginx/access.log tavo;
  client_body_temp_path $work/nginx/tmp;
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$port;
    location /harbour/ { alias "$feed/"; }
  }
}
EOF
/usr/sbin/nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
pids+=($!)
wait_for 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" || fail "nginx did not start"
requests() { cat "$work/nginx/access.log" 2>/dev/null; }

# ---- the author: the demo with its feed's address (Step 10), published from "Update Site"
mkdir -p "$work/area/Projects"
cp -r "$demo/Projects/Harbour Town" "$work/area/Projects/"
show="$work/area/Projects/Harbour Town"
printf '[Content Updates]\r\nFeed Address=http://127.0.0.1:%s/harbour/\r\nName of Update=Harbour news\r\n' "$port" \
  >> "$show/Project.ini"
printf '[General]\r\nCurProject=Harbour Town\r\n' > "$work/area/TavoCreator.ini"

"$creator" 2>"$work/creator.err" &
pid=$!; pids+=($pid)
wait_for 30 window_sized $pid "Creator - Harbour Town" "$screen_width" || fail "the creator's bar did not appear"
bar=$(window_sized $pid "Creator - Harbour Town" "$screen_width")
settle $pid
# The bar's "Network" publisher button opens the publisher; Ctrl+Tab goes on to "Update Site".
strip=$(( (screen_width - 380) / 5 * 4 ))
xdotool mousemove --window "$bar" $(( strip + 3 * 95 + 47 )) 12 click 1
wait_for 20 window_titled $pid "Tavo Publisher - Harbour Town" || fail "the publisher did not open"
pub=$(window_titled $pid "Tavo Publisher - Harbour Town")
xdotool windowmove --sync "$pub" 40 40
focus_window "$pub" || fail "the publisher has no focus"
settle $pid
key ctrl+Tab
settle $pid
page_x=9 page_y=$(( 8 + ${TAB_BAR_HEIGHT:-26} + 1 ))
# publish <what>: "Show Changes", then "Publish Update"; the creator's message says where it wrote.
written() { grep -cF "The update feed is written to $feed" "$work/creator.err"; }
publish() {
  local before box
  before=$(written)
  xdotool mousemove --window "$pub" $(( page_x + 16 + 65 )) $(( page_y + 106 + 13 )) click 1
  settle $pid
  shot "update-site-$1"
  xdotool mousemove --window "$pub" $(( page_x + 156 + 65 )) $(( page_y + 106 + 13 )) click 1
  wait_for 30 window_titled $pid TavoCreator || fail "no message after publishing $1"
  wait_for 5 bash -c "[ \$(grep -cF 'The update feed is written to $feed' '$work/creator.err') -gt $before ]" ||
    fail "publishing $1 did not write the feed"
  box=$(window_titled $pid TavoCreator)
  press_enter "$box"
  wait_for 10 gone "$box" || fail "the message after publishing $1 did not close"
}
publish first
[ -s "$feed/manifest.txt" ] || fail "the feed has no manifest"
grep -q '^Public Key=.' "$show/Project.ini" || fail "Project.ini does not carry the feed's key"
[ -s "$show/Feed.manifest" ] || fail "the presentation does not hold its installed list"
[ "$(stat -c %a "$work/area/Keys/Harbour Town.key")" = 600 ] || fail "the secret key is not private"
objects_first=$(ls "$feed/objects" | wc -l)
echo "ok: the creator published the feed ($objects_first objects)"

# ---- the viewer: the presentation as a CD carries it, installed by the setup wizard
mkdir -p "$work/cd"
cp -r "$show" "$work/cd/"
machine="$HOME/.local/share/tavo/machine/Software/Corvenna/TavoPlayer"
mkdir -p "$machine" && printf 'sz:ActiveSubscriber=Town News\n' > "$machine/.values"
installed="$work/Installed Shows"
"$player" "Path=$work/cd/Harbour Town/" 2>"$work/setup.err" &
cd_player=$!; pids+=($cd_player)
wait_for 30 window_titled $cd_player TavoPlayer || fail "the CD copy showed no bar"
settle $cd_player
# "Install on This PC", the tenth button of "Town News".
xdotool mousemove --sync 1277 10 click 1
wait_for 10 window_titled $cd_player "Tavo Setup - Harbour Town" || fail "the setup wizard did not open"
wizard=$(window_titled $cd_player "Tavo Setup - Harbour Town")
focus_window "$wizard"
wait_for 5 size_is "$wizard" 457x290 || fail "the wizard did not open on page 1"
key alt+y
wait_for 5 size_is "$wizard" 457x331 || fail "\"&Yes\" did not lead to page 2"
settle $cd_player
key ctrl+a
xdotool type --delay 5 "$installed"
key alt+n; settle $cd_player
key alt+n; settle $cd_player
key alt+i
wait_for 30 size_is "$wizard" 340x151 || fail "the installation did not reach page 5"
settle $cd_player
key alt+o
wait_for 5 bash -c "[ \"\$(xdotool getwindowname $wizard 2>/dev/null)\" = 'Download New Content - Harbour Town' ]" \
  || fail "\"&OK\" did not lead to page 6"
key alt+n
wait_for 5 gone "$wizard" || fail "page 6 did not close"
stop_process $cd_player
[ -s "$installed/Harbour Town/Feed.manifest" ] || fail "the installed copy lacks its update list"
echo "ok: installed by the setup wizard"

# The installed player, as its launcher starts it.
(cd "$installed" && exec "./$(basename "$player")") 2>"$work/player.err" &
viewer=$!; pids+=($viewer)
wait_for 30 window_titled $viewer TavoPlayer || fail "the installed player showed no bar"
settle $viewer
# A screen reader hears the ticker's items: the demo's first line comes by.
ferry="Ferry timetable changes on Monday: boats leave every 20 minutes - click for the timetable"
/usr/bin/python3 "$here/ticker_reads.py" "$ferry" 90 || fail "the installed player's ticker does not show the demo's lines"
shot player-before

# ---- the author's update: one new ticker line, published again
news="Lifeboat open day on Sunday at the harbour station"
printf '%s|\r\n' "$news" | cat - "$show/Town News/Ticker.txt" > "$work/ticker" && mv "$work/ticker" "$show/Town News/Ticker.txt"
publish second
[ "$(ls "$feed/objects" | wc -l)" -eq $(( objects_first + 1 )) ] || fail "the second publish did not add exactly one object"
new_object=$(sha256sum "$show/Town News/Ticker.txt" | cut -d' ' -f1)
[ -f "$feed/objects/$new_object" ] || fail "the changed ticker is not on the host"
echo "ok: the second publish sent the changed ticker only"

# ---- "Update Now" > "Current Subscriber" in the installed player's channel menu
lines_before=$(requests | wc -l)
bar_window=$(window_titled $viewer TavoPlayer)
focus_window "$bar_window" || fail "the bar has no focus"
key shift+F10
settle $viewer
shot channel-menu
key Down Down Right
settle $viewer
shot update-now-menu
key Return
wait_for 60 grep -q "Harbour Town: Updated to update" "$work/player.err" ||
  fail "Update Now did not apply the update"
shot update-applied
for w in $(visible_windows $viewer); do
  [ "$w" != "$bar_window" ] && [ "$(xdotool getwindowname "$w")" = TavoPlayer ] && press_enter "$w"
done
after=$(requests | tail -n +$(( lines_before + 1 )))
[ "$(grep -c . <<<"$after")" -eq 2 ] || fail "the update asked the host more than the list and one file: $after"
grep -q "^GET /harbour/manifest.txt 200" <<<"$after" || fail "the list was not fetched: $after"
grep -q "^GET /harbour/objects/$new_object 200" <<<"$after" || fail "the changed ticker was not fetched: $after"
cmp -s "$show/Town News/Ticker.txt" "$installed/Harbour Town/Town News/Ticker.txt" || fail "the installed ticker is not the new one"
echo "ok: Update Now fetched the list and the one changed file"
/usr/bin/python3 "$here/ticker_reads.py" "$news" 90 || { shot ticker-failed; fail "the bar does not show the new line"; }
shot player-after
kill -0 $viewer || fail "the player ended"
echo "ok: the bar shows the new ticker line without a restart"
exit 0
