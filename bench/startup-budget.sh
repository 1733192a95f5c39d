#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The start-up budget: time from process start to the first moving ticker frame
# of TavoPlayer, against a bare Qt window built the same way to its first paint,
# measured in pairs run one after the other (player, bare, player, bare, ...) so
# that a busy machine slows both alike. Prints the medians, the ratio and where
# the player's time goes, from its own trace points (common/StartupTrace.h).
#
# Usage: bench/startup-budget.sh [build folder] [pairs]   (run inside the repository)
# Runs the player on the demo presentation and on big ones made here (200
# channels with a 5,000-line ticker on the active one; 2,000 channels of 2,000
# ticker lines each; 200 channels with a 200,000-line ticker on the active
# one), and TavoCreator on a copy of the demo work area, to its bar painted
# with the last presentation open. Each case prints the min, median and max of
# both programs and the ratio of the medians against its budget.
set -euo pipefail
build=${1:-build/default}
pairs=${2:-25}
# TAVO_BENCH_PLAYER=<program> measures another player build, e.g. the
# self-contained one: TAVO_BENCH_PLAYER=build/default/PlayerBundle/TavoPlayer.
player_program=${TAVO_BENCH_PLAYER:-$build/player/TavoPlayer}
# A desktop session has a message bus. Without one (a bare virtual display),
# every Qt program's accessibility bridge tries to start one through
# dbus-launch at its first window, a cost no user at a desktop pays and that
# grows with the size of the process that forks; so both programs run in a
# session bus of their own when none is there (TAVO_BENCH_NO_BUS=1 measures
# without one).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${TAVO_BENCH_NO_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then exec tests/e2e/in-xvfb.sh 1920x1080 "$0" "$@"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

demo="$PWD/$build/examples/DemoArea/Projects/Harbour Town/"

# A big presentation in folder $1: $2 channels, each with a ticker of $3
# lines (one shared file, hard-linked into every channel: the same bytes on
# disk as separate copies to the player), the first one (the active one) with
# its own ticker of $4 lines. Made in one process: a loop of mkdir and ln
# would fork thousands of times.
make_presentation() {
  python3 - "$@" <<'PY'
import os, sys
folder, channels, lines, active = sys.argv[1], *map(int, sys.argv[2:])
def ticker(path, n):
    with open(path, "w", newline="") as f:
        f.writelines(f"Line {i} of the big ticker, with some words to draw|http://example.com/{i}\r\n" for i in range(1, n + 1))
os.makedirs(folder, exist_ok=True)
names = [f"Channel {n:04d}" for n in range(1, channels + 1)]
with open(os.path.join(folder, "Project.ini"), "w", newline="") as f:
    f.write("[Project Info]\r\nPresentation Name=Big Show\r\n[Subscribers]\r\n")
    f.writelines(f"Subscriber{n}={name}\r\n" for n, name in enumerate(names, 1))
    f.write(f"[Presentation Options]\r\nStartWith={names[0]}\r\nRunPlayList=0\r\n")
shared = os.path.join(folder, "shared-ticker.txt")
if lines > 1:
    ticker(shared, lines)
for name in names:
    channel = os.path.join(folder, name)
    os.makedirs(channel, exist_ok=True)
    with open(os.path.join(channel, "!Tavo.ini"), "w", newline="") as f:
        f.write(f"[Sponsor Options]\r\nCaption Text={name}\r\n")
    if name == names[0]:
        ticker(os.path.join(channel, "Ticker.txt"), active)
    elif lines > 1:
        os.link(shared, os.path.join(channel, "Ticker.txt"))
    else:
        with open(os.path.join(channel, "Ticker.txt"), "w", newline="") as f:
            f.write(f"{name} news|\r\n")
if lines > 1:
    os.remove(shared)
PY
}
big="$work/Big Show/"
make_presentation "$big" 200 1 5000
many="$work/Many Channels/"
make_presentation "$many" 2000 2000 2000
long="$work/Long Ticker/"
make_presentation "$long" 200 1 200000

# Runs one program until it quits at the trace label `quit`; prints the trace
# with each time in milliseconds from the start.
# The settings store of the runs: the first start of a player writes every
# default into it, so one unmeasured run fills it, and the measured runs start
# as a player does at every log-in.
export TAVO_SETTINGS_DIR="$work/settings"
run_traced() {
  local quit=$1; shift
  local trace="$work/trace.$$.$RANDOM"
  local start
  start=$(date +%s%N)
  TAVO_STARTUP_TRACE="$trace" TAVO_STARTUP_TRACE_QUIT="$quit" timeout 20 "$@" >/dev/null 2>&1 || true
  awk -v s="$start" '{ printf "%s\t%.1f\n", substr($0, 1, length($0) - length($NF) - 1), ($NF - s) / 1e6 }' "$trace"
  rm -f "$trace"
}

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2); else print "nan" }'; }
# "min / median / max" of the numbers on standard input.
spread() { sort -n | awk '{ a[NR] = $1 } END { if (NR) printf "%s / %s / %s", a[1], (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[NR]; else print "nan" }'; }

