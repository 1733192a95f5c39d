# SPDX-License-Identifier: Apache-2.0
# Reads the running player's bar through AT-SPI, as a screen reader does, and
# drives it with keys (xdotool): every control named, Tab and an arrow move
# the focus, Space activates the focused button, a channel switch shows in the
# bar's name. Usage: bar_accessibility.py <X window id of the bar>
import subprocess
import sys

import pyatspi

from atspi_tools import fail, focused_in, key, showing, wait_for, walk, window

bar_window = sys.argv[1]


def bar():
    return window("TavoPlayer", "TavoPlayer")


def focused():
    return focused_in(bar())


def identity(accessible):
    """Tells two controls apart even when they have the same name."""
    return None if accessible is None else (accessible.name, accessible.getIndexInParent())


root = wait_for(bar, 40)
if root is None:
    fail("the bar is not in the accessibility tree")

# Every control the bar shows has a name.
controls = [a for a in walk(root) if a is not root and showing(a)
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
    # The next Tab only once this one has moved the focus.
    if not wait_for(lambda: identity(focused()) != identity(now), 5):
        fail("Tab did not move the focus on from %r" % (now.name if now else None))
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
