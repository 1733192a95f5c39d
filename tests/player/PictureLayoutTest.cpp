// SPDX-License-Identifier: Apache-2.0
// The picture windows' geometry: top bar, thumbnail grid, picture fitting.

#include <gtest/gtest.h>

#include "player/logic/PictureLayout.h"

namespace tavo::player::pictures {
namespace {

// Expected lefts follow from the menu image's centre: 24 wide at 1124 gives 1136, which is where
// the previous button ends, so 1113 plus a step width of 23 reaches it; close sits 20 from the
// screen's right edge.
TEST(PictureTopBar, StepButtonsMeetUnderTheMenuImageAndWindowButtonsEndTheBar) {
  struct Case {
    int screenWidth, menuLeft, menuWidth;
    // Field order matches the TopBar initializer, so each case lists the six lefts from close
    // through play.
    TopBar expected;  // close, minimize, next, prev, pause, play
  } cases[] = {
      // ImgMenu 24 wide at 1124 (a 1280 bar): centre 1136.
      {1280, 1124, 24, {1260, 1244, 1140, 1113, 1078, 1078}},
      // 27 wide: half of 27 is 13.5, which goes to 14.
      {1280, 1124, 27, {1260, 1244, 1142, 1115, 1080, 1080}},
      // 25 wide: 12.5 goes to the even 12.
      {1920, 1764, 25, {1900, 1884, 1780, 1753, 1718, 1718}},
  };
  for (const Case& c : cases) {
    // The half-width is rounded half to even: 27 gives centre 1124+14=1138, while 25 gives
    // 1764+12=1776.
    const TopBar t = topBar(c.screenWidth, c.menuLeft, c.menuWidth);
    SCOPED_TRACE(testing::Message() << c.screenWidth << " " << c.menuWidth);
    EXPECT_EQ(t.closeLeft, c.expected.closeLeft);
    EXPECT_EQ(t.minimizeLeft, c.expected.minimizeLeft);
    EXPECT_EQ(t.nextLeft, c.expected.nextLeft);
    EXPECT_EQ(t.prevLeft, c.expected.prevLeft);
    EXPECT_EQ(t.pauseLeft, c.expected.pauseLeft);
    EXPECT_EQ(t.playLeft, c.expected.playLeft);
    // The previous button's right edge is the centre, the next button starts 4 later,
    // the pause button ends 12 before the previous button.
    EXPECT_EQ(t.prevLeft + kStepButtonWidth + 4, t.nextLeft);
    // With the expected values, 1078+23+12=1113, so the pause and play buttons share one left and
    // differ only in which one is shown.
    EXPECT_EQ(t.pauseLeft + kStepButtonWidth + 12, t.prevLeft);
    EXPECT_EQ(t.minimizeLeft + kSmallButtonWidth, t.closeLeft);
  }
  // The label ends 4 pixels before the pause button: 1078-4-60=1014.
  EXPECT_EQ(pausedLabelLeft(1078, 60), 1014);  // right edge 4 pixels left of the pause button
}

// Each expected place is {left, width, fits}.
TEST(PictureTopBar, TheTitleIsCentredWhenItFitsElseTakesTheWholeFreeSpan) {
  struct Case {
    const char* name;
    int barWidth, leftStop, rightStop, textWidth;
    TitlePlace place;
  } cases[] = {
      {"short, centred", 1920, 160, 1700, 400, {760, 400, true}},
      {"wider than the left side allows", 1920, 160, 1700, 1700, {160, 1540, false}},
      {"fits the span, not centred", 1920, 160, 1700, 1500, {160, 1540, true}},
      {"exactly the span", 1000, 100, 900, 800, {100, 800, true}},
      {"no room at all", 200, 160, 120, 50, {160, 0, false}},
  };
  // A 400 text centres at (1920-400)/2=760. A 1500 text would centre at 210 and end at 1710, past
  // 1700, so it takes the whole span from 160 at width 1540 and still fits. When the right stop is
  // left of the left stop, the width is 0 and it does not fit.
  for (const Case& c : cases)
    EXPECT_EQ(titlePlace(c.barWidth, c.leftStop, c.rightStop, c.textWidth), c.place) << c.name;
}

// Each case gives the window size and the expected panel size, the three column lefts, the two row
// tops and the two caption tops.
TEST(PictureThumbGrid, SixPanelsInTwoRowsWithCaptionsBelow) {
  struct Case {
    int ww, wh;
    int w, h, lefts[3], rowTops[2], captionTops[2];
  } cases[] = {
      {1280, 974, 384, 341, {32, 448, 864}, {89, 535}, {446, 884}},
      {1024, 718, 307, 251, {25, 357, 689}, {64, 395}, {331, 654}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ww << "x" << c.wh);
    const ThumbGrid g = thumbGrid(c.ww, c.wh);
    EXPECT_EQ(g.panelWidth, c.w);
    EXPECT_EQ(g.panelHeight, c.h);
    EXPECT_EQ(g.pictureWidth, c.w - 8);
    EXPECT_EQ(g.pictureHeight, c.h - 8);
    for (int i = 0; i < kThumbsPerScreen; ++i) {
      // Panels are laid out row by row, so index 4 is row 1, column 1.
      const int row = i / 3, col = i % 3;
      EXPECT_EQ(g.panels[i], (Rect{c.lefts[col], c.rowTops[row], c.w, c.h})) << i;
      EXPECT_EQ(g.captions[i], (Rect{c.lefts[col], c.captionTops[row], c.w, kCaptionHeight})) << i;
    }
  }
}

TEST(PictureFitting, DisplayMethodsChooseTheFit) {
  // Only display methods 1 to 3 choose a fit of their own.
  EXPECT_EQ(fitForDisplayMethod(1), PictureFit::ActualSize);
  EXPECT_EQ(fitForDisplayMethod(2), PictureFit::Proportional);
  EXPECT_EQ(fitForDisplayMethod(3), PictureFit::Stretch);
  for (int other : {0, 4, -1, 99}) EXPECT_EQ(fitForDisplayMethod(other), PictureFit::ActualSize) << other;
}

TEST(PictureFitting, PlansNeverDecodeMorePixelsThanTheAreaShows) {
  // Every case except the thumbnail ones fits into this 1280x954 area.
  const Size area{1280, 954};
  struct Case {
    const char* what;
    Size picture, area;
    PictureFit fit;
    // Each plan is {clip taken from the source, decoded size, target rectangle in the area}.
    PicturePlan expected;  // clip, decoded, target
  } cases[] = {
      {"big picture at actual size: its centre", {4000, 3000}, area, PictureFit::ActualSize,
       {{1360, 1023, 1280, 954}, {1280, 954}, {0, 0, 1280, 954}}},
      {"small picture at actual size: centred", {640, 480}, area, PictureFit::ActualSize,
       {{0, 0, 640, 480}, {640, 480}, {320, 237, 640, 480}}},
      {"wide picture taller than the area, actual size", {800, 2000}, area, PictureFit::ActualSize,
       {{0, 523, 800, 954}, {800, 954}, {240, 0, 800, 954}}},
      {"proportional scales down", {4000, 3000}, area, PictureFit::Proportional,
       {{0, 0, 4000, 3000}, {1272, 954}, {4, 0, 1272, 954}}},
      {"proportional also enlarges", {640, 480}, area, PictureFit::Proportional,
       {{0, 0, 640, 480}, {1272, 954}, {4, 0, 1272, 954}}},
      {"stretch fills the area", {640, 480}, area, PictureFit::Stretch,
       {{0, 0, 640, 480}, {1280, 954}, {0, 0, 1280, 954}}},
      {"thumbnail scales down", {640, 480}, {376, 333}, PictureFit::ShrinkToFit,
       {{0, 0, 640, 480}, {376, 282}, {0, 25, 376, 282}}},
      {"thumbnail is never enlarged", {100, 50}, {376, 333}, PictureFit::ShrinkToFit,
       {{0, 0, 100, 50}, {100, 50}, {138, 141, 100, 50}}},
      {"an empty picture decodes nothing", {0, 0}, area, PictureFit::Stretch,
       {{0, 0, 0, 0}, {0, 0}, {640, 477, 0, 0}}},
  };
  // For example, a 4000x3000 picture at actual size is clipped at ((4000-1280)/2, (3000-954)/2) =
  // (1360, 1023). Proportional fit scales by 954/3000 to 1272 wide, centred at x=4. A 640x480
  // thumbnail shrinks to 376x282 at top (333-282)/2, rounded down to 25.
  for (const Case& c : cases) EXPECT_EQ(planPicture(c.picture, c.area, c.fit), c.expected) << c.what;
}

}  // namespace
}  // namespace tavo::player::pictures
