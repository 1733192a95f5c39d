// SPDX-License-Identifier: Apache-2.0
// The bar's arithmetic: where it docks, its top strip, where its menus open.
#include <gtest/gtest.h>

#include <vector>

#include "creator/logic/BarGeometry.h"

namespace tavo::creator {
namespace {

TEST(BarGeometry, DocksAtTheTopOrAboveTheScreenEdge) {
  EXPECT_EQ(barTop(true, 1080), 0);
  EXPECT_EQ(barTop(false, 1080), 1080 - 75 - 27);
}

TEST(BarGeometry, TopStripShareAndFixedButtons) {
  const std::vector<StripButton> b = topStripLayout(1920);
  ASSERT_EQ(b.size(), 8u);
  const int w = (1920 - 380) / 5;  // 308
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b[i].left, i * w);
    EXPECT_EQ(b[i].width, w);
  }
  for (int i = 4; i < 7; ++i) {
    EXPECT_EQ(b[i].left, 4 * w + (i - 4) * 95);
    EXPECT_EQ(b[i].width, 95);
  }
  EXPECT_EQ(b[7].left, 4 * w + 3 * 95);
  EXPECT_EQ(b[7].left + b[7].width, 1920);
  // Integer division leaves the remainder to "Network".
  const std::vector<StripButton> odd = topStripLayout(1283);
  EXPECT_EQ(odd[0].width, 180);
  EXPECT_EQ(odd[7].left + odd[7].width, 1283);
}

TEST(BarGeometry, MenusOpenTowardsTheScreen) {
  // The control menu: above the bar docked at the bottom (its bottom on the
  // bar's top edge), below the bar docked at the top, at its button's left edge.
  const MenuPoint above = controlMenuPoint(false, 978, 75, 0, 300);
  EXPECT_EQ(above.x, 0);
  EXPECT_EQ(above.y + 300, 978);
  const MenuPoint below = controlMenuPoint(true, 0, 75, 12, 300);
  EXPECT_EQ(below.x, 12);
  EXPECT_EQ(below.y, 75);
  const MenuPoint bottom = providerMenuPoint(false, 1080, 900, 28, 22);
  EXPECT_EQ(bottom.x, 900);
  EXPECT_EQ(bottom.y, 1080 + 22 - 75 + 4);
  EXPECT_EQ(providerMenuPoint(true, 1080, 900, 28, 22).y, 28 + 22 + 23);
}

}  // namespace
}  // namespace tavo::creator
