// SPDX-License-Identifier: Apache-2.0
#include "player/logic/BarLayout.h"

#include <algorithm>
#include <cmath>

namespace tavo::player::layout {

// Exact, case-sensitive matches only; any other value, the empty string included, gets the Large
// numbers. The four values fill fontSize, barHeight, tickerTop and tickerHeight in that order.
TextSizeLayout textSizeLayout(std::string_view size) {
  if (size == "Small") return {9, 50, 26, 21};
  if (size == "Jumbo") return {27, 74, 24, 47};
  return {14, 50, 20, 29};
}

// The close button sits 22 pixels in from the right edge, and each control to its left is placed
// at its right-hand neighbour's left minus its own width and a gap. For w = 800: close 778,
// minimize 760, speaker 735, up/down 699, start playlist 641. A narrow width gives negative lefts,
// and nothing clamps them.
ArrangedBar arrangeBar(int w) {
  ArrangedBar a{};
  a.dragLeft = 2;
  a.closeLeft = w - 22;
  a.minimizeLeft = a.closeLeft - kWindowButtonSize;
  a.speakerLeft = a.minimizeLeft - 4 - kSoundWidth;
  a.upDownLeft = a.speakerLeft - 2 - kUpDownWidth;
  a.startPlaylistLeft = a.upDownLeft - 4 - kStartPlaylistWidth;
  // The second group also counts from the right edge: sponsor 672, menu image 644, search 618 for
  // w = 800. The search edit and Go then run rightward from the search button, to 644 and 761.
  a.adSponsorLeft = w - kAdSponsorWidth - 8;
  a.menuImageLeft = a.adSponsorLeft - 4 - kMenuImageSize;
  a.searchLeft = a.menuImageLeft - 4 - kSearchButtonWidth;
  a.searchEditLeft = a.searchLeft + kSearchButtonWidth + 4;
  a.goLeft = a.searchEditLeft + kSearchEditWidth + 4;
  return a;
}

RowTops buttonBarPosition(std::string_view location, std::string_view size) {
  RowTops t{};
  // Only the exact string "Top" takes this branch, and it ignores the text size. The ticker stays
  // nullopt here because its top comes from textSizeLayout.
  if (location == "Top") {
    t.bevel = 1;
    t.buttons = t.menuButton = t.upDown = t.sound = 2;
    t.subTicker = 3;
    t.windowButtons = 4;
    t.drag = 5;
    t.playlistButtons = 1;
    t.tickerButtons = t.search = t.searchEdit = 27;
    t.go = 26;
    t.adSponsor = t.menuImage = 24;
    return t;
  }
  t.ticker = 4;
  t.tickerButtons = t.search = t.searchEdit = 4;
  t.go = 3;
  t.adSponsor = t.menuImage = 2;
  // Every other location is the bottom layout. The row's base is 54 for Jumbo and 30 otherwise,
  // and the buttons and sub-ticker sit one pixel below the bevel.
  const int r = size == "Jumbo" ? 54 : 30;
  t.bevel = r;
  t.buttons = t.menuButton = t.subTicker = r + 1;
  t.upDown = t.sound = t.windowButtons = t.playlistButtons = r;
  t.drag = 5;  // the drag button stays where it is
  return t;
}

BarPlacement placeBar(std::string_view position, int barHeight, std::optional<int> workAreaBottom) {
  BarPlacement p;
  p.tickerPosition = std::string(position);
  // Top pins the window at 0,0 and puts child windows just under the bar.
  if (position == "Top") {
    p.left = 0;
    p.top = 0;
    p.showDown = true;
    p.childWindowTop = barHeight;
  } else if (position == "Bottom") {
    p.left = 0;
    // The top is only set when the work area is known. For example, a bar 50 high with a work-area
    // bottom of 1040 gets top 990.
    if (workAreaBottom) p.top = *workAreaBottom - barHeight;
    p.showUp = true;
    p.childWindowTop = 0;
  } else if (position == "Random") {
    // Random only aligns; no position or child-window top is set.
    p.align = BarPlacement::Align::Top;
  } else {
    // An unknown position behaves like Random but is rewritten to "Top".
    p.align = BarPlacement::Align::Top;
    p.tickerPosition = "Top";
  }
  return p;
}

// There are three bands, with a jump between 14 and 15 characters. Length 10 gives 82 (96 when
// bold); length 14 gives 90; length 15 gives 116.
int buttonWidth(int length, bool bold) {
  if (length <= 6) return 76;
  if (length <= 14) return 2 * length + (bold ? 76 : 62);
  return 2 * length + (bold ? 120 : 86);
}

ButtonRow buttonRow(const std::vector<int>& captionLengths, bool bold, bool streamingAd, int startPlaylistLeft) {
  ButtonRow row;
  // The bevel ends 2 pixels left of the start-playlist button. With startPlaylistLeft 641, the
  // width is 591 and bevelRight is 639.
  row.bevelWidth = startPlaylistLeft - kBevelLeft - 2;
  const int bevelRight = row.bevelLeft + row.bevelWidth;
  const int reserve = streamingAd ? kStreamingAdReserve : 0;
  row.runningRight = kBevelLeft;
  row.buttons.reserve(captionLengths.size());
  // The last button that was placed (shown or moved to the menu); a button
  // without caption is skipped, so its stale geometry never counts.
  std::optional<std::size_t> previous;
  const auto nextLeft = [&] {
    // The first placed button starts at 64, and each later one starts 1 pixel past the previous
    // placed button's right edge. Buttons already sent to the menu keep their left and width, so
    // the positions keep advancing past them.
    if (!previous) return kFirstButtonLeft;
    const ButtonSlot& p = row.buttons[*previous];
    return p.left + p.width + 1;
  };
  for (std::size_t n = 0; n < captionLengths.size(); ++n) {
    ButtonSlot slot;
    if (captionLengths[n] > 0) {
      slot.visible = true;
      slot.left = nextLeft();
      slot.width = buttonWidth(captionLengths[n], bold);
      row.runningRight = slot.left + slot.width;
      // The first button never overflows. With a streaming ad (a reserve of 120) and bevelRight
      // 639, a button still fits while its right edge is at most 517.
      if (n > 0 && bevelRight - row.runningRight - 2 < reserve) {
        slot.visible = false;
        slot.inMenu = true;
        if (!row.menuButtonVisible) {
          row.menuButtonVisible = true;
          // nextLeft still counts from the previous placed button here, so the menu button takes
          // the left the overflowing button would have had. Later overflows reuse that same
          // menuButtonLeft.
          row.menuButtonLeft = nextLeft();
        }
        row.runningRight = row.menuButtonLeft + kMenuButtonSize;
      }
    }
    row.buttons.push_back(slot);
    if (slot.visible || slot.inMenu) previous = n;
  }
  row.subTickerLeft = row.runningRight + 2;
  row.subTickerWidth = bevelRight - row.subTickerLeft - 2;
  // The fast-forward button's right edge lines up with the start-playlist button's right edge, and
  // the other media buttons step left with 2-pixel gaps. From 641: ff 672, rewind 647, stop 622,
  // play 597, pause 572.
  row.ffLeft = startPlaylistLeft + kStartPlaylistWidth - kMediaButtonWidth;
  row.rewindLeft = row.ffLeft - 2 - kMediaButtonWidth;
  row.stopLeft = row.rewindLeft - 2 - kMediaButtonWidth;
  row.playLeft = row.stopLeft - 2 - kMediaButtonWidth;
  row.pauseLeft = row.playLeft - 2 - kMediaButtonWidth;
  return row;
}

PanelLabel panelLabel(int labelWidth, int panelWidth) {
  // A label at least 6 pixels narrower than the panel is centred: 100 in 200 gives left 50.
  // Otherwise it starts at 3 and scrolls.
  if (labelWidth < panelWidth - 6) return {(panelWidth - labelWidth) / 2, false};
  return {3, true};
}

std::optional<int> panelLabelTick(int left, int labelWidth, int panelWidth, int step) {
  // Scrolling stops once the right edge is inside the panel. A step below 1 still moves 1, so the
  // label always progresses: left 3, label 300, panel 200, step 0 gives 2.
  if (left + labelWidth <= panelWidth) return std::nullopt;
  return left - std::max(1, step);
}

Rect slideshowGeometry(std::string_view position, int screenWidth, int screenHeight, int barHeight) {
  return {0, position == "Bottom" ? 0 : barHeight, screenWidth, screenHeight - barHeight};
}

Rect thumbnailGeometry(std::string_view position, int screenWidth, int screenHeight,
                       std::optional<int> workAreaBottom, int barHeight) {
  const int height = (workAreaBottom ? *workAreaBottom : screenHeight) - barHeight;
  return {0, position == "Bottom" ? 0 : barHeight, screenWidth, height};
}

Rect browserGeometry(std::string_view tickerPosition, int screenWidth, int screenHeight, int barTop, int barHeight) {
  // Any position other than "Bottom" puts the window below the bar. The max keeps the height at
  // zero or more when the bar lies past the screen.
  if (tickerPosition == "Bottom") return {0, 0, screenWidth, std::max(0, barTop)};
  const int below = barTop + barHeight;
  return {0, below, screenWidth, std::max(0, screenHeight - below)};
}

int menuTop(int controlTop, int controlHeight, int menuHeight, int screenBottom) {
  const int below = controlTop + controlHeight;
  // Below the control when the menu fits; otherwise above it, clamped at the screen top.
  if (below + menuHeight <= screenBottom) return below;
  return std::max(0, controlTop - menuHeight);
}

Point promptPanelPosition(int windowWidth, int windowHeight, int panelWidth, int panelHeight) {
  // Under the default rounding mode, half-way values go to the even neighbour: 2.5 becomes 2 and
  // 3.5 becomes 4. A 300×101 panel in an 800×600 window lands at x 250 and y 250−20 = 230.
  const auto half = [](int v) { return static_cast<int>(std::nearbyint(v / 2.0)); };  // ties to even
  return {half(windowWidth - panelWidth), half(windowHeight - panelHeight) - 20};
}

}  // namespace tavo::player::layout
