// SPDX-License-Identifier: Apache-2.0
#pragma once
// A frame of a band that moved by whole pixels, shown by moving what is
// already on the screen: the view's contents move by `dx` (negative: to the
// left) and only the columns [stripX, stripX + stripWidth) that came into view
// are drawn anew. Nothing when the move is as wide as the view or wider (the
// whole frame is drawn) or there is no move.

#include <optional>

#include "ticker/band/ScrollTypes.h"

namespace tavo::ticker {

struct ScrolledFrame {
  int dx = 0;
  int stripX = 0;
  int stripWidth = 0;
  friend bool operator==(const ScrolledFrame&, const ScrolledFrame&) = default;
};

// In logical pixels of a view `viewWidth` wide; `scale` (the device pixel
// ratio, a whole number) gives the same in device pixels.
constexpr std::optional<ScrolledFrame> scrolledFrame(TScrollDirection direction, int pixels, int viewWidth,
                                                     int scale = 1) {
  if (pixels <= 0 || pixels >= viewWidth || scale < 1) return std::nullopt;
  // Right to left the band moves left and new columns come in on the right.
  if (direction == TScrollDirection::sdRightLeft)
    return ScrolledFrame{-pixels * scale, (viewWidth - pixels) * scale, pixels * scale};
  return ScrolledFrame{pixels * scale, 0, pixels * scale};
}

}  // namespace tavo::ticker
