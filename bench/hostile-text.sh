#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Peak memory and start time of TavoPlayer on hostile text files, in Xvfb:
# a presentation of one channel, first as it should be (the idle figure),
# then with a one-line "Ticker.txt" of 250 MB, then with a "Project.ini" of
# 8 million keys. Each run is measured with /usr/bin/time -v (peak resident
# memory) and by the time until the bar's window is visible; the player is
# left running a few seconds so that the ticker's lazy loading finishes.
# The budget printed beside each figure: the idle peak plus 1.5 times the
# largest file the player reads.
# Usage: bench/hostile-text.sh [build folder] [seconds after the window] [ticker MB] [project keys]
#   (run inside the repository)
set -euo pipefail
build=$(cd "${1:-build/default}" && pwd)
seconds=${2:-5}
ticker_mb=${3:-250}
project_keys=${4:-8000000}
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"; fi

demo="$build/examples/DemoArea/Projects/Harbour Town"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A presentation with the demo's "Town News" channel and the given files.
make_presentation() {  # name -> folder
  local p="$work/$1"
  mkdir -p "$p/Town News"
  cp "$demo/Town News/!Tavo.ini" "$p/Town News/"
  printf '[Presentation Options]\r\nRunPlayList=0\r\n' > "$p/Project.ini"
  printf 'Harbour Town news|http://example.com\r\nFerries run late today|\r\n' > "$p/Town News/Ticker.txt"
  echo "$p"
}

plain=$(make_presentation plain)
ticker=$(make_presentation ticker)
# One line, no line end: words without end.
(set +o pipefail; yes 'Harbour Town news and more ' | tr -d '\n' | head -c $((ticker_mb * 1024 * 1024))) \
  > "$ticker/Town News/Ticker.txt"
[ "$(stat -c %s "$ticker/Town News/Ticker.txt")" -eq $((ticker_mb * 1024 * 1024)) ]
project=$(make_presentation project)
# The key the player reads comes after all the others, in the same section.
awk -v n="$project_keys" 'BEGIN {
  printf "[Presentation Options]\r\n"
  for (i = 1; i <= n; i++) printf "Key%d=value %d\r\n", i, i
  printf "RunPlayList=0\r\n"
}' > "$project/Project.ini"

# "<ms to window> <peak kB>" of one run on a presentation folder.
run() {
  export TAVO_SETTINGS_DIR="$work/settings-$RANDOM"
  local start end pid player
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time.txt" "$build/player/TavoPlayer" "Path=$1/" >/dev/null 2>&1 &
  pid=$!
  player=
  for _ in $(seq 400); do
    player=$(pgrep -P $pid || true)
    [ -n "$player" ] && break
    sleep 0.005
  done
  until xdotool search --onlyvisible --pid "$player" >/dev/null 2>&1; do
    kill -0 "$player" 2>/dev/null || { echo "the player ended before it showed a window" >&2; exit 1; }
    sleep 0.01
  done
  end=$(date +%s%N)
  sleep "$seconds"
  kill "$player"; wait $pid 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")"
}

size_kb() { echo $(( $(stat -c %s "$1") / 1024 )); }

read -r idle_ms idle_kb < <(run "$plain")
printf '%-32s %6d ms to the window, peak %7d kB\n' "plain (idle figure)" "$idle_ms" "$idle_kb"
for what in ticker project; do
  folder=${!what}
  if [ $what = ticker ]; then file="$folder/Town News/Ticker.txt"; else file="$folder/Project.ini"; fi
  read -r ms kb < <(run "$folder")
  budget=$(( idle_kb + 3 * $(size_kb "$file") / 2 ))
  verdict=ok; [ "$kb" -le "$budget" ] && [ "$ms" -lt 2000 ] || verdict=OVER
  printf '%-32s %6d ms to the window, peak %7d kB (file %d kB, budget %d kB and 2000 ms): %s\n' \
    "$what ($(basename "$file"))" "$ms" "$kb" "$(size_kb "$file")" "$budget" "$verdict"
done
