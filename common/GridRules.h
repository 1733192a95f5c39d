// SPDX-License-Identifier: Apache-2.0
#pragma once
// Plain rules of the editable grid (common/widgets/TQxGrid.h) that need no
// widgets: where row numbers are drawn, where a column control goes, and how
// columns designed for a small font widen for a larger one.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace tavo {

// Left offset of a row number inside its cell: 12 pixels for 0 to 9, 7 for
// 10 to 99, 2 from 100 on (so that one to three digits end near the same place).
constexpr int rowNumberLeftOffset(int row) { return row <= 9 ? 12 : row <= 99 ? 7 : 2; }
// Top offset of a row number: the row height less 15.
constexpr int rowNumberTopOffset(int defaultRowHeight) { return defaultRowHeight - 15; }

// CellButton: a button that shows its cell's text (a toggle such as Scroll / Flash).
enum class ColumnControlKind { ComboBox, DateTimePicker, Button, CellButton };

struct ControlRect {
  int left, top, width, height;
  friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

// Where a column control goes over a cell whose top-left corner, as seen on
// screen in the control's parent, is (cellLeft, cellTop). Combo boxes and
// date-time pickers cover the cell and its right grid line; a button sits
// inside the cell's right edge, at its own width when that leaves two thirds
// of the cell to its text (and the cell to a double-click), otherwise at a
// third of the cell, but never narrower than the row is high. A button that
// shows its cell's text takes the cell's place.
constexpr ControlRect columnControlRect(ColumnControlKind kind, int cellLeft, int cellTop, int columnWidth,
                                        int defaultRowHeight, int buttonWidth) {
  switch (kind) {
    case ColumnControlKind::ComboBox:
      return {cellLeft, cellTop, columnWidth + 2, defaultRowHeight};
    case ColumnControlKind::DateTimePicker:
      return {cellLeft, cellTop, columnWidth + 2, defaultRowHeight + 4};
    case ColumnControlKind::Button: {
      const int room = columnWidth / 3 > defaultRowHeight + 4 ? columnWidth / 3 : defaultRowHeight + 4;
      const int width = buttonWidth < room ? buttonWidth : room;
      return {cellLeft + columnWidth - width + 1, cellTop, width, defaultRowHeight + 2};
    }
    case ColumnControlKind::CellButton:
      return {cellLeft, cellTop, columnWidth, defaultRowHeight};
  }
  return {cellLeft, cellTop, columnWidth, defaultRowHeight};
}

// Column widths that show each column's text with the font in use. Column i
// gets at least designed[i] and needed[i] (the width its title or its typical
// text takes; a missing entry needs nothing). What the widened columns take is
// given back by the columns with room to spare (designed wider than needed),
// in proportion to their widths and never below their need, so the columns
// keep their designed total and the roomy ones their proportions. Only when
// every column is down to its need does the total grow. A column is kept as
// designed by giving its designed width as its need.
inline std::vector<int> fitColumnWidths(const std::vector<int>& designed, const std::vector<int>& needed) {
  const std::size_t n = designed.size();
  std::vector<int> need(n, 0), width(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i < needed.size()) need[i] = needed[i];
    width[i] = std::max(designed[i], need[i]);
  }
  long long excess = std::accumulate(width.begin(), width.end(), 0LL) - std::accumulate(designed.begin(), designed.end(), 0LL);
  while (excess > 0) {
    long long pool = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (width[i] > need[i]) pool += width[i];
    if (pool == 0) break;
    long long taken = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (width[i] <= need[i]) continue;
      const long long share = std::min<long long>(excess * width[i] / pool, width[i] - need[i]);
      width[i] -= static_cast<int>(share);
      taken += share;
    }
    if (taken == 0) {  // what rounding left: a pixel from the widest column with room
      std::size_t widest = n;
      for (std::size_t i = 0; i < n; ++i)
        if (width[i] > need[i] && (widest == n || width[i] > width[widest])) widest = i;
      --width[widest];
      taken = 1;
    }
    excess -= taken;
  }
  return width;
}

}  // namespace tavo
