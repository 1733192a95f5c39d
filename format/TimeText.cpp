// SPDX-License-Identifier: Apache-2.0
#include "format/TimeText.h"

#include <cstdio>

namespace tavo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Two characters: two digits, or a blank and a digit.
std::optional<int> parsePair(char a, char b) {
  // The second character must be a digit in either form, so it is checked before the first; "5 "
  // or "  " fails here.
  if (!isDigit(b)) return std::nullopt;
  if (a == ' ') return b - '0';
  if (!isDigit(a)) return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::optional<int> parseMinutesSeconds(std::string_view text) {
  // Only the length and the colon are checked here, the pairs in parsePair: "12:34" gives 12 x 60
  // + 34 = 754 and " 5:30" gives 330. Seconds are not held below 60, so "00:75" gives 75.
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const auto minutes = parsePair(text[0], text[1]);
  const auto seconds = parsePair(text[3], text[4]);
  if (!minutes || !seconds) return std::nullopt;
  return *minutes * 60 + *seconds;
}

int parseCycleInterval(std::string_view text) {
  const auto seconds = parseMinutesSeconds(text);
  // Both an unusable text and zero fall back to the default, so the result is never below 1000 ms.
  if (!seconds || *seconds == 0) return kDefaultCycleIntervalMs;
  return *seconds * 1000;
}

std::optional<int> parsePlayTime(std::string_view text) {
  const auto seconds = parseMinutesSeconds(text);
  if (!seconds || *seconds == 0) return std::nullopt;
  return seconds;
}

std::optional<int> parseSyncTime(std::string_view text) { return parseMinutesSeconds(text); }

std::string formatMinutesSeconds(int seconds) {
  // A negative count prints as "00:00".
  if (seconds < 0) seconds = 0;
  char buffer[32];
  // 125 gives "02:05"; 6000 gives "100:00", the minutes simply growing past two digits.
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

// Row 16 gives 15 x 4 = 60 seconds, "01:00"; row 0 or below gives "00:00".
std::string presetSyncTime(int row) { return formatMinutesSeconds(row < 1 ? 0 : (row - 1) * 4); }

bool isBlankTimeText(std::string_view text) {
  // An empty text also counts as blank.
  for (char c : text)
    if (c != ' ' && c != ':') return false;
  return true;
}

}  // namespace tavo
