#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Import speed of the slideshow editor: its Import of a folder of 100 JPEG
# pictures of 5 MB each (the real command: folder chosen, every picture copied
# into the set with the progress window, the grid filled) against "cp" of the
# same files into a folder on the same disk. Rounds run interleaved so that
# both see the same load; each time includes writing the data out with sync,
# and both read the pictures from the page cache. The Import's time is the
# command's own, without the program's start-up.
# Usage: bench/creator-import.sh [build folder] [rounds]   (run inside the repository)
set -euo pipefail
build=${1:-build/default}
rounds=${2:-5}
tool="$PWD/$build/bench/creator-import"
[ -x "$tool" ] || { echo "build the target creator-import first" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

work=$(mktemp -d /tmp/tavo-import-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
src="$work/pictures"
mkdir -p "$src"
# One real JPEG of noise, then 100 pictures of exactly 5 MB: that JPEG with a
# trailer of random bytes of its own each (viewers stop at the end marker).
convert -size 1200x900 xc: +noise Random -quality 92 "$work/base.jpg"
size=$((5 * 1024 * 1024))
base=$(stat -c %s "$work/base.jpg")
for i in $(seq -w 1 100); do
  { cat "$work/base.jpg"; head -c $((size - base)) /dev/urandom; } > "$src/harbour-$i.jpg"
done
printf 'not a picture\n' > "$src/notes.txt"
mb=$(( $(cat "$src"/*.jpg | wc -c) / 1024 / 1024 ))
echo "source: 100 JPEG files, $mb MB; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$src"/* > /dev/null

now() { date +%s.%N; }
cp_times=() tool_times=()
for i in $(seq "$rounds"); do
  mkdir -p "$work/cp-copy"
  t0=$(now); cp "$src"/*.jpg "$work/cp-copy/"; sync -f "$work"; t1=$(now)
  cp_times+=("$(echo "$t1 - $t0" | bc)")
  rm -rf "$work/cp-copy"
  line=$("$tool" "$work/area" "$src"); t0=$(now); sync -f "$work"; t1=$(now)
  tool_times+=("$(echo "$(sed 's/^seconds=\([0-9.]*\).*/\1/' <<<"$line") + $t1 - $t0" | bc)")
  echo "round $i: cp ${cp_times[-1]} s, Import ${tool_times[-1]} s ($line)"
  [ "${line##*rows=}" = 100 ] || { echo "Import listed ${line##*rows=} rows, not 100" >&2; exit 1; }
  for f in "$src"/*.jpg; do
    cmp -s "$f" "$work/area/Custom/Slideshow/Imported/${f##*/}" || { echo "${f##*/} differs after Import" >&2; exit 1; }
  done
  [ ! -e "$work/area/Custom/Slideshow/Imported/notes.txt" ] || { echo "Import took a file that is no picture" >&2; exit 1; }
  rm -rf "$work/area"
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
mc=$(median "${cp_times[@]}"); mt=$(median "${tool_times[@]}")
echo "median cp: $mc s ($(echo "$mb / $mc" | bc) MB/s); median Import: $mt s ($(echo "$mb / $mt" | bc) MB/s)"
echo "speed ratio (Import / cp, at least 0.9 wanted): $(echo "scale=2; $mc / $mt" | bc); load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
