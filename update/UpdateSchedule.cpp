// SPDX-License-Identifier: Apache-2.0
#include "update/UpdateSchedule.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace tavo::update {

namespace {

constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Local seconds (as if the local clock were UTC) of a UTC moment, and back.
std::int64_t toLocal(std::int64_t utc, const LocalOffset& off) { return utc + off(utc); }
std::int64_t toUtc(std::int64_t local, const LocalOffset& off) {
  std::int64_t guess = local - off(local);
  return local - off(guess);
}

std::int64_t addPeriod(std::int64_t localDay, Period p) {
  using namespace std::chrono;
  switch (p) {
    case Period::Hourly:
    case Period::Daily: return localDay + 1;
    case Period::Weekly: return localDay + 7;
    case Period::Monthly:
    case Period::Yearly: {
      year_month_day ymd{sys_days{days{localDay}}};
      year_month_day next = p == Period::Monthly ? ymd + months{1} : ymd + years{1};
      if (!next.ok()) next = year_month_day_last{next.year(), month_day_last{next.month()}};
      return sys_days{next}.time_since_epoch().count();
    }
  }
  return localDay + 1;
}

}  // namespace

const char* periodName(Period p) {
  switch (p) {
    case Period::Hourly: return "Hourly";
    case Period::Daily: return "Daily";
    case Period::Weekly: return "Weekly";
    case Period::Monthly: return "Monthly";
    case Period::Yearly: return "Yearly";
  }
  return "Daily";
}

std::optional<Period> periodFromName(const std::string& name) {
  for (Period p : {Period::Hourly, Period::Daily, Period::Weekly, Period::Monthly, Period::Yearly})
    if (name == periodName(p)) return p;
  return std::nullopt;
}

LocalOffset systemLocalOffset() {
  return [](std::int64_t utc) {
    std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<int>(tm.tm_gmtoff);
  };
}

std::int64_t nextCheck(const ScheduleInput& in, const LocalOffset& local) {
  const double r = std::clamp(in.random, 0.0, 0.999999);
  const std::int64_t from = std::clamp(in.window.fromMinute, 0, 1439) * kMinute;
  const std::int64_t to = std::clamp(in.window.toMinute, 0, 1439) * kMinute;
  std::int64_t rangeLen = ((to - from) % kDay + kDay) % kDay;
  if (rangeLen == 0) rangeLen = kDay;
  // A last check after now means the clock went back: forget it.
  const bool hasLast = in.lastCheck.has_value() && *in.lastCheck <= in.now;
  const std::int64_t lastCheck = hasLast ? *in.lastCheck : 0;

  const std::int64_t nowLocal = toLocal(in.now, local);

  if (in.window.period == Period::Hourly) {
    // A random moment in the next whole hour whose start lies inside the range.
    std::int64_t base = hasLast ? toLocal(lastCheck, local) : nowLocal - kHour;
    std::int64_t hour = floorDiv(base, kHour) * kHour + kHour;
    for (int i = 0; i < 48; ++i, hour += kHour) {
      std::int64_t day = floorDiv(hour, kDay) * kDay;
      std::int64_t intoRange = ((hour - day - from) % kDay + kDay) % kDay;
      if (intoRange >= rangeLen) continue;
      std::int64_t len = std::min<std::int64_t>(kHour, rangeLen - intoRange);
      std::int64_t start = hour, end = hour + len;
      if (end <= nowLocal) continue;  // missed: take the next one
      start = std::max(start, nowLocal);
      return toUtc(start + static_cast<std::int64_t>(r * (end - start)), local);
    }
    return in.now + kHour;
  }

  // The range on a day, widened to the author's spread (at most a day).
  const std::int64_t spread = std::clamp(in.authorSpreadHours, 1, 24) * kHour;
  const std::int64_t len = std::min(std::max(rangeLen, spread), kDay);
  const std::int64_t today = floorDiv(nowLocal, kDay);
  std::int64_t day;
  if (hasLast) {
    day = addPeriod(floorDiv(toLocal(lastCheck, local), kDay), in.window.period);
    // A range that started the day before may still be open now.
    std::int64_t start = day * kDay + from;
    if (start + len <= nowLocal) {
      // Missed while the computer was off or the program not running: make
      // it up soon, spread over an hour.
      return in.now + static_cast<std::int64_t>(r * std::min(len, kHour));
    }
  } else {
    day = today - 1;  // yesterday's range may reach past midnight into today
    while (day * kDay + from + len <= nowLocal) ++day;
  }
  std::int64_t start = day * kDay + from;
  std::int64_t end = start + len;
  start = std::max(start, nowLocal);
  return toUtc(start + static_cast<std::int64_t>(r * (end - start)), local);
}

std::int64_t retryDelay(int failures, double random) {
  const std::int64_t base = 5 * kMinute;
  std::int64_t delay = base;
  for (int i = 1; i < failures && delay < kDay; ++i) delay *= 2;
  delay = std::min(delay, kDay);
  return static_cast<std::int64_t>(delay * (0.5 + std::clamp(random, 0.0, 1.0)));
}

}  // namespace tavo::update
