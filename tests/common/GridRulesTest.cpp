// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "common/GridRules.h"

namespace tavo {
namespace {

TEST(GridRules, RowNumberOffsets) {
  const struct {
    int row, left;
  } cases[] = {{1, 12}, {7, 12}, {9, 12}, {10, 7}, {42, 7}, {99, 7}, {100, 2}, {123, 2}, {10000, 2}};
  for (const auto& c : cases) EXPECT_EQ(rowNumberLeftOffset(c.row), c.left) << c.row;
  EXPECT_EQ(rowNumberTopOffset(17), 2);
}

TEST(GridRules, ColumnControlRects) {
  EXPECT_EQ(columnControlRect(ColumnControlKind::ComboBox, 100, 40, 80, 17, 0), (ControlRect{100, 40, 82, 17}));
  EXPECT_EQ(columnControlRect(ColumnControlKind::DateTimePicker, 100, 40, 80, 17, 0),
            (ControlRect{100, 40, 82, 21}));
  EXPECT_EQ(columnControlRect(ColumnControlKind::Button, 100, 40, 80, 17, 20), (ControlRect{161, 40, 20, 19}));
  // A button wider than a third of its column would hide the cell's text: a third is left to it...
  EXPECT_EQ(columnControlRect(ColumnControlKind::Button, 100, 40, 90, 17, 100), (ControlRect{161, 40, 30, 19}));
  // ...but never less than a row's height.
  EXPECT_EQ(columnControlRect(ColumnControlKind::Button, 100, 40, 36, 17, 100), (ControlRect{116, 40, 21, 19}));
  // A button that shows its cell's text takes the whole cell, whatever its own width.
  EXPECT_EQ(columnControlRect(ColumnControlKind::CellButton, 100, 40, 44, 17, 75), (ControlRect{100, 40, 44, 17}));
}

TEST(GridRules, ColumnsWidenForTheirTextAndTheRoomyOnesGiveItBackInProportion) {
  const struct {
    const char* what;
    std::vector<int> designed, needed, fitted;
  } cases[] = {
      {"all fit: as designed", {36, 38, 532, 82}, {30, 34, 80, 60}, {36, 38, 532, 82}},
      {"no needs: as designed", {36, 38, 532, 82}, {}, {36, 38, 532, 82}},
      // 10 + 8 more for the narrow ones: 532:82 give back 18 as 15.6 : 2.4, the rounding pixel from the widest.
      {"narrow ones widen", {36, 38, 532, 82}, {46, 46, 80, 60}, {46, 46, 516, 80}},
      {"a roomy column stops at its need", {20, 100, 50}, {60, 95, 10}, {60, 95, 15}},
      {"a pinned column keeps its width", {25, 206, 69, 63}, {25, 120, 60, 79}, {25, 194, 65, 79}},
      {"no room left: the total grows", {30, 30}, {40, 30}, {40, 30}},
      {"rounding leaves no pixel over", {10, 10, 10, 10}, {13, 0, 0, 0}, {13, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> fitted = fitColumnWidths(c.designed, c.needed);
    EXPECT_EQ(fitted, c.fitted);
    for (std::size_t i = 0; i < fitted.size(); ++i) {
      EXPECT_GE(fitted[i], i < c.needed.size() ? c.needed[i] : 0) << "column " << i << " clips its text";
    }
  }
}

}  // namespace
}  // namespace tavo
