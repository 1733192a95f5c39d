// SPDX-License-Identifier: Apache-2.0
#include "player/logic/PictureLayout.h"

#include <algorithm>
#include <cmath>

namespace tavo::player::pictures {

namespace {
// With the default rounding mode, halves go to the even integer: 20.5 becomes 20 and 21.5 becomes
// 22.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

TopBar topBar(int screenWidth, int menuImageLeft, int menuImageWidth) {
  TopBar t{};
  // On an 800-pixel screen, close starts at 780 and minimize at 764, directly to its left.
  t.closeLeft = screenWidth - 20;
  t.minimizeLeft = t.closeLeft - kSmallButtonWidth;
  // The previous button ends at this centre and the next button starts 4 pixels to its right. For
  // an image at 100 that is 41 wide, the centre is 100 + 20 = 120, so next is at 124, previous at
  // 97, and pause and play at 97 - 12 - 23 = 62.
  const int centre = menuImageLeft + roundHalfEven(menuImageWidth / 2.0);
  t.nextLeft = centre + 4;
  t.prevLeft = centre - kStepButtonWidth;
  t.pauseLeft = t.prevLeft - 12 - kStepButtonWidth;
  t.playLeft = t.pauseLeft;
  return t;
}

ThumbGrid thumbGrid(int ww, int wh) {
  ThumbGrid g{};
  // Panels take 30% of the width and 35% of the height. An 800 x 600 window gives 240 x 210
  // panels, column gaps of 20 (lefts 20, 280 and 540) and a vertical step of 60.
  const int w = roundHalfEven(0.3 * ww);
  const int h = roundHalfEven(0.35 * wh);
  const int gap = (ww - 3 * w) / 4;
  const int step = (wh - 2 * h) / 3;
  g.panelWidth = w;
  g.panelHeight = h;
  const int lefts[3] = {gap, w + 2 * gap, 2 * w + 3 * gap};
  // Row 1 sits 8 pixels above its step and row 2 one step below row 1's panels: tops 52 and 330 in
  // the 800 x 600 example, with captions at 278 and 548.
  const int tops[2] = {step - 8, 2 * step + h};
  // Row 1's captions hang 8 pixels below v + H (16 below their panels), row 2's 8 below theirs.
  const int captionTops[2] = {step + h + 8, tops[1] + h + 8};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const int i = row * 3 + col;
      g.panels[i] = {lefts[col], tops[row], w, h};
      g.captions[i] = {lefts[col], captionTops[row], w, kCaptionHeight};
    }
  // This leaves a 4-pixel border on each side, so a 240 x 210 panel gets a 232 x 202 picture area.
  g.pictureWidth = w - 8;
  g.pictureHeight = h - 8;
  return g;
}

PictureFit fitForDisplayMethod(int method) {
  switch (method) {
    case 2:
      return PictureFit::Proportional;
    case 3:
      return PictureFit::Stretch;
    default:
      return PictureFit::ActualSize;
  }
}

PicturePlan planPicture(Size picture, Size area, PictureFit fit) {
  PicturePlan p{};
  // Negative sizes count as 0. Any empty picture or area then decodes nothing and gets a zero-size
  // target at the area's centre, with the clip still covering the picture.
  const int pw = std::max(picture.width, 0), ph = std::max(picture.height, 0);
  const int aw = std::max(area.width, 0), ah = std::max(area.height, 0);
  p.clip = {0, 0, pw, ph};
  if (pw == 0 || ph == 0 || aw == 0 || ah == 0) {
    p.decoded = {0, 0};
    p.target = {aw / 2, ah / 2, 0, 0};
    return p;
  }
  int w = pw, h = ph;
  switch (fit) {
    case PictureFit::ActualSize: {
      const int cw = std::min(pw, aw), ch = std::min(ph, ah);
      // A 1000 x 500 picture in an 800 x 600 area reads the clip {100, 0, 800, 500} and lands at
      // {0, 50}.
      p.clip = {(pw - cw) / 2, (ph - ch) / 2, cw, ch};
      w = cw;
      h = ch;
      break;
    }
    case PictureFit::Stretch:
      w = aw;
      h = ah;
      break;
    case PictureFit::Proportional:
    case PictureFit::ShrinkToFit: {
      // The smaller ratio keeps the whole picture inside the area. The same picture shown
      // proportionally gets s = 0.8, so it is 800 x 400 at {0, 100}. ShrinkToFit caps s at 1, so a
      // 200 x 100 thumbnail stays 200 x 100 at {300, 250}.
      double s = std::min(static_cast<double>(aw) / pw, static_cast<double>(ah) / ph);
      if (fit == PictureFit::ShrinkToFit) s = std::min(s, 1.0);
      // The clamp keeps a thin picture at least 1 pixel: a 1000 x 1 picture in a 100 x 100 area
      // rounds its height of 0.1 to 0, which becomes 1.
      w = std::clamp(static_cast<int>(std::lround(pw * s)), 1, aw);
      h = std::clamp(static_cast<int>(std::lround(ph * s)), 1, ah);
      break;
    }
  }
  p.decoded = {w, h};
  p.target = {(aw - w) / 2, (ah - h) / 2, w, h};
  return p;
}

TitlePlace titlePlace(int barWidth, int leftStop, int rightStop, int textWidth) {
  const int room = std::max(0, rightStop - leftStop);
  const int centred = (barWidth - textWidth) / 2;
  // For a bar 600 wide with stops at 100 and 450, a 300-wide text centres at 150 and ends at 450,
  // so it is placed centred.
  if (centred >= leftStop && centred + textWidth <= rightStop) return {centred, textWidth, true};
  // A 340-wide text would centre at 130 and end at 470, so it starts at leftStop in the 350-pixel
  // room and still fits. A 360-wide text gets fits false.
  return {leftStop, room, textWidth <= room};
}

}  // namespace tavo::player::pictures
