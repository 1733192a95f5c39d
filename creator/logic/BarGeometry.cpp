// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/BarGeometry.h"

namespace tavo::creator {

// On a 1080-pixel screen the bar docked at the bottom starts at 1080 - 75 - 27 = 978.
int barTop(bool atTop, int screenHeight) { return atTop ? 0 : screenHeight - kBarHeight - kBarBottomGap; }

std::vector<StripButton> topStripLayout(int stripWidth) {
  // For an 880-pixel strip w is 100: buttons at 0, 100, 200, 300, then 400, 495, 590 of 95 pixels,
  // and the last at 685, 195 wide.
  const int w = (stripWidth - 380) / 5;
  std::vector<StripButton> buttons;
  int x = 0;
  for (int i = 0; i < 4; ++i, x += w) buttons.push_back({x, w});
  for (int i = 0; i < 3; ++i, x += 95) buttons.push_back({x, 95});
  buttons.push_back({x, stripWidth - x});
  return buttons;
}

MenuPoint controlMenuPoint(bool atTop, int barTop, int barHeight, int buttonLeft, int menuHeight) {
  // At the bottom the menu's top is set menuHeight above the bar, so its lower edge meets the
  // bar's top edge.
  return atTop ? MenuPoint{buttonLeft, barTop + barHeight} : MenuPoint{buttonLeft, barTop - menuHeight};
}

MenuPoint providerMenuPoint(bool atTop, int screenHeight, int buttonLeft, int buttonTop, int buttonHeight) {
  // The docked-at-top case uses the button's own position; the bottom case ignores buttonTop and
  // counts from the screen height.
  if (atTop) return {buttonLeft, buttonTop + buttonHeight + 23};
  return {buttonLeft, screenHeight + buttonHeight - kBarHeight + 4};
}

}  // namespace tavo::creator
