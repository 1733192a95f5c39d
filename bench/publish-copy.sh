#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The publisher's CD and network copy against "cp -r" of the same folder:
# a presentation of about 300 MB in 2,000 files (20 content providers of 100
# files: 20 pictures of 600 KB random bytes and 80 text files of 40 KB each,
# near enough the mix a presentation holds), copied with the player's files
# into a fresh target the way the publisher does it (the real progress window
# on the current Qt platform), and by cp -r, interleaved, each followed by a
# sync so that both pay for writing the data out. The publisher's time is its
# copy's own clock plus the sync (the creator is running already when an
# author publishes); its processor time includes the program's start-up.
# Usage: bench/publish-copy.sh [build folder] [rounds]   (run inside the repository)
set -euo pipefail
build=${1:-build/default}
rounds=${2:-5}
tool="$PWD/$build/bench/publish-copy"
[ -x "$tool" ] || { echo "build the target publish-copy first" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

work=$(mktemp -d /tmp/tavo-publish-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
area="$work/area"
src="$area/Projects/Bench Show"
mkdir -p "$area/FileSet/help"
head -c 40000000 /dev/urandom > "$area/FileSet/TavoPlayer"
head -c 2000000 /dev/urandom > "$area/FileSet/TavoBrowser.so"
printf '[Links]\r\n' > "$area/FileSet/TavoPlayer.ini"
printf '<p>help</p>' > "$area/FileSet/help/index.html"
python3 - "$src" <<'PY'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(11)
words = [w.encode() for w in "harbour ferry tide market gallery club news sponsor ticker channel bay town".split()]
line = lambda: b" ".join(rnd.choice(words) for _ in range(12)) + b"|http://www.example.com/page\r\n"
text = b"".join(line() for _ in range(600))[:40_000]
for i in range(2000):
    folder = os.path.join(root, "Provider %02d" % (i % 20), "Set %d" % (i % 5))
    os.makedirs(folder, exist_ok=True)
    if i % 5 == 0:
        name, data = "Picture %04d.jpg" % i, os.urandom(600_000)
    else:
        name, data = "Text %04d.txt" % i, text
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
PY
printf '[Project Info]\r\nPresentation Name=Bench Show\r\n' > "$src/Project.ini"
files=$(find "$src" -type f | wc -l)
mb=$(du -sm "$src" | cut -f1)
echo "source: $files files, $mb MB (and the player's files); load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
find "$area" -type f -exec cat {} + > /dev/null   # both sides read from the page cache

# timed <name> <command...>: appends wall and processor (user + system) seconds of the command and a
# sync of the file system after it. On a busy machine the processor time is the steadier figure.
timed() {
  local name=$1; shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" bash -c '"$@" >/dev/null && sync -f "'"$work"'"' _ "$@" \
    || { echo "$name failed" >&2; exit 1; }
  read -r wall user sys < <(tail -n 1 "$work/time")
  eval "${name}_wall+=($wall); ${name}_cpu+=($(echo "$user + $sys" | bc))"
}
cp_route() {
  cp -r "$src" "$1/" && cp "$area/FileSet/TavoPlayer" "$1/TavoPlayer.exe" &&
    cp "$area/FileSet/TavoBrowser.so" "$area/FileSet/TavoPlayer.ini" "$1/" && cp -r "$area/FileSet/help" "$1/"
}
export -f cp_route; export src area
cp_wall=() cp_cpu=() pub_wall=() pub_cpu=()
for i in $(seq "$rounds"); do
  rm -rf "$work/cp" "$work/cd"; mkdir "$work/cp" "$work/cd"; sync
  timed cp bash -c 'cp_route "$0"' "$work/cp"
  sync
  # The publisher's copy by its own clock (in the creator the program is running already, so its
  # start-up is no part of publishing), plus the sync; its processor time includes the start-up.
  line=$(/usr/bin/time -f "%U %S" -o "$work/time" "$tool" "$area" "Bench Show" "$work/cd") \
    || { echo "the publisher's copy failed" >&2; exit 1; }
  t0=$(date +%s.%N); sync -f "$work"; t1=$(date +%s.%N)
  read -r user sys < <(tail -n 1 "$work/time")
  pub_wall+=("$(echo "$(sed 's/^seconds=//' <<<"$line") + $t1 - $t0" | bc)")
  pub_cpu+=("$(echo "$user + $sys" | bc)")
  diff -rq "$src" "$work/cd/Bench Show" >/dev/null || { echo "the published copy differs" >&2; exit 1; }
  diff -rq "$work/cp" "$work/cd" >/dev/null || { echo "the published folder differs from cp's" >&2; exit 1; }
  echo "round $i: cp -r ${cp_wall[-1]} s (cpu ${cp_cpu[-1]}), publisher ${pub_wall[-1]} s (cpu ${pub_cpu[-1]})"
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
mcw=$(median "${cp_wall[@]}"); mpw=$(median "${pub_wall[@]}"); mcc=$(median "${cp_cpu[@]}"); mpc=$(median "${pub_cpu[@]}")
echo "median cp -r: $mcw s wall, $mcc s cpu; median publisher copy: $mpw s wall, $mpc s cpu (with the program's start-up)"
echo "throughput ratio (publisher / cp -r): $(echo "scale=2; $mcw / $mpw" | bc)x wall," \
     "$(echo "scale=2; $mcc / $mpc" | bc)x cpu"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
