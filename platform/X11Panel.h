// SPDX-License-Identifier: Apache-2.0
#pragma once
// A panel's manners on X11 desktops (the freedesktop window-manager hints):
// the window type "dock", which window managers keep above normal windows and
// out of task lists, and the strip of the screen it reserves
// (_NET_WM_STRUT_PARTIAL, with _NET_WM_STRUT for older window managers), which
// they subtract from the area maximised windows take.
// Elsewhere (Wayland, offscreen) every call does nothing.

#include <array>
#include <cstdint>
#include <optional>

class QWidget;

namespace tavo::platform::x11 {

// True when the program runs on an X server (Qt's xcb platform; XWayland too).
bool available();

// Makes the top-level window a dock (or a normal window again). Window
// managers read the type when a window is mapped: call it while the window
// is hidden.
void setDockType(QWidget* window, bool dock);

// Writes the window's reserved strip, or removes it (nullopt). The values are
// those of _NET_WM_STRUT_PARTIAL, in device pixels of the root window.
void setStrut(QWidget* window, const std::optional<std::array<std::uint32_t, 12>>& strut);

// The root window's height in device pixels, or 0 when it is not known.
int rootHeight(QWidget* window);

}  // namespace tavo::platform::x11