measure() {
  local name=$1 folder=$2 budget=$3
  local log="$work/$name.log"
  : >"$log"
  run_traced "first ticker frame" "$player_program" "Path=$folder" >/dev/null
  for _ in $(seq "$pairs"); do
    run_traced "first ticker frame" "$player_program" "Path=$folder" | sed 's/^/player\t/' >>"$log"
    run_traced "first paint" "$build/bench/bare-window" --text | sed 's/^/bare\t/' >>"$log"
  done
  local player bare
  player=$(awk -F'\t' '$1 == "player" && $2 == "first ticker frame" { print $3 }' "$log" | median)
  bare=$(awk -F'\t' '$1 == "bare" && $2 == "first paint" { print $3 }' "$log" | median)
  echo "== $name ($pairs pairs; load after: $(cut -d' ' -f1-3 /proc/loadavg))"
  echo "  player, start to first moving ticker frame: median $player ms (min / median / max $(awk -F'\t' '$1 == "player" && $2 == "first ticker frame" { print $3 }' "$log" | spread))"
  echo "  bare window with a line of text, start to first paint: median $bare ms (min / median / max $(awk -F'\t' '$1 == "bare" && $2 == "first paint" { print $3 }' "$log" | spread))"
  awk -v p="$player" -v b="$bare" -v budget="$budget" \
    'BEGIN { r = p / b; printf "  ratio %.2f (budget %.2f): %s\n", r, budget, (r <= budget ? "within" : "OVER") }'
  echo "  where the player's time goes (median ms from process start):"
  for label in "main" "qt ready" "bar constructed" "presentations found" "viewing options applied" "channel settings loaded" \
               "ticker text loaded" "bar dressed" "shown" "first ticker frame"; do
    local t
    t=$(awk -F'\t' -v l="$label" '$1 == "player" && $2 == l { print $3 }' "$log" | median)
    printf '    %-26s %s\n' "$label" "$t"
  done
  echo "  the bare window's (median ms from process start):"
  for label in "main" "qt ready" "shown" "first paint"; do
    local t
    t=$(awk -F'\t' -v l="$label" '$1 == "bare" && $2 == l { print $3 }' "$log" | median)
    printf '    %-26s %s\n' "$label" "$t"
  done
}

measure_creator() {
  local log="$work/creator.log"
  : >"$log"
  cp -r "$build/examples/CreatorArea" "$work/area"
  export TAVO_CREATOR_HOME="$work/area/"
  run_traced ready "$build/creator/TavoCreator" >/dev/null  # brings help pages and player into the area
  for _ in $(seq "$pairs"); do
    run_traced ready "$build/creator/TavoCreator" | sed 's/^/creator\t/' >>"$log"
    run_traced "first paint" "$build/bench/bare-window" --text | sed 's/^/bare\t/' >>"$log"
  done
  local creator bare
  creator=$(awk -F'\t' '$1 == "creator" && $2 == "ready" { print $3 }' "$log" | median)
  bare=$(awk -F'\t' '$1 == "bare" && $2 == "first paint" { print $3 }' "$log" | median)
  echo "== TavoCreator on the demo work area ($pairs pairs; load after: $(cut -d' ' -f1-3 /proc/loadavg))"
  echo "  creator, start to bar painted and presentation open: median $creator ms"
  echo "  bare window with a line of text, start to first paint: median $bare ms"
  awk -v c="$creator" -v b="$bare" \
    'BEGIN { r = c / b; printf "  ratio %.2f (budget 1.20): %s\n", r, (r <= 1.2 ? "within" : "OVER") }'
  echo "  where the creator's time goes (median ms from process start):"
  for label in main "qt ready" "bar built" shown "first paint" "presentation opened" ready; do
    printf '    %-26s %s\n' "$label" "$(awk -F'\t' -v l="$label" '$1 == "creator" && $2 == l { print $3 }' "$log" | median)"
  done
}

# The idle player: resident memory, threads, and processes (itself and every
# process it started) a few seconds after its start, and whether it has loaded
# the media or web engine libraries.
idle() {
  local name=$1 folder=$2
  "$player_program" "Path=$folder" >/dev/null 2>&1 &
  local pid=$! procs=0
  sleep 4
  local rss threads
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
  local todo=$pid p
  while [ -n "$todo" ]; do
    set -- $todo; p=$1; shift; todo="$*"
    procs=$((procs + 1))
    todo="$todo $(pgrep -P "$p" | tr '\n' ' ' || true)"
    todo=$(echo $todo)
  done
  local media=no web=no
  grep -q 'libQt6Multimedia' "/proc/$pid/maps" && media=yes
  grep -q 'libQt6WebEngine' "/proc/$pid/maps" && web=yes
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "== idle player, $name: VmRSS $rss kB, $threads threads, $procs process(es); media libraries loaded: $media, web engine loaded: $web"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); session bus: $([ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && echo yes || echo no)"
measure "demo presentation" "$demo" 1.2
measure "200 channels, 5,000 ticker lines" "$big" 1.3
measure "2,000 channels of 2,000 ticker lines" "$many" 1.3
measure "200 channels, 200,000 ticker lines on the active one" "$long" 1.3
idle "demo presentation" "$demo"
idle "200 channels" "$big"
[ -x "$build/creator/TavoCreator" ] && measure_creator
