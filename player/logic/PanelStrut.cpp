// SPDX-License-Identifier: Apache-2.0
#include "player/logic/PanelStrut.h"

namespace tavo::player::layout {

PanelEdge panelEdge(const Rect& bar, const Rect& screen) {
  if (bar.width <= 0 || bar.height <= 0) return PanelEdge::None;
  const int barBottom = bar.top + bar.height, screenBottom = screen.top + screen.height;
  // Off the screen, or not over it side to side.
  if (bar.top < screen.top || barBottom > screenBottom) return PanelEdge::None;
  if (bar.left >= screen.left + screen.width || bar.left + bar.width <= screen.left) return PanelEdge::None;
  // Top is tested first, so a bar near both edges counts as Top. Example: a bar 40 high placed 30
  // below the screen's top is Top; placed 40 below, it is not.
  if (bar.top - screen.top < bar.height) return PanelEdge::Top;
  if (screenBottom - barBottom < bar.height) return PanelEdge::Bottom;
  return PanelEdge::None;
}

std::optional<StrutPartial> strutPartial(PanelEdge edge, const Rect& bar, int rootHeight) {
  if (edge == PanelEdge::None || bar.width <= 0 || bar.height <= 0) return std::nullopt;
  // Negative coordinates would wrap when cast to uint32, so the bar must start inside the root and
  // end above its bottom.
  if (bar.top < 0 || bar.left < 0 || bar.top + bar.height > rootHeight) return std::nullopt;
  StrutPartial s{};
  const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
  const std::uint32_t startX = u(bar.left), endX = u(bar.left + bar.width - 1);
  if (edge == PanelEdge::Top) {
    // Index 2 is the top thickness, 8 and 9 the inclusive x range. Example: left 0, width 1920,
    // top 0, height 40 gives 40 and 0..1919.
    s[2] = u(bar.top + bar.height);
    s[8] = startX;
    s[9] = endX;
  } else {
    // Index 3 is the bottom thickness. Example: root 1080 high with the bar's top at 1040 gives
    // 40.
    s[3] = u(rootHeight - bar.top);
    s[10] = startX;
    s[11] = endX;
  }
  return s;
}

}  // namespace tavo::player::layout
