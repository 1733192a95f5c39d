// SPDX-License-Identifier: Apache-2.0
#pragma once
// The strip of the screen the bar reserves as a panel, so that maximised
// windows end where it begins: the twelve numbers of the freedesktop window
// property _NET_WM_STRUT_PARTIAL (left, right, top, bottom, then the start
// and end of each edge's strip), in the root window's device pixels.

#include <array>
#include <cstdint>
#include <optional>

#include "player/logic/BarLayout.h"

namespace tavo::player::layout {

enum class PanelEdge { None, Top, Bottom };

// The edge a bar at `bar` holds on its screen `screen`: Top when its top is
// less than its height below the screen's top (another panel may lie above
// it), Bottom likewise at the bottom, None for a bar that floats in between
// or lies outside the screen.
PanelEdge panelEdge(const Rect& bar, const Rect& screen);

using StrutPartial = std::array<std::uint32_t, 12>;
// The strut of a bar at `bar` (device pixels) on that edge of a root window
// `rootHeight` high: a top strut reaches from the root's top to the bar's
// bottom, a bottom strut from the bar's top to the root's bottom, over the
// bar's width. nullopt for PanelEdge::None and for a bar outside the root.
std::optional<StrutPartial> strutPartial(PanelEdge edge, const Rect& bar, int rootHeight);

}  // namespace tavo::player::layout
