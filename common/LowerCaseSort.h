// SPDX-License-Identifier: Apache-2.0
#pragma once
// Sorting texts without regard to case (toLowerAnsi) with each text's lower
// case made once, not at every comparison: a presentation may have
// thousands of channels.

#include <string>
#include <vector>

namespace tavo {

// Texts equal but for case: as written (listing order, sortNamesAsListed),
// or in the order they were given.
enum class LowerAnsiTies { AsWritten, AsGiven };
void sortByLowerAnsi(std::vector<std::string>& texts, LowerAnsiTies ties);

}  // namespace tavo
