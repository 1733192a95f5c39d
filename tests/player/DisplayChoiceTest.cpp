// SPDX-License-Identifier: Apache-2.0
// The window system the player runs on.
#include <gtest/gtest.h>

#include "player/logic/DisplayChoice.h"

namespace tavo::player {
namespace {

// Each case is a session's environment and the platform chooseDisplay must pick, where an empty
// platform means no override. Here "xcb" is expected only when the user chose nothing and the
// session has both a Wayland marker and an X display. waylandOnly is expected only when there is a
// Wayland socket but no X display. A "-platform" that follows "--" is an argument, not a choice.
TEST(DisplayChoice, XWaylandUnlessTheUserChoseAPlatform) {
  struct Case {
    const char* what;
    DisplayEnvironment environment;
    const char* platform;
    bool waylandOnly;
  } cases[] = {
      {"a Wayland session with XWayland", {"", "wayland-0", ":0", "wayland", {}}, "xcb", false},
      {"WAYLAND_DISPLAY alone marks the session", {"", "wayland-1", ":1", "", {}}, "xcb", false},
      {"a session that says wayland but has no socket name yet", {"", "", ":0", "wayland", {}}, "xcb", false},
      {"only native Wayland", {"", "wayland-0", "", "wayland", {}}, "", true},
      {"the user's QT_QPA_PLATFORM", {"wayland", "wayland-0", ":0", "wayland", {}}, "", false},
      {"the user's QT_QPA_PLATFORM, even without XWayland", {"wayland", "wayland-0", "", "wayland", {}}, "", false},
      {"-platform on the command line", {"", "wayland-0", ":0", "wayland", {"-platform", "wayland"}}, "", false},
      {"--platform=wayland", {"", "wayland-0", ":0", "wayland", {"Path=/x/", "--platform=wayland"}}, "", false},
      {"a folder named -platform after --", {"", "wayland-0", ":0", "wayland", {"--", "-platform"}}, "xcb", false},
      {"an X11 session", {"", "", ":0", "x11", {}}, "", false},
      {"no desktop at all", {"", "", "", "tty", {}}, "", false},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE labels each failure with the case's description, so one table can cover every
    // session.
    SCOPED_TRACE(c.what);
    const DisplayChoice choice = chooseDisplay(c.environment);
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.waylandOnly, c.waylandOnly);
  }
}

}  // namespace
}  // namespace tavo::player
