# SPDX-License-Identifier: Apache-2.0
# Reads the running player's bar through AT-SPI, as a screen reader does, and
# drives it with keys (xdotool): every control named, Tab and an arrow move
# the focus, Space activates the focused button, a channel switch shows in the
# bar's name. Usage: bar_accessibility.py <X window id of the bar>
import subprocess
import sys
import time

import pyatspi

bar_window = sys.argv[1]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(predicate, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = predicate()
        except Exception:  # the tree changes under us
            value = None
        if value:
            return value
        time.sleep(0.2)
    return None


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def player():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "TavoPlayer":
            return app
    return None


def bar():
    app = player()
    if app is None:
        return None
    for window in app:
        if window is not None and window.name.startswith("TavoPlayer"):
            return window
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def focused():
    window = bar()
    for a in walk(window):
        if a.getState().contains(pyatspi.STATE_FOCUSED) and a is not window:
            return a
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


window = wait_for(bar, 40)
if window is None:
    fail("the bar is not in the accessibility tree")

# Every control the bar shows has a name.
controls = [a for a in walk(window) if a is not window and showing(a)
            and a.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL, pyatspi.ROLE_ENTRY,
                                pyatspi.ROLE_STATIC, pyatspi.ROLE_TEXT, pyatspi.ROLE_IMAGE)]
names = [a.name for a in controls]
unnamed = [a.getRoleName() for a in controls if not a.name.strip()]
if unnamed:
    fail("controls without a name: %s (named: %s)" % (unnamed, names))
for expected in ("Drag Tavo Player", "Minimize", "Close", "Pause Text", "Next Channel", "Internet Search",
                 "Preferences Menu", "Sponsor box", "Move Ticker to Bottom"):
    if expected not in names:
        fail("no control named %r among %s" % (expected, names))
described = {a.name: a.description for a in controls}
if not described["Close"]:
    fail("Close has no description")
ticker = [a for a in controls if a.name.startswith("Ticker")]
if not ticker or ticker[0].name == "Ticker":
    fail("the ticker does not tell its item: %s" % [a.name for a in ticker])
print("ok: %d controls named; the ticker reads %r (%s)" % (len(controls), ticker[0].name, ticker[0].description))

# Keys: Tab gives a control the focus, an arrow moves it on.
subprocess.run(["xdotool", "windowfocus", "--sync", bar_window], check=False)
key("Tab")
first = wait_for(focused)
if first is None:
    fail("Tab gave no control of the bar the focus")
first_name = first.name
key("Right")
second = wait_for(lambda: focused() if focused() is not None and focused().name != first_name else None)
if second is None:
    fail("the arrow key did not move the focus from %r" % first_name)
print("ok: Tab focused %r, Right moved on to %r" % (first_name, second.name))

# Space activates the focused button: Tab to "Pause Text" and press it.
for _ in range(60):
    now = focused()
    if now is not None and now.name == "Pause Text":
        break
    key("Tab")
    time.sleep(0.1)
else:
    fail("Tab never reached Pause Text")
key("space")


def start_text_showing():
    return any(a.name == "Start Text" and showing(a) for a in walk(bar()))


if not wait_for(start_text_showing):
    fail("Space on Pause Text did not pause the ticker (Start Text is not shown)")
print("ok: Space on Pause Text paused the ticker")

# A channel switch shows in the bar's name.
before = bar().name
key("ctrl+Next")
after = wait_for(lambda: bar().name if bar().name != before else None)
if not after:
    fail("Ctrl+Page Down did not change the channel in the bar's name (%r)" % before)
print("ok: the channel change is announced: %r -> %r" % (before, after))
