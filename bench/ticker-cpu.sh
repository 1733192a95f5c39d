#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# CPU cost of a scrolling ticker, measured from /proc: ticker-demo scrolling
# 1,000 items at speed 7 on a band of 1920 x 29 (logical pixels), smooth (a
# frame per display frame) and stepped (6 px every 50 ms), at device pixel
# ratio 1 and 2 (QT_SCALE_FACTOR=2: the same band in 3840 x 58 pixels), and
# for comparison the same text as a CSS marquee in Chromium at both ratios,
# all in one virtual X display. Each case runs RUNS times, alternating with
# the others, and is reported as min, median and max percent of one core,
# with its ratio to Chromium's median at the same pixel ratio and the budget:
#   smooth <= 1 % of a core and <= 0.05 x Chromium; stepped <= 0.4 %;
#   ratio 2 <= 1.5 x ratio 1. Exits 1 when a budget is missed.
#
#   bench/ticker-cpu.sh            (build first: cmake --build --preset default)
#
# Environment: TICKER_DEMO (path of ticker-demo), MEASURE_SECONDS (default 10),
# RUNS (default 5), SHOTS_DIR (keeps a screenshot of each run there),
# NO_CHROMIUM=1 (no comparison), REFERENCE_DEMO (another ticker-demo, e.g. one
# built before a change: its four cases run too, alternating with the others,
# and are reported beside them; the budgets are checked on TICKER_DEMO only).
# Chromium (Debian's package) is installed when missing.
set -euo pipefail

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
demo=${TICKER_DEMO:-$root/build/default/ticker/demo/ticker-demo}
measure=${MEASURE_SECONDS:-10}
runs=${RUNS:-5}

if [ ! -x "$demo" ]; then
  echo "ticker-cpu: $demo is missing; build first (cmake --build --preset default)" >&2
  exit 1
fi

# Everything runs in one Xvfb: start it once and come back in here.
if [ -z "${TICKER_CPU_IN_XVFB:-}" ]; then
  exec env TICKER_CPU_IN_XVFB=1 xvfb-run -a -s "-screen 0 3840x1080x24" "$0" "$@"
fi

if [ -z "${NO_CHROMIUM:-}" ] && ! command -v chromium >/dev/null 2>&1; then
  echo "ticker-cpu: installing chromium" >&2
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi

