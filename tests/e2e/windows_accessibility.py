# SPDX-License-Identifier: Apache-2.0
# Reads the player's windows through AT-SPI, as a screen reader does: every
# control of Preferences (each of its pages), the slideshow, the thumbnail
# viewer, the video window and the Tavo Browser that can take the keyboard
# focus has a name. Each window is opened from the bar (keys or the buttons'
# actions) and closed with Escape.
# Usage: windows_accessibility.py <X window id of the bar>
import subprocess
import sys

import pyatspi

from atspi_tools import (BUTTON_ROLES, fail, focus_x_window, focused_in, key, named_controls, press, showing, unnamed_controls,
                         wait_for, walk, window)

bar_window = sys.argv[1]
APP = "TavoPlayer"


def bar():
    return window(APP, "TavoPlayer")


def focus_bar():
    subprocess.run(["xdotool", "windowfocus", "--sync", bar_window], check=False)


def bar_control(name):
    return next((a for a in walk(bar(), into_content=False) if a.name == name), None)


def check(title, w):
    unnamed = unnamed_controls(w)
    if unnamed:
        fail("%s: controls without a name: %s (named: %s)" % (title, unnamed, named_controls(w)))
    print("ok: %s: %d controls, all named" % (title, len(named_controls(w))))


def gone(title, exact=False):
    """The window is closed: gone, or kept hidden for its next showing."""
    def closed():
        w = window(APP, title, exact)
        return w is None or not showing(w)
    return closed


def shown(title, exact=False):
    def opened():
        w = window(APP, title, exact)
        return w if w is not None and showing(w) else None
    return opened


def close_with_escape(title, exact=False):
    focus_x_window(title)
    key("Escape")
    if not wait_for(gone(title, exact)):
        fail("Escape did not close %s" % title)


if wait_for(bar, 40) is None:
    fail("the bar is not in the accessibility tree")

# Preferences (Ctrl+comma) and every one of its pages.
focus_bar()
key("ctrl+comma")
prefs = wait_for(shown("Preferences", exact=True))
if prefs is None:
    fail("Ctrl+comma did not open Preferences")
tabs = wait_for(lambda: next((a for a in walk(prefs) if a.getRole() == pyatspi.ROLE_PAGE_TAB_LIST), None))
if tabs is None:
    fail("Preferences has no page tabs")
pages = [tab.name for tab in tabs if tab is not None and tab.getRole() == pyatspi.ROLE_PAGE_TAB]
for expected in ("Ticker", "Slideshow", "Updates", "Download Options", "Permissions", "About", "Help"):
    if expected not in pages:
        fail("Preferences has no page %r among %s" % (expected, pages))
# Ctrl+Tab turns the pages, from the first.
for index, page in enumerate(pages):
    if index > 0:
        key("ctrl+Tab")
    # The tab list reads as its current page.
    if not wait_for(lambda: tabs.name == page):
        fail("Ctrl+Tab did not turn Preferences to its page %r" % page)
    check("Preferences, page %s" % page, prefs)
close_with_escape("Preferences", exact=True)

# The slideshow and the thumbnail viewer from the bar's buttons.
for button, title in (("Harbour Views", "Slide Show"), ("Gallery Shop", "ThumbNail Viewer")):
    control = wait_for(lambda: bar_control(button))
    if control is None:
        fail("the bar has no button %r" % button)
    press(control)
    opened = wait_for(shown(title, exact=True), 20)
    if opened is None:
        fail("%r did not open %s" % (button, title))
    wait_for(lambda: focused_in(opened) or None, 5)
    check(title, opened)
    close_with_escape(title, exact=True)

# The video window: the channel's playlist is one clip.
play = wait_for(lambda: bar_control("Play"))
if play is None:
    fail("the bar has no Play button")
press(play)
video = wait_for(shown("Tavo Player", exact=True), 30)
if video is None:
    fail("Play did not open the video window")
check("the video window", video)
close_with_escape("Tavo Player", exact=True)

# The Tavo Browser from the web search: Ctrl+F, the words, GO (the channel
# has one engine: GO searches at once).
focus_bar()
key("ctrl+f")
field = wait_for(lambda: next((a for a in walk(bar(), into_content=False)
                               if a.name == "Search words" and a.getState().contains(pyatspi.STATE_FOCUSED)), None))
if field is None:
    fail("Ctrl+F did not put the cursor in the search field")
subprocess.run(["xdotool", "type", "--delay", "40", "ticker"], check=True)
if not wait_for(lambda: "ticker" in field.queryText().getText(0, -1)):
    fail("the words did not reach the search field")
go = wait_for(lambda: bar_control("GO"))
if go is None:
    fail("the search field has no GO button")
press(go)
browser = wait_for(shown("Tavo Browser"), 90)
if browser is None:
    fail("the search did not open the Tavo Browser")
check("the Tavo Browser", browser)

# The browser's Back, Forward and Reload are reached with Tab (Shift+Tab from
# the address goes back through them) and pressed with Space. A second page
# first, so that Back has somewhere to go.

def browser_control(name):
    w = window(APP, "Tavo Browser")
    return next((a for a in walk(w, into_content=False) if a.name == name), None) if w is not None else None


def enabled(name):
    control = browser_control(name)
    return control is not None and control.getState().contains(pyatspi.STATE_ENABLED)


def browser_focus():
    """The window's control with the focus (the page's document keeps its own focus state, so it is left out)."""
    return next((a for a in walk(window(APP, "Tavo Browser"), into_content=False)
                 if a.getRole() in BUTTON_ROLES + (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
                 and a.getState().contains(pyatspi.STATE_FOCUSED)), None)


def focus_from_address(steps):
    """Ctrl+L, then Shift+Tab as often as asked: the name of the control that has the focus then."""
    focus_x_window(window(APP, "Tavo Browser").name)
    key("ctrl+l")
    if not wait_for(lambda: getattr(browser_focus(), "name", None) == "Address"):
        now = browser_focus()
        fail("Ctrl+L did not put the focus in the browser's address (the focus is on %s)"
             % ("%s %r" % (now.getRoleName(), now.name) if now is not None else "nothing"))
    for _ in range(steps):
        key("shift+Tab")
    found = wait_for(lambda: browser_focus() if getattr(browser_focus(), "name", None) != "Address" else None, 5)
    return found.name if found is not None else None


address = browser_control("Address")
first_page = address.queryText().getText(0, -1)
focus_from_address(0)
key("ctrl+a")
subprocess.run(["xdotool", "type", "--delay", "20", "about:blank"], check=True)
key("Return")
if not wait_for(lambda: enabled("Back"), 30):
    fail("the browser did not go to a second page (from %r)" % first_page)
for steps, expected in ((1, "Reload"), (2, "Back")):
    reached = focus_from_address(steps)
    if reached != expected:
        fail("Shift+Tab %d times from the browser's address reached %r, not %r" % (steps, reached, expected))
key("space")
if not wait_for(lambda: address.queryText().getText(0, -1) == first_page and enabled("Forward"), 30):
    fail("Space on Back did not go back to %r (the address reads %r)" % (first_page, address.queryText().getText(0, -1)))
reached = focus_from_address(2)
if reached != "Forward":
    fail("Shift+Tab twice from the address reached %r, not Forward, once there is a page to go forward to" % reached)
check("the Tavo Browser with every button enabled", window(APP, "Tavo Browser"))
print("ok: Tab reaches the browser's Back, Forward and Reload, and Space on Back goes back")
