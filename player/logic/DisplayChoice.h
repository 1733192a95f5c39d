// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which window system the player runs on. On a Wayland session a client may
// neither place its own window nor keep it above the others, so the bar could
// not dock at the screen's edge; through XWayland (the X server that Wayland
// desktops run for X11 programs) GNOME and KDE honour both. So the player runs
// on XWayland whenever the session offers it, unless the user chose a
// platform (QT_QPA_PLATFORM, or -platform on the command line).

#include <string>
#include <vector>

namespace tavo::player {

struct DisplayEnvironment {
  std::string qtPlatform;      // QT_QPA_PLATFORM
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string x11Display;      // DISPLAY
  std::string sessionType;     // XDG_SESSION_TYPE
  std::vector<std::string> arguments;  // the program's arguments, without its name
};

struct DisplayChoice {
  // The platform to set before the application starts ("xcb"), or empty to
  // leave Qt's own choice.
  std::string platform;
  // The session is Wayland and offers no X server: the bar runs as a normal
  // Wayland window, which the user is told once.
  bool waylandOnly = false;
};

DisplayChoice chooseDisplay(const DisplayEnvironment& environment);

}  // namespace tavo::player
