// SPDX-License-Identifier: Apache-2.0
#pragma once
// When a player checks a presentation's feed: at a random moment inside the
// time range the viewer chose (Universal Update: between two times of day, on
// an Hourly, Daily, Weekly, Monthly or Yearly basis), widened to the author's
// spread, so that a million players never ask at once. All times are seconds
// since 1970 (UTC); the local time zone comes in as a function, so a clock
// change (summer time, a clock set by hand) is ordinary input.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavo::update {

enum class Period { Hourly, Daily, Weekly, Monthly, Yearly };

// "Hourly" ... "Yearly" as the Universal Update window lists them.
const char* periodName(Period p);
std::optional<Period> periodFromName(const std::string& name);

struct ViewerWindow {
  int fromMinute = 6 * 60;  // minutes after local midnight
  int toMinute = 8 * 60;    // may be below fromMinute: the range crosses midnight
  Period period = Period::Daily;
};

// Seconds east of UTC of the local time at a UTC moment.
using LocalOffset = std::function<int(std::int64_t utc)>;
// The system's time zone (localtime_r).
LocalOffset systemLocalOffset();

struct ScheduleInput {
  ViewerWindow window;
  int authorSpreadHours = 1;               // 1..24, from the presentation's feed
  std::int64_t now = 0;
  std::optional<std::int64_t> lastCheck;   // the last check that reached the host
  double random = 0.5;                     // uniform in [0, 1): where inside the range
};

// The moment of the next check. A check missed while the computer was off is
// made up within the hour; a last check "in the future" (the clock was set
// back) is treated as no check at all, so the player never waits for years.
std::int64_t nextCheck(const ScheduleInput& in, const LocalOffset& local);

// The wait after `failures` failed checks in a row (1, 2, ...): from 5 minutes
// doubling to at most a day, with `random` (in [0, 1)) scaling it between half
// and one and a half times, so players that failed together do not return
// together.
std::int64_t retryDelay(int failures, double random);

}  // namespace tavo::update
