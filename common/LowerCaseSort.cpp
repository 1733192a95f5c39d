// SPDX-License-Identifier: Apache-2.0
#include "common/LowerCaseSort.h"

#include <algorithm>
#include <utility>

#include "common/QxMisc.h"

namespace tavo {

// Each text's lower case is made once and paired with it; the texts are moved out here and every
// slot is refilled in sorted order by the last loop.
void sortByLowerAnsi(std::vector<std::string>& texts, LowerAnsiTies ties) {
  std::vector<std::pair<std::string, std::string>> keyed;  // lower case, text
  keyed.reserve(texts.size());
  for (std::string& text : texts) {
    std::string lower = toLowerAnsi(text);
    keyed.emplace_back(std::move(lower), std::move(text));
  }
  // AsWritten compares whole pairs, so equal lower cases fall back to the texts' bytes ("Beach"
  // before "beach"); AsGiven compares keys only, and stable_sort keeps the given order.
  if (ties == LowerAnsiTies::AsWritten)
    std::stable_sort(keyed.begin(), keyed.end());
  else
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::move(keyed[i].second);
}

}  // namespace tavo