work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  [ ${#started[@]} -eq 0 ] || sleep 1
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of one process, in clock ticks (the name in field 2 may hold blanks).
process_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  set -- $stat
  echo $(( ${12} + ${13} ))
}

# The same for every process of a session (a program and all its children).
session_ticks() {
  local total=0 stat rest
  for f in /proc/[0-9]*/stat; do
    stat=$(cat "$f" 2>/dev/null) || continue
    rest=${stat##*) }
    set -- $rest
    [ "$4" = "$session" ] && total=$(( total + ${12} + ${13} ))
  done
  echo "$total"
}

percent() {  # ticks over wall seconds -> percent of one core
  awk -v t="$1" -v hz="$ticks_per_second" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

now() { date +%s.%N; }

shot() {
  [ -n "${SHOTS_DIR:-}" ] && command -v import >/dev/null && mkdir -p "$SHOTS_DIR" &&
    import -window root -crop 3840x140+0+0 "$SHOTS_DIR/$1.png" || true
}

# The ticker text: the demo presentation's town news, repeated by the demo to 1,000 items.
ticker="$work/Ticker.txt"
cat "$root/examples/DemoArea/Projects/Harbour Town/"*/Ticker.txt >"$ticker"

# ---- the same text as a CSS marquee, for Chromium ------------------------------
# Items as ticker-demo lays them out: a leading gap, then each line and a bullet,
# 1,000 in all; bold 14 pt Arial, green on black, moving 120 px per second.
{
  cat <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; background: #000; overflow: hidden; }
#band { height: 29px; overflow: hidden; white-space: nowrap; position: relative; }
#text { position: absolute; left: 0; top: 0; line-height: 29px; font: bold 14pt Arial, sans-serif; color: #0f0;
        will-change: transform; animation: marquee 60s linear infinite; }
#text span { padding: 0 30px; }
#text i { display: inline-block; width: 14px; height: 12px; border-radius: 50%; background: #0f0; }
#text b { display: inline-block; width: 1728px; }
@keyframes marquee { from { transform: translateX(0); } to { transform: translateX(var(--distance)); } }
</style></head><body><div id="band"><div id="text"><b></b>
HTML
  awk -v want=1000 '
    { line = $0; sub(/\r$/, "", line); split(line, f, "|"); text[n++] = f[1] }
    END {
      items = 1
      for (i = 0; items < want; i = (i + 1) % n) {
        t = text[i]; gsub(/&/, "\\&amp;", t); gsub(/</, "\\&lt;", t)
        printf "<span>%s</span>", t; items++
        if (items < want) { printf "<i></i>"; items++ }
      }
    }' "$ticker"
  cat <<'HTML'
</div></div><script>
  const text = document.getElementById('text');
  const distance = text.scrollWidth;
  text.style.setProperty('--distance', -distance + 'px');
  text.style.animationDuration = (distance / 120) + 's';
</script></body></html>
HTML
} >"$work/marquee.html"

# One measured run of a case; appends "percent" to $work/<case>.runs. Cases
# named "ref-..." run the reference program.
run_demo() {  # case ratio [ticker-demo options...]
  local name=$1 ratio=$2 program=$demo; shift 2
  [ "${name#ref-}" = "$name" ] || program=$REFERENCE_DEMO
  QT_SCALE_FACTOR=$ratio setsid "$program" --file "$ticker" --speed 7 --width 1920 --height 29 --count 1000 --frames "$@" \
    2>"$work/$name.log" &
  pid=$!
  started=("$pid")
  sleep 3
  local t0 t1 w0 w1
  t0=$(process_ticks "$pid"); w0=$(now)
  sleep "$measure"
  t1=$(process_ticks "$pid"); w1=$(now)
  shot "$name"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  started=()
  percent $(( t1 - t0 )) "$(awk -v a="$w0" -v b="$w1" 'BEGIN { print b - a }')" >>"$work/$name.runs"
  echo >>"$work/$name.runs"
}

run_chromium() {  # case ratio
  local name=$1 ratio=$2
  setsid chromium --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/chromium-$ratio" \
    --force-device-scale-factor="$ratio" --window-position=0,0 --window-size=1920,140 \
    --app="file://$work/marquee.html" >"$work/$name.log" 2>&1 &
  pid=$!
  started=("$pid")
  session=$pid
  sleep 8
  local t0 t1 w0 w1
  t0=$(session_ticks); w0=$(now)
  sleep "$measure"
  t1=$(session_ticks); w1=$(now)
  shot "$name"
  kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  started=()
  percent $(( t1 - t0 )) "$(awk -v a="$w0" -v b="$w1" 'BEGIN { print b - a }')" >>"$work/$name.runs"
  echo >>"$work/$name.runs"
}

cases=(smooth-1 stepped-1 smooth-2 stepped-2)
if [ -n "${REFERENCE_DEMO:-}" ]; then
  [ -x "$REFERENCE_DEMO" ] || { echo "ticker-cpu: $REFERENCE_DEMO is missing" >&2; exit 1; }
  cases+=(ref-smooth-1 ref-stepped-1 ref-smooth-2 ref-stepped-2)
fi
with_chromium=
[ -z "${NO_CHROMIUM:-}" ] && command -v chromium >/dev/null 2>&1 && with_chromium=1
for run in $(seq 1 "$runs"); do
  for c in "${cases[@]}"; do
    case $c in
      *smooth-*) run_demo "$c" "${c##*-}" ;;
      *stepped-*) run_demo "$c" "${c##*-}" --stepped ;;
    esac
  done
  if [ -n "$with_chromium" ]; then
    run_chromium chromium-1 1
    run_chromium chromium-2 2
  fi
done

# min median max of a case's runs
spread() { sort -n "$work/$1.runs" | awk '{ v[NR] = $1 } END { printf "%.2f %.2f %.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { spread "$1" | awk '{ print $2 }'; }
missed=()
check() {  # what value budget
  awk -v v="$2" -v b="$3" 'BEGIN { exit !(v <= b) }' || missed+=("$1: $2 > $3")
}

echo "== ticker CPU, 1,000 items at speed 7 (120 px a second) on 1920 x 29, $runs runs of $measure s each"
[ -z "${REFERENCE_DEMO:-}" ] || echo "   (ref-: $REFERENCE_DEMO)"
echo "   (min / median / max percent of one core; frames as ticker-demo counted them in its last 5 s)"
for c in "${cases[@]}"; do
  read -r lo med hi <<<"$(spread "$c")"
  frames=$(grep 'frames in 5 s' "$work/$c.log" | tail -1 | sed 's/^ticker-demo: //')
  line="  $c: $lo / $med / $hi %"
  if [ -n "$with_chromium" ]; then
    ref=$(median "chromium-${c##*-}")
    line+=", $(awk -v a="$med" -v b="$ref" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }') x Chromium"
  fi
  echo "$line; $frames"
done
if [ -n "$with_chromium" ]; then
  for r in 1 2; do
    read -r lo med hi <<<"$(spread "chromium-$r")"
    echo "  chromium CSS marquee at ratio $r: $lo / $med / $hi %"
  done
fi

check "smooth at ratio 1 (% of a core)" "$(median smooth-1)" 1.0
check "stepped at ratio 1 (% of a core)" "$(median stepped-1)" 0.4
for m in smooth stepped; do
  check "$m at ratio 2 over ratio 1" "$(awk -v a="$(median "$m-2")" -v b="$(median "$m-1")" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')" 1.5
done
if [ -n "$with_chromium" ]; then
  check "smooth over Chromium" "$(awk -v a="$(median smooth-1)" -v b="$(median chromium-1)" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')" 0.05
else
  echo "  (no Chromium: the comparison was left out)"
fi
if [ ${#missed[@]} -gt 0 ]; then
  printf '  over budget: %s\n' "${missed[@]}"
  exit 1
fi
echo "  within every budget"
