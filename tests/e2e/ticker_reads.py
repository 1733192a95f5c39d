# SPDX-License-Identifier: Apache-2.0
# Reads the running player's ticker through AT-SPI, as a screen reader does,
# until it reads out an item whose text is <text>, or fails after <seconds>.
# The ticker reads out the item in the middle of its view, so the item is
# heard when it scrolls past there: that is the bar showing it.
# With --never, fails when the text is heard within <seconds> instead.
# Usage: ticker_reads.py [--never] <text> <seconds>
import sys
import time

import pyatspi

args = sys.argv[1:]
never = args[:1] == ["--never"]
if never:
    args = args[1:]
wanted, seconds = args[0], float(args[1])


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def ticker():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "TavoPlayer":
            continue
        for window in app:
            if window is None or not window.name.startswith("TavoPlayer"):
                continue
            for a in walk(window):
                if a.name.startswith("Ticker") and a.name != "Ticker panel":
                    return a
    return None


heard = []
end = time.time() + seconds
while time.time() < end:
    try:
        control = ticker()
        name = control.name if control is not None else None
    except Exception:  # the tree changes under us
        name = None
    if name and (not heard or heard[-1] != name):
        heard.append(name)
    if name and name.endswith(": " + wanted):
        if never:
            print("FAIL: the ticker read out %r" % wanted, file=sys.stderr)
            sys.exit(1)
        print("ok: the ticker read out %r" % wanted)
        sys.exit(0)
    time.sleep(0.1)
if never:
    print("ok: in %g s the ticker did not read out %r (heard %d items)" % (seconds, wanted, len(heard)))
    sys.exit(0)
print("FAIL: in %g s the ticker never read out %r; it read: %s" % (seconds, wanted, heard), file=sys.stderr)
sys.exit(1)
