#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The ticker on a screen at device pixel ratio 2 (QT_SCALE_FACTOR=2): its text
# is drawn in the screen's pixels, not rendered for ratio 1 and doubled. A
# picture doubled up has every 2 x 2 block of one colour, so it equals itself
# sampled down to half and back up again; sharp text does not. The same check
# on a ratio-1 picture doubled by hand shows that the comparison sees blocks.
#
#   ticker_pixel_ratio.sh <ticker-demo>      (inside a virtual display)
set -uo pipefail
. "$(dirname "$0")/lib.sh"
demo=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
E2E_LOGS="$work/demo.log"

# Pixels of $1 that differ from $2 (ImageMagick prints the count on stderr).
differing() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | sed 's/[^0-9].*//'; }
# Pixels of $1 that are not black: the ticker's text and bullets.
lit() {
  convert "$1" -fill black -draw 'color 0,0 reset' "$work/black.png"
  compare -metric AE -fuzz 20% "$1" "$work/black.png" null: 2>&1 >/dev/null | sed 's/[^0-9].*//'
}
# Pixels that change when $1 is sampled down to half and back up.
unlike_doubled() {
  convert "$1" -sample 50% -sample 200% "$work/doubled.png"
  differing "$1" "$work/doubled.png"
}

# Left to right, the band's last lines fill the view from the start; the
# slowest speed keeps a screenshot still.
run_demo() {
  env QT_SCALE_FACTOR="$1" "$demo" --direction lr --speed 1 --width 600 --height 29 --stepped \
    >"$work/demo.log" 2>&1 &
  pid=$!
  wait_for 20 visible_windows "$pid" || fail "ticker-demo shows no window at ratio $1"
  wait_for 10 grep -q "pixel ratio $1" "$work/demo.log" || fail "ticker-demo does not run at ratio $1"
  settle "$pid"
  import -window root -crop "$2" +repage "$3"
  shot "ticker-ratio-$1"
  kill "$pid"; wait "$pid" 2>/dev/null; pid=
}

run_demo 2 1200x58+0+0 "$work/ratio2.png"
lit2=$(lit "$work/ratio2.png")
[ "${lit2:-0}" -gt 2000 ] || fail "little text on the ratio-2 ticker ($lit2 lit pixels)"
sharp=$(unlike_doubled "$work/ratio2.png")
echo "ratio 2: $lit2 lit pixels, $sharp differ from the picture sampled to half and doubled"
# Sharp text: edges fall inside 2 x 2 blocks all along the text.
[ "${sharp:-0}" -gt $(( lit2 / 4 )) ] || fail "the ratio-2 ticker looks doubled up ($sharp of $lit2 pixels differ)"

# The comparison itself: a ratio-1 picture doubled by hand differs in nothing.
run_demo 1 600x29+0+0 "$work/ratio1.png"
convert "$work/ratio1.png" -sample 200% "$work/ratio1-doubled.png"
blocky=$(unlike_doubled "$work/ratio1-doubled.png")
[ "${blocky:-1}" -eq 0 ] || fail "a doubled picture was not seen as doubled ($blocky pixels)"
echo "PASS: ticker text at pixel ratio 2 is sharp"
