#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Resident memory of TavoPlayer idling on the demo, for two builds side by side
# (e.g. before and after a change), against the bare Qt window with a line of
# text (bench/tools/bare-window.cpp) in the same run: player A, player B, bare
# window, then again, so that a busy machine weighs on all three alike.
# Each run starts the program, waits until it idles, and reads from /proc:
# VmRSS, the summary of /proc/PID/smaps_rollup (shared and private, file-backed
# and anonymous) and the number of processes (the program and every process
# descended from it). At the end it prints min / median / max of each figure,
# the ratio of the medians against the bare window (budget 1.10), and, from the
# last run, the resident memory of every mapping (library, heap, anonymous)
# of the player B and of the bare window, side by side: where each megabyte goes.
#
# Usage: bench/player-idle-memory.sh <build A> [build B] [runs] [seconds]
#   (run inside the repository; the demo and the bare window are taken from
#   build A; B defaults to A)
set -euo pipefail
a=$1; b=${2:-$1}
runs=${3:-5}
seconds=${4:-4}
# As in bench/startup-budget.sh: a desktop session has a message bus, and
# without one every Qt program's accessibility bridge tries to start one.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${TAVO_BENCH_NO_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then exec tests/e2e/in-xvfb.sh 1920x1080 "$0" "$@"; fi

demo="$(cd "$a" && pwd)/examples/DemoArea/Projects/Harbour Town/"
bare_program="$a/bench/bare-window"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" && mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export TAVO_SETTINGS_DIR="$work/settings"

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

# measure <label> <program> [arguments...]: one run; appends a line of figures
# to $work/<label>.runs and keeps the mapping table of the run.
measure() {
  local label=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$seconds"
  if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: $label ended before it was measured" >&2; exit 1; fi
  local rss procs
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  procs=$(descendants "$pid" | wc -l)
  # Rss Pss Shared Private Anonymous (kB), from the rollup.
  local rollup
  rollup=$(awk '/^Rss:/ {r=$2} /^Pss:/ {p=$2} /^Shared_(Clean|Dirty):/ {s+=$2} /^Private_(Clean|Dirty):/ {v+=$2}
                /^Anonymous:/ {n=$2} END {print r, p, s, v, n}' "/proc/$pid/smaps_rollup")
  by_mapping "$pid" >"$work/$label.mappings"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$rss $rollup $procs" >>"$work/$label.runs"
  printf '  %-8s VmRSS %6d kB (shared %6d, private %6d, anonymous %6d), %d process(es)\n' "$label" "$rss" \
    "$(echo "$rollup" | cut -d' ' -f3)" "$(echo "$rollup" | cut -d' ' -f4)" "$(echo "$rollup" | cut -d' ' -f5)" "$procs"
}

# "min / median / max" of column $2 of file $1.
spread() {
  awk -v c="$2" '{ print $c }' "$1" | sort -n |
    awk '{ a[NR] = $1 } END { printf "%s / %s / %s", a[1], (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[NR] }'
}
median() { spread "$1" "$2" | cut -d' ' -f3; }

# One unmeasured start fills the settings store with its defaults.
"$a/player/TavoPlayer" "Path=$demo" >/dev/null 2>&1 &
first=$!; sleep "$seconds"; kill "$first"; wait "$first" 2>/dev/null || true

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in $(seq "$runs"); do
  echo "run $i"
  measure A "$a/player/TavoPlayer" "Path=$demo"
  measure B "$b/player/TavoPlayer" "Path=$demo"
  measure bare "$bare_program" --text
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== idle resident memory, kB, min / median / max of $runs runs"
echo "   A = $a, B = $b, bare = the bare window with a line of text"
for label in A B bare; do
  printf '  %-5s VmRSS %s; Pss %s; shared %s; private %s; anonymous %s\n' "$label" \
    "$(spread "$work/$label.runs" 1)" "$(spread "$work/$label.runs" 3)" "$(spread "$work/$label.runs" 4)" \
    "$(spread "$work/$label.runs" 5)" "$(spread "$work/$label.runs" 6)"
done
bare=$(median "$work/bare.runs" 1)
for label in A B; do
  awk -v p="$(median "$work/$label.runs" 1)" -v b="$bare" -v l="$label" \
    'BEGIN { r = p / b; printf "  ratio %s / bare %.3f (budget 1.10): %s; %+.1f MB\n", l, r, (r <= 1.1 ? "within" : "OVER"), (p - b) / 1024 }'
done

echo "== where it goes (last run): resident kB of each mapping, B against bare, largest difference first"
LC_ALL=C join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.1,2.1 -1 2 -2 2 \
    <(awk -F'\t' '{ print $1 "\t" $2 }' "$work/B.mappings" | LC_ALL=C sort -t $'\t' -k2,2) \
    <(awk -F'\t' '{ print $1 "\t" $2 }' "$work/bare.mappings" | LC_ALL=C sort -t $'\t' -k2,2) |
  awk -F'\t' '{ printf "%d\t%d\t%d\t%s\n", $2, $3, $2 - $3, $1 }' | sort -t $'\t' -k3,3nr |
  awk -F'\t' 'BEGIN { printf "  %7s %7s %7s  %s\n", "B", "bare", "B-bare", "mapping" }
              { if ($3 != 0) printf "  %7d %7d %+7d  %s\n", $1, $2, $3, $4; tb += $1; tr += $2 }
              END { printf "  %7d %7d %+7d  (total)\n", tb, tr, tb - tr }'
