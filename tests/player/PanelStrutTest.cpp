// SPDX-License-Identifier: Apache-2.0
// The strip the bar reserves at its screen edge.
#include <gtest/gtest.h>

#include "player/logic/PanelStrut.h"

namespace tavo::player::layout {
namespace {

TEST(PanelEdge, FollowsWhereTheBarLiesOnItsScreen) {
  const Rect screen{0, 0, 1920, 1080};
  const Rect second{1920, 200, 1280, 1024};  // a monitor beside, lower down
  struct Case {
    const char* what;
    Rect bar, screen;
    PanelEdge edge;
  } cases[] = {
      {"at the top", {0, 0, 1920, 50}, screen, PanelEdge::Top},
      {"below another panel of 27 pixels", {0, 27, 1920, 50}, screen, PanelEdge::Top},
      {"a bar's height down floats", {0, 50, 1920, 50}, screen, PanelEdge::None},
      {"in the middle", {0, 500, 1920, 50}, screen, PanelEdge::None},
      {"at the bottom", {0, 1030, 1920, 50}, screen, PanelEdge::Bottom},
      {"above a task bar of 40 pixels", {0, 990, 1920, 50}, screen, PanelEdge::Bottom},
      {"jumbo at the bottom", {0, 1006, 1920, 74}, screen, PanelEdge::Bottom},
      {"half off the screen", {0, -20, 1920, 50}, screen, PanelEdge::None},
      {"on the second monitor's top", {1920, 200, 1280, 50}, second, PanelEdge::Top},
      {"beside the screen it is measured against", {1920, 0, 1280, 50}, screen, PanelEdge::None},
      {"no size", {0, 0, 0, 0}, screen, PanelEdge::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(panelEdge(c.bar, c.screen), c.edge);
  }
}

TEST(StrutPartial, ReservesFromTheRootEdgeToTheFarSideOfTheBarOverItsWidth) {
  // Top: 50 pixels reserved over x 0..1919.
  EXPECT_EQ(strutPartial(PanelEdge::Top, {0, 0, 1920, 50}, 1080),
            (StrutPartial{0, 0, 50, 0, 0, 0, 0, 0, 0, 1919, 0, 0}));
  // Below another panel: the reservation reaches down to the bar's bottom.
  EXPECT_EQ(strutPartial(PanelEdge::Top, {0, 27, 1920, 50}, 1080),
            (StrutPartial{0, 0, 77, 0, 0, 0, 0, 0, 0, 1919, 0, 0}));
  // Bottom, at ratio 2: 148 device pixels from a root 2160 high.
  EXPECT_EQ(strutPartial(PanelEdge::Bottom, {0, 2012, 3840, 148}, 2160),
            (StrutPartial{0, 0, 0, 148, 0, 0, 0, 0, 0, 0, 0, 3839}));
  // The second of two monitors side by side: only its columns.
  EXPECT_EQ(strutPartial(PanelEdge::Top, {1920, 0, 1280, 50}, 1080),
            (StrutPartial{0, 0, 50, 0, 0, 0, 0, 0, 1920, 3199, 0, 0}));
  // Nothing to reserve for a floating bar or one outside the root window.
  EXPECT_FALSE(strutPartial(PanelEdge::None, {0, 0, 1920, 50}, 1080));
  EXPECT_FALSE(strutPartial(PanelEdge::Bottom, {0, 1060, 1920, 50}, 1080));
  EXPECT_FALSE(strutPartial(PanelEdge::Top, {-5, 0, 1920, 50}, 1080));
}

}  // namespace
}  // namespace tavo::player::layout
