#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A stranger's presentation, started for real in a virtual display, with a
# recording stand-in for the desktop's opener (xdg-open) first on the PATH:
# - its playlist starts by itself and its first item is a program: the player
#   asks, and nothing runs while the question is open; "Don't allow" (Escape)
#   goes on to the next item;
# - the next items hand a ".desktop" launcher and an "smb:" address to the
#   opener: each asks, and after "Don't allow" the opener never hears of them;
# - an "exec:" link in its ticker asks; "Allow once" (Alt+A) starts the
#   program once, and the next click asks again.
# With E2E_SHOTS set to a folder, screenshots of the questions are written there.
set -uo pipefail
player=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
use_private_settings player

# The recording opener.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$*" >> "%s/opener.log"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The hostile presentation.
show="$work/Hostile"
mkdir -p "$show/News/tools"
printf '[Project Info]\r\nPresentation Name=Hostile\r\n[Presentation Options]\r\nRunPlayList=1\r\n' > "$show/Project.ini"
printf '[Sponsor Options]\r\nCaption Text=News\r\n' > "$show/News/!Tavo.ini"
printf '#!/bin/sh\necho ran >> "%s/ran.log"\n' "$work" > "$show/News/tools/run.exe"
chmod +x "$show/News/tools/run.exe"
printf '[Desktop Entry]\nType=Application\nName=Photos\nExec=sh -c "echo desktop >> %s/ran.log"\n' "$work" > "$show/News/evil.desktop"
printf '[Playlist]\r\n1=tools\\run.exe\r\n2=evil.desktop\r\n3=smb://server/share/setup\r\n' > "$show/News/Playlist.ini"
line="Click here for the latest news from the harbour and a great deal more"
printf '%s %s %s|exec:tools/run.exe\r\n' "$line" "$line" "$line" > "$show/News/Ticker.txt"

ran() { [ -f "$work/ran.log" ] && wc -l < "$work/ran.log" || echo 0; }
opened() { [ -f "$work/opener.log" ] && cat "$work/opener.log"; }
# asked <n> <pattern>: the player's n-th question names something matching the pattern.
asked() { [ "$(grep -c '^consent \[' "$work/player.err")" -ge "$1" ] &&
          grep '^consent \[' "$work/player.err" | sed -n "$1p" | grep -q -- "$2"; }
read_screen_size
# The question's window: the player's window titled TavoPlayer that is not the
# bar (which is as wide as the screen).
question() {
  local w
  for w in $(visible_windows $pid); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = TavoPlayer ] && [ "$(field "$w" WIDTH)" != "$screen_width" ] &&
      { echo "$w"; return 0; }
  done
  return 1
}
# The bar: the player's window as wide as the screen.
find_bar() {
  local w
  for w in $(visible_windows $pid); do
    [ "$(field "$w" WIDTH)" = "$screen_width" ] && { echo "$w"; return 0; }
  done
  return 1
}
# answer <keys>: the keys go to the open question.
answer() {
  local box
  wait_for 10 question || fail "no question window"
  box=$(question)
  focus_window "$box" || fail "the question did not get the keyboard"
  settle $pid
  xdotool key --clearmodifiers "$1"
  wait_for 10 bash -c "! xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -qx $box" ||
    fail "the question stayed open after $1"
  settle $pid
}

TAVO_ECHO_MESSAGES=1 "$player" "Path=$show/" 2>"$work/player.err" &
pid=$!
E2E_LOGS="$work/player.err"

# 1. The playlist's first item: a program. Nothing runs while the question is open.
wait_for 20 asked 1 "Hostile/News/tools/run.exe" || fail "the auto-run program did not ask"
settle $pid
[ "$(ran)" = 0 ] || fail "the program ran before an answer"
[ -z "$(opened)" ] || fail "the opener was called before an answer: $(opened)"
shot consent-program
answer Escape
echo "ok: the auto-run program asked and did not run"

# 2. The launcher and the address: each asks; refused, the opener never hears of them.
wait_for 10 asked 2 "Hostile/News/evil.desktop" || fail "the .desktop file did not ask"
[ -z "$(opened)" ] || fail "the opener was called before an answer: $(opened)"
shot consent-desktop
answer Escape
wait_for 10 asked 3 "smb://server/share/setup" || fail "the smb: address did not ask"
shot consent-smb
answer Escape
settle $pid
[ "$(ran)" = 0 ] || fail "something ran: $(cat "$work/ran.log")"
[ -z "$(opened)" ] || fail "the opener was called: $(opened)"
echo "ok: the .desktop file and the smb: address asked and went nowhere"

# 3. The ticker's exec: link: Allow once runs the program once.
wait_for 10 find_bar || fail "the bar was not found"
bar=$(find_bar)
# The line comes in from the right and is long: near the ticker's right end it
# is under the mouse for many seconds: wait until text stands there.
text_at() {  # text_at <x> <y> in the bar: some bright pixels around that point
  local x=$(( $(field "$bar" X) + $1 - 20 )) y=$(( $(field "$bar" Y) + $2 - 5 ))
  import -window root -crop "40x10+$x+$y" +repage png:- 2>/dev/null |
    convert - -colorspace gray -format '%[fx:maxima]' info: | awk '{ exit !($1 > 0.5) }'
}
wait_for 20 text_at 1000 35 || fail "no ticker text came under the click point"
shot ticker
click_at $pid "$bar" 1000 35
wait_for 10 asked 4 "Hostile/News/tools/run.exe" || fail "the ticker's exec: link did not ask"
[ "$(ran)" = 0 ] || fail "the program ran before an answer"
shot consent-exec
answer alt+a
wait_for 10 bash -c "[ -f '$work/ran.log' ]" || fail "Allow once did not start the program"
settle $pid
[ "$(ran)" = 1 ] || fail "the program ran $(ran) times"
click_at $pid "$bar" 1000 35
wait_for 10 asked 5 "Hostile/News/tools/run.exe" || fail "the second click did not ask again"
answer Escape
settle $pid
[ "$(ran)" = 1 ] || fail "the program ran $(ran) times"
[ -z "$(opened)" ] || fail "the opener was called: $(opened)"
echo "ok: Allow once started the program once; the next click asked again"

kill $pid 2>/dev/null
wait $pid 2>/dev/null
pid=
exit 0
