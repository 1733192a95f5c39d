// SPDX-License-Identifier: Apache-2.0
#include "player/logic/DisplayChoice.h"

namespace tavo::player {

namespace {

// Looks for a Qt platform option, given either with a separate value or in the "=" form. Scanning
// stops at "--", so a "-platform" that comes after it counts as a plain argument.
bool platformOnCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments) {
    if (a == "--") break;
    if (a == "-platform" || a == "--platform" || a.starts_with("-platform=") || a.starts_with("--platform="))
      return true;
  }
  return false;
}

}  // namespace

DisplayChoice chooseDisplay(const DisplayEnvironment& environment) {
  DisplayChoice choice;
  // When the user chose a platform, through the environment or on the command line, the result
  // keeps an empty platform and waylandOnly false.
  if (!environment.qtPlatform.empty() || platformOnCommandLine(environment.arguments)) return choice;
  const bool wayland = !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
  if (!wayland) return choice;  // X11, or no desktop at all: Qt's own choice
  // On a Wayland session, a set DISPLAY means an X server is offered, so "xcb" is chosen.
  if (!environment.x11Display.empty())
    choice.platform = "xcb";
  else
    choice.waylandOnly = true;
  return choice;
}

}  // namespace tavo::player
