#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Writes player/startup-order.txt: the functions of TavoPlayer that run from its
# start on the demo until it idles with the ticker moving, one mangled name a
# line. The player is linked with them first and together (player/CMakeLists.txt),
# so that the idle player maps a few hundred kB of its own code instead of all
# of it: the system maps a program's code in blocks of 64 kB and more around
# each page used, and spread over the whole program, a few hundred functions
# touch every block.
# Run it again when the start-up has changed much; names that are gone are
# ignored by the linker, and new start-up functions that are missing only cost
# memory, never a fault.
#
# Usage: bench/player-startup-order.sh [build folder] [seconds]   (run inside the repository)
# Needs valgrind (callgrind records every instruction the player runs).
set -euo pipefail
build=${1:-build/default}
seconds=${2:-40}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then exec tests/e2e/in-xvfb.sh 1920x1080 "$0" "$@"; fi

player="$build/player/TavoPlayer"
demo="$PWD/$build/examples/DemoArea/Projects/Harbour Town/"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run" TAVO_SETTINGS_DIR="$work/settings"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cp "$player" "$work/TavoPlayer.measured"  # the very binary whose addresses are read

# Once without valgrind: the first start of a player writes its settings.
"$player" "Path=$demo" >/dev/null 2>&1 &
pid=$!; sleep 5; kill "$pid"; wait "$pid" 2>/dev/null || true

valgrind --tool=callgrind --dump-instr=yes --collect-jumps=no --callgrind-out-file="$work/callgrind.out" \
  "$player" "Path=$demo" >/dev/null 2>"$work/valgrind.log" &
pid=$!
sleep "$seconds"
kill "$pid"; wait "$pid" 2>/dev/null || true
[ -s "$work/callgrind.out" ] || { echo "FAIL: callgrind wrote nothing; see below" >&2; cat "$work/valgrind.log" >&2; exit 1; }

python3 - "$work/callgrind.out" "$work/TavoPlayer.measured" player/startup-order.txt <<'PY'
import bisect, re, subprocess, sys
profile, binary, out = sys.argv[1:]
# Every instruction address callgrind recorded in the player's own code.
# Names of objects are compressed: "(id) name" the first time, "(id)" after.
names, current, last, addresses = {}, None, 0, set()
for line in open(profile):
    m = re.match(r"c?ob=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(2):
            names[m.group(1)] = m.group(2).strip()
        if line.startswith("ob="):
            current = names.get(m.group(1), "")
        continue
    if not line[:1] or not (line[0].isdigit() or line[0] in "+-*"):
        continue
    token = line.split()[0]
    if token == "*":
        position = last
    elif token[0] in "+-":
        position = last + int(token, 0)
    else:
        position = int(token, 0)
    last = position
    if current and current.endswith("/TavoPlayer"):
        addresses.add(position)
# The functions those addresses lie in.
symbols = []
for row in subprocess.run(["nm", "--defined-only", "-S", binary], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = row.split()
    if len(parts) == 4 and parts[2] in "tTwW":
        symbols.append((int(parts[0], 16), int(parts[1], 16), parts[3]))
symbols.sort()
starts = [s[0] for s in symbols]
hot = {}
for address in addresses:
    i = bisect.bisect_right(starts, address) - 1
    if i >= 0 and address < symbols[i][0] + symbols[i][1]:
        hot[symbols[i][2]] = symbols[i][1]
if len(hot) < 50:
    sys.exit(f"FAIL: only {len(hot)} functions found; is {binary} the program callgrind ran?")
with open(out, "w") as f:
    f.write("# SPDX-License-Identifier: Apache-2.0\n# Written by bench/player-startup-order.sh: read there what this is.\n")
    f.write("".join(name + "\n" for name in sorted(hot)))
print(f"{out}: {len(hot)} functions, {sum(hot.values()) // 1024} kB of code, from {len(addresses)} instructions run")
PY
