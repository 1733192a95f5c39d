#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Resident memory of TavoPlayer idling on the demo, for two builds side by side
# (e.g. before and after a change), against the bare Qt window with a line of
# text (bench/tools/bare-window.cpp) in the same run. Each run starts player A,
# player B and the bare window together (each player with a settings folder of
# its own), so that a busy machine weighs on all three alike, and reads from
# /proc at each of the given times after the start: VmRSS, the summary of
# /proc/PID/smaps_rollup (shared and private, file-backed and anonymous) and
# the number of processes (the program and every process descended from it).
# The player's memory grows while its ticker goes round the first time (the
# text of each item is drawn once and kept), hence a reading once it is round.
# At the end it prints, for each time, min / median / max of each figure and
# the ratio of the medians against the bare window (budget 1.10), and, from
# the last reading of the last run, the resident memory of every mapping
# (library, heap, anonymous) of player B and of the bare window side by side:
# where each megabyte goes.
#
# Usage: bench/player-idle-memory.sh <build A> [build B] [runs] [seconds...]
#   (run inside the repository; the demo and the bare window are taken from
#   build A; B defaults to A; the times default to 4 and 60 seconds)
set -euo pipefail
a=$1; b=${2:-$1}
runs=${3:-5}
shift $(($# < 3 ? $# : 3))
times=("$@")
[ ${#times[@]} -gt 0 ] || times=(4 60)
# As in bench/startup-budget.sh: a desktop session has a message bus, and
# without one every Qt program's accessibility bridge tries to start one.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${TAVO_BENCH_NO_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$a" "$b" "$runs" "${times[@]}"
fi
if [ -z "${DISPLAY:-}" ]; then exec tests/e2e/in-xvfb.sh 1920x1080 "$0" "$a" "$b" "$runs" "${times[@]}"; fi

demo="$(cd "$a" && pwd)/examples/DemoArea/Projects/Harbour Town/"
bare_program="$a/bench/bare-window"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

descendants() {  # the pid and all its descendants
  local p=$1
  echo "$p"
  for c in $(pgrep -P "$p" || true); do descendants "$c"; done
}

# Resident kB of each mapping of process $1, summed by what is mapped (a file's
# name, [heap], [stack], or [anonymous]), largest first.
by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anonymous]"); sub(".*/", "", name); next }
       /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) if (rss[n] > 0) printf "%d\t%s\n", rss[n], n }' "/proc/$1/smaps" | sort -rn
}

# read <label> <pid> <seconds>: appends a line of figures to
# $work/<label>.<seconds>.runs and keeps the mapping table of the reading.
read_figures() {
  local label=$1 pid=$2 at=$3
  if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: $label ended before it was measured" >&2; exit 1; fi
  local rss procs rollup
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  procs=$(descendants "$pid" | wc -l)
  # Rss Pss Shared Private Anonymous (kB), from the rollup.
  rollup=$(awk '/^Rss:/ {r=$2} /^Pss:/ {p=$2} /^Shared_(Clean|Dirty):/ {s+=$2} /^Private_(Clean|Dirty):/ {v+=$2}
                /^Anonymous:/ {n=$2} END {print r, p, s, v, n}' "/proc/$pid/smaps_rollup")
  by_mapping "$pid" >"$work/$label.mappings"
  echo "$rss $rollup $procs" >>"$work/$label.$at.runs"
  printf '  %3ss %-5s VmRSS %6d kB (shared %6d, private %6d, anonymous %6d), %d process(es)\n' "$at" "$label" "$rss" \
    "$(echo "$rollup" | cut -d' ' -f3)" "$(echo "$rollup" | cut -d' ' -f4)" "$(echo "$rollup" | cut -d' ' -f5)" "$procs"
}

# "min / median / max" of column $2 of file $1.
spread() {
  awk -v c="$2" '{ print $c }' "$1" | sort -n |
    awk '{ a[NR] = $1 } END { printf "%s / %s / %s", a[1], (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[NR] }'
}
median() { spread "$1" "$2" | cut -d' ' -f3; }

# One unmeasured start of each player fills its settings store with its defaults.
for label in A B; do
  build=$a; [ "$label" = B ] && build=$b
  TAVO_SETTINGS_DIR="$work/settings-$label" "$build/player/TavoPlayer" "Path=$demo" >/dev/null 2>&1 &
  first=$!; sleep "${times[0]}"; kill "$first"; wait "$first" 2>/dev/null || true
done

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  echo "run $i"
  TAVO_SETTINGS_DIR="$work/settings-A" "$a/player/TavoPlayer" "Path=$demo" >/dev/null 2>&1 &
  pa=$!
  TAVO_SETTINGS_DIR="$work/settings-B" "$b/player/TavoPlayer" "Path=$demo" >/dev/null 2>&1 &
  pb=$!
  "$bare_program" --text >/dev/null 2>&1 &
  pbare=$!
  started=$(date +%s)
  for at in "${times[@]}"; do
    sleep $((started + at - $(date +%s) > 0 ? started + at - $(date +%s) : 0))
    read_figures A "$pa" "$at"
    read_figures B "$pb" "$at"
    read_figures bare "$pbare" "$at"
  done
  kill "$pa" "$pb" "$pbare"; wait "$pa" "$pb" "$pbare" 2>/dev/null || true
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

for at in "${times[@]}"; do
  echo "== idle resident memory ${at} s after the start, kB, min / median / max of $runs runs"
  echo "   A = $a, B = $b, bare = the bare window with a line of text"
  for label in A B bare; do
    f="$work/$label.$at.runs"
    printf '  %-5s VmRSS %s; Pss %s; shared %s; private %s; anonymous %s\n' "$label" \
      "$(spread "$f" 1)" "$(spread "$f" 3)" "$(spread "$f" 4)" "$(spread "$f" 5)" "$(spread "$f" 6)"
  done
  bare=$(median "$work/bare.$at.runs" 1)
  for label in A B; do
    awk -v p="$(median "$work/$label.$at.runs" 1)" -v b="$bare" -v l="$label" \
      'BEGIN { r = p / b; printf "  ratio %s / bare %.3f (budget 1.10): %s; %+.1f MB\n", l, r, (r <= 1.1 ? "within" : "OVER"), (p - b) / 1024 }'
  done
done

echo "== where it goes (last reading, ${times[-1]} s): resident kB of each mapping, B against bare, largest difference first"
LC_ALL=C join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.1,2.1 -1 2 -2 2 \
    <(awk -F'\t' '{ print $1 "\t" $2 }' "$work/B.mappings" | LC_ALL=C sort -t $'\t' -k2,2) \
    <(awk -F'\t' '{ print $1 "\t" $2 }' "$work/bare.mappings" | LC_ALL=C sort -t $'\t' -k2,2) |
  awk -F'\t' '{ printf "%d\t%d\t%d\t%s\n", $2, $3, $2 - $3, $1 }' | sort -t $'\t' -k3,3nr |
  awk -F'\t' 'BEGIN { printf "  %7s %7s %7s  %s\n", "B", "bare", "B-bare", "mapping" }
              { if ($3 != 0) printf "  %7d %7d %+7d  %s\n", $1, $2, $3, $4; tb += $1; tr += $2 }
              END { printf "  %7d %7d %+7d  (total)\n", tb, tr, tb - tr }'
