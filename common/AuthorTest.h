// SPDX-License-Identifier: Apache-2.0
#pragma once
// How the creator tells a player it starts that the presentation is the
// author's own work, under test: the environment variable below, set to the
// presentation's folder in the player's environment. The player trusts that
// one folder for that one run (nothing of it asks for consent) and takes the
// variable out of its environment at once, so that nothing it starts inherits
// it. Presentation files cannot set it: only whoever starts the player can.

namespace tavo {

inline constexpr const char* kAuthorTestVariable = "TAVO_AUTHOR_TEST";

}  // namespace tavo
