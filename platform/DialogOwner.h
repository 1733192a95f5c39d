// SPDX-License-Identifier: Apache-2.0
#pragma once
// The window a dialog or message box asked for now belongs to, so that it
// opens centred on that window rather than on the bar at the screen's edge:
// the modal dialog open, else the active window of the program, else `fallback`.

class QWidget;

namespace tavo::platform {

QWidget* dialogOwner(QWidget* fallback = nullptr);

}  // namespace tavo::platform
