#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The video window's figures on a 5-second 1280 x 720 clip made by
# scripts/make-test-media.sh, in Xvfb:
#  - Play to first frame: milliseconds from the window's start to its first
#    frame on screen, for the first Play of a process (loads the media back
#    end) and for a later one.
#  - CPU while playing the clip to its end in the video window, beside
#    gst-launch-1.0 playbin playing the same file in the same display; runs
#    interleaved, CPU seconds (user + system) of each process.
# Usage: bench/video-playback.sh [build folder] [runs]   (run inside the repository)
set -euo pipefail
build=${1:-build/default}
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then exec tests/e2e/in-xvfb.sh 1920x1080 "$0" "$@"; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scripts/make-test-media.sh "$work" 5 1280x720
clip=$work/clip.mp4
tool=$build/bench/video-window-run
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
# Each process starts the clip twice: the first start loads the media back end
# (what the user's first Play costs), the second reuses it.
: > "$work/cold"; : > "$work/warm"
for i in $(seq "$runs"); do
  "$tool" first-frame "$clip" 2 2>/dev/null > "$work/first" || true
  sed -n 1p "$work/first" >> "$work/cold"
  sed -n 2p "$work/first" >> "$work/warm"
done
echo "Play to first frame, first Play of the process, median of $runs: $(median < "$work/cold") ms"
echo "Play to first frame, later Play, median of $runs: $(median < "$work/warm") ms"
# The same with the file readied a second before each Play (what the playlist
# runner does once it reaches a video item).
: > "$work/cold"; : > "$work/warm"
for i in $(seq "$runs"); do
  "$tool" first-frame-prepared "$clip" 2 2>/dev/null > "$work/first" || true
  sed -n 1p "$work/first" >> "$work/cold"
  sed -n 2p "$work/first" >> "$work/warm"
done
echo "Play to first frame, readied ahead, first Play of the process, median of $runs: $(median < "$work/cold") ms"
echo "Play to first frame, readied ahead, later Play, median of $runs: $(median < "$work/warm") ms"

# The real player: a channel whose playlist holds the clip runs at start-up
# (RunPlaylist); some seconds later the media control Play is pressed. From the
# player's own trace points: the Play reaching the video window ("video start",
# before the media plugin is loaded) to its first frame on screen.
p=$work/Show
mkdir -p "$p/News" "$work/settings" "$work/bin"
printf '[Project Info]\r\nPresentation Name=Show\r\n[Presentation Options]\r\nRunPlaylist=1\r\n' > "$p/Project.ini"
printf '[Sponsor Options]\r\nCaption Text=News\r\n' > "$p/News/!Tavo.ini"
printf '[Playlist]\r\n1=clip.mp4\r\n' > "$p/News/Playlist.ini"
cp "$clip" "$p/News/clip.mp4"
# The playlist's start hands the clip to the system's application: a stand-in.
printf '#!/bin/sh\nexit 0\n' > "$work/bin/xdg-open"; chmod +x "$work/bin/xdg-open"
width=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x.*/\1/p')
: > "$work/real"
for i in $(seq "$runs"); do
  trace=$work/trace.$i
  PATH="$work/bin:$PATH" TAVO_SETTINGS_DIR=$work/settings TAVO_STARTUP_TRACE=$trace \
    "$build/player/TavoPlayer" "Path=$p/" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  xdotool mousemove --sync $(( width - 192 )) 11 click 1
  for _ in $(seq 100); do grep -q "^video first frame" "$trace" 2>/dev/null && break; sleep 0.1; done
  kill $pid; wait $pid 2>/dev/null || true
  awk '$1 == "video" && $2 == "start" { s = $3 } $1 == "video" && $2 == "first" { f = $4 }
       END { if (s && f) printf "%.0f\n", (f - s) / 1e6 }' "$trace" >> "$work/real"
done
echo "Play to first frame in the player, first Play 4 s after start (plugin loaded and clip readied in the background), median of $(wc -l < "$work/real"): $(median < "$work/real") ms"

# CPU seconds of a command run to its end.
cpu() {
  /usr/bin/time -f "%U %S" -o "$work/t" "$@" >/dev/null 2>&1 || true
  awk '{printf "%.2f\n", $1 + $2}' "$work/t"
}
: > "$work/ours"; : > "$work/gst"
for i in $(seq "$runs"); do
  cpu "$tool" play "$clip" >> "$work/ours"
  # playbin's own choice of video sink (xvimagesink) crashes in Xvfb; the plain X
  # sink (gstreamer1.0-x) draws the same frames, converted by playbin's own
  # converter. It has to be a sink element: a "videoconvert ! ximagesink"
  # description there makes no sink at all, and playbin then decodes without
  # drawing anything (what the figures before this one compared against).
  gst-inspect-1.0 ximagesink >/dev/null 2>&1 || { echo "no ximagesink (gstreamer1.0-x)"; exit 1; }
  cpu gst-launch-1.0 -q playbin uri="file://$clip" video-sink=ximagesink >> "$work/gst"
done
ours=$(median < "$work/ours"); gst=$(median < "$work/gst")
echo "CPU playing the clip, median of $runs: video window ${ours} s, gst-launch-1.0 playbin ${gst} s"
awk -v a="$ours" -v b="$gst" 'BEGIN { if (b > 0) printf "ratio: %.2f\n", a / b }'
