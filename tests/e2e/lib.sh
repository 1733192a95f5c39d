# SPDX-License-Identifier: Apache-2.0
# Helpers for the end-to-end scripts: they run inside an Xvfb session
# (xvfb-run) and drive the real programs with xdotool.

# fail <message>: ends the script; the files named in $E2E_LOGS (the programs'
# error output) are shown too, so that a failure says what the program said.
fail() {
  echo "FAIL: $*" >&2
  shot failure   # with E2E_SHOTS set, the screen as the failure left it
  for f in ${E2E_LOGS:-}; do [ -s "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
  exit 1
}

# wait_for <seconds> <command...>: retries the command every 0.2 s until it succeeds.
wait_for() {
  local limit=$1; shift
  local end=$(( $(date +%s) + limit ))
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s)" -ge "$end" ] && return 1
    sleep 0.2
  done
}

# Windows of a process that are mapped (visible), one id per line.
visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# The window of process $1 titled exactly $2.
window_titled() {
  local w
  for w in $(visible_windows "$1"); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && { echo "$w"; return 0; }
  done
  return 1
}

window_width() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }

# Presses Enter in the window (dismisses a message box).
press_enter() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers Return
}

# Makes a presentation folder $1 with one content provider.
make_presentation() {
  mkdir -p "$1/News"
  printf '[Project Info]\r\nPresentation Name=Fixture\r\n' > "$1/Project.ini"
  printf '[Sponsor Options]\r\nCaption Text=Fixture News\r\n' > "$1/News/!Tavo.ini"
  printf 'First line|http://www.example.com\r\n' > "$1/News/Ticker.txt"
}

# ---- shared by the creator's scripts ----------------------------------------------------

# The screen's size: sets screen_width and screen_height.
read_screen_size() {
  read -r screen_width screen_height < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
}

# shot <name>: with E2E_SHOTS set to a folder, a screenshot of the whole screen there.
shot() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && import -window root "$E2E_SHOTS/$1.png"; true; }

# field <window> <X|Y|WIDTH|HEIGHT>: one value of the window's geometry.
field() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }

# The visible window of process $1 with the title $2 and the width $3.
window_sized() {
  local w
  for w in $(visible_windows "$1"); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$2" ] && [ "$(field "$w" WIDTH)" = "$3" ] && { echo "$w"; return 0; }
  done
  return 1
}

# window_of_size <process> <width>x<height>: a visible window of the process with that size.
window_of_size() {
  local w
  for w in $(visible_windows "$1"); do
    [ "$(field "$w" WIDTH)x$(field "$w" HEIGHT)" = "$2" ] && { echo "$w"; return 0; }
  done
  return 1
}

# focus_window <window>: gives the window the keyboard focus and waits until
# the X server says it has it (up to 10 s). Keys typed before that can go
# elsewhere on a loaded machine.
focus_window() {
  local end=$(( $(date +%s) + 10 ))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    [ "$(date +%s)" -ge "$end" ] && return 1
    xdotool windowfocus "$1" 2>/dev/null
    sleep 0.1
  done
}

# settle <process>: waits until the process's main thread sleeps and has used
# no processor time for 0.3 s (up to 10 s), so that a click or a key has been
# handled before the next one is sent.
settle() {
  local end=$(( $(date +%s) + 10 )) before after
  before=$(awk '{print $3, $14 + $15}' "/proc/$1/stat" 2>/dev/null) || return 0
  while [ "$(date +%s)" -lt "$end" ]; do
    sleep 0.3
    after=$(awk '{print $3, $14 + $15}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "$after" = "$before" ] && [ "${after%% *}" != R ] && return 0
    before=$after
  done
}

# type_into <process> <window> <text>: types the text once the window has the
# keyboard focus and the process has handled what came before.
type_into() {
  focus_window "$2" || return 1
  settle "$1"
  xdotool type --delay 40 "$3"
  settle "$1"
}

# type_answer <process> <title> <text>: answers the prompt window of that title and presses Enter.
type_answer() {
  local box
  box=$(window_titled "$1" "$2") || return 1
  type_into "$1" "$box" "$3" || return 1
  xdotool key --clearmodifiers Return
}

# click_at <process> <window> <x> <y>: clicks inside the window and waits until the click is handled.
click_at() {
  xdotool mousemove $(( $(field "$2" X) + $3 )) $(( $(field "$2" Y) + $4 )) click 1
  settle "$1"
}

# click_step <process> <wizard window> <step>: the wizard's step button (0 is the outline).
click_step() {
  local width=$(( (754 + 2 + 44) / 12 ))
  click_at "$1" "$2" $(( $3 * (width - 4) + width / 2 - 1 )) 26
}

# The player processes started from the work area $1's FileSet.
find_player() { pgrep -f "$1/FileSet/TavoPlayer"; }

# The settings store and runtime folder of one run, inside $work, and its error
# output in $work/NAME.err (shown by fail).
use_private_settings() {
  export TAVO_SETTINGS_DIR="$work/settings" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  E2E_LOGS="$work/$1.err"
}

# start_on_channel <name>: the player of this run starts on that channel (the
# private settings store's machine part, as use_private_settings sets it).
start_on_channel() {
  mkdir -p "$TAVO_SETTINGS_DIR/machine/Software/Corvenna/TavoPlayer"
  printf 'sz:ActiveSubscriber=%s\n' "$1" > "$TAVO_SETTINGS_DIR/machine/Software/Corvenna/TavoPlayer/.values"
}

# record_opened: documents and media files the programs hand to the system
# (xdg-open) are noted, one line each, in $work/opened (created empty) instead.
record_opened() {
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
  : > "$work/opened"
}

# stop_process <pid>: ends a program this script did not start itself (so
# `wait` cannot) and waits up to 10 s until it and its windows are gone, so
# that the next click does not land on a closing window.
stop_process() {
  kill "$1" 2>/dev/null
  wait_for 10 bash -c "! kill -0 $1"
}

# ---- screen readers ------------------------------------------------------------------------

# in_accessibility_session <script> <arguments...>: runs the script again in a
# session bus of its own (once; it returns only when already there).
in_accessibility_session() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "${TAVO_A11Y_SESSION:-}" ] && return 0
  exec env TAVO_A11Y_SESSION=1 dbus-run-session -- "$@"
}

# start_accessibility_bus: starts the AT-SPI bus in that session (its process
# added to the array `pids`, output in $work/atspi.err) and waits until it answers.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.err" 2>&1 &
  pids+=($!)
  wait_for 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}

# ---- self-extracting files --------------------------------------------------------------

# extractor_window <pid> <title>: the window of that title of the extractor
# started as <pid>: its windows belong to the program its launcher runs.
extractor_window() { local c; c=$(pgrep -P "$1" | head -1); [ -n "$c" ] && window_titled "$c" "$2"; }

# any_window_titled <title>: the visible window of that title, of any process.
any_window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}
