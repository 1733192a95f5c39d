# SPDX-License-Identifier: Apache-2.0
# Reading a running program through AT-SPI, as a screen reader does, and
# driving it with keys (xdotool): shared by the accessibility scripts.
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(predicate, seconds=15):
    """Polls the predicate every 0.1 s until it gives a true value (returned) or the time is up (None)."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = predicate()
        except Exception:  # the tree changes under us
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(0.1)


# Parts of a window that hold content rather than being controls: their
# names are what they show (a table's cells, a web page's own tree).
CONTENT_ROLES = (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
                 pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER, pyatspi.ROLE_TABLE_ROW)
# A web page's tree is the page's own; the window's controls end there.
WEB_ROLES = (pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME)


def walk(accessible, into_content=True):
    yield accessible
    if not into_content and accessible.getRole() in WEB_ROLES:
        return
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, into_content)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def window(app_name, title, exact=False):
    """The top-level window of the program whose name is (or starts with) the title."""
    app = application(app_name)
    if app is None:
        return None
    for w in app:
        if w is not None and (w.name == title if exact else w.name.startswith(title)):
            return w
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def focused_in(root):
    for a in walk(root, into_content=False):
        if a is not root and a.getState().contains(pyatspi.STATE_FOCUSED):
            return a
    return None


def label(accessible):
    """How a control reads in a failure message: its role and its parent's name."""
    parent = accessible.parent
    return "%s in %r" % (accessible.getRoleName(), parent.name if parent is not None else None)


# Controls a user clicks: a screen reader's user presses them by name, also
# those the keyboard focus never reaches (a field's clear button, a tool button).
BUTTON_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                pyatspi.ROLE_RADIO_BUTTON)


def unnamed_controls(root):
    """Every shown control of the window without an accessible name: those that can take the keyboard
    focus, and every button."""
    out = []
    for a in walk(root, into_content=False):
        if a is root or a.getRole() in CONTENT_ROLES:
            continue
        state = a.getState()
        control = state.contains(pyatspi.STATE_FOCUSABLE) or a.getRole() in BUTTON_ROLES
        if control and state.contains(pyatspi.STATE_SHOWING) and not a.name.strip():
            out.append(label(a))
    return out


def named_controls(root):
    return [a.name for a in walk(root, into_content=False)
            if a is not root and a.getRole() not in CONTENT_ROLES and showing(a)
            and (a.getState().contains(pyatspi.STATE_FOCUSABLE) or a.getRole() in BUTTON_ROLES)]


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def focus_x_window(title):
    """Gives the keyboard focus to the visible X window of that exact title (no window manager does here)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True).stdout.split()
    for w in found:
        subprocess.run(["xdotool", "windowfocus", "--sync", w], check=False)
    return bool(found)


def press(accessible):
    """Runs the control's first action ("Press"), as a screen reader's user would."""
    accessible.queryAction().doAction(0)
