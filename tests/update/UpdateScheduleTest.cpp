// SPDX-License-Identifier: Apache-2.0
// When a player checks: inside the viewer's range, widened to the author's
// spread, on the chosen basis, across clock changes.
#include <gtest/gtest.h>

#include "update/UpdateSchedule.h"

using namespace tavo::update;

namespace {
constexpr std::int64_t H = 3600, M = 60, D = 86400;
// 2026-03-10 00:00 UTC, a Tuesday.
constexpr std::int64_t kDay0 = 20522 * D;
LocalOffset utc() {
  return [](std::int64_t) { return 0; };
}
// UTC+1, switching to UTC+2 at `at` (a summer-time change).
LocalOffset changingAt(std::int64_t at) {
  return [at](std::int64_t t) { return t < at ? 3600 : 7200; };
}
ViewerWindow window(int fromH, int toH, Period p) { return {fromH * 60, toH * 60, p}; }
}  // namespace

TEST(UpdateSchedule, TheMomentIsInsideTheRangeWidenedToTheSpread) {
  struct Case {
    ViewerWindow w;
    int spread;
    std::int64_t now;
    std::optional<std::int64_t> last;
    double random;
    std::int64_t expected;
  } cases[] = {
      // Daily 06:00-08:00, never checked, before the range: today's range.
      {window(6, 8, Period::Daily), 1, kDay0 + 1 * H, {}, 0.0, kDay0 + 6 * H},
      {window(6, 8, Period::Daily), 1, kDay0 + 1 * H, {}, 0.5, kDay0 + 7 * H},
      // The author's spread of 4 hours widens a 2-hour range to 06:00-10:00.
      {window(6, 8, Period::Daily), 4, kDay0 + 1 * H, {}, 0.5, kDay0 + 8 * H},
      // A spread shorter than the range leaves the range as it is.
      {window(0, 6, Period::Daily), 2, kDay0 + 1 * H - 3600, {}, 0.5, kDay0 + 3 * H},
      // Inside the range now: between now and its end.
      {window(6, 8, Period::Daily), 1, kDay0 + 7 * H, {}, 0.5, kDay0 + 7 * H + 30 * M},
      // After today's range: tomorrow's.
      {window(6, 8, Period::Daily), 1, kDay0 + 9 * H, {}, 0.0, kDay0 + D + 6 * H},
      // Checked today: tomorrow's range.
      {window(6, 8, Period::Daily), 1, kDay0 + 7 * H, kDay0 + 6 * H + 10 * M, 0.25, kDay0 + D + 6 * H + 30 * M},
      // A range across midnight, 22:00-02:00, at 23:00 never checked.
      {window(22, 2, Period::Daily), 1, kDay0 + 23 * H, {}, 0.5, kDay0 + 23 * H + 90 * M},
      // ... and at 01:00 the range that began yesterday is still open.
      {window(22, 2, Period::Daily), 1, kDay0 + 1 * H, {}, 0.0, kDay0 + 1 * H},
      // The same time twice means the whole day.
      {window(5, 5, Period::Daily), 1, kDay0, {}, 0.5, kDay0 + 2 * H + 30 * M},
      // Weekly: seven days after the last check's day.
      {window(6, 8, Period::Weekly), 1, kDay0 + D, kDay0 + 7 * H, 0.0, kDay0 + 7 * D + 6 * H},
      // Monthly: same day next month; 31 January becomes the last day of February.
      {window(6, 8, Period::Monthly), 1, kDay0 + D, kDay0 + 7 * H, 0.0, kDay0 + 31 * D + 6 * H},
      {window(6, 8, Period::Monthly), 1, 20484 * D + 9 * H, 20484 * D + 7 * H, 0.0, 20512 * D + 6 * H},
      // Yearly: 29 February 2028 becomes 28 February 2029.
      {window(6, 8, Period::Yearly), 1, 21243 * D + 9 * H, 21243 * D + 7 * H, 0.0, 21608 * D + 6 * H},
      // Hourly inside 06:00-08:00: the next whole hour in the range.
      {window(6, 8, Period::Hourly), 1, kDay0 + 6 * H + 5 * M, kDay0 + 6 * H + 1 * M, 0.5, kDay0 + 7 * H + 30 * M},
      // Hourly after the range: tomorrow's first hour, whatever the spread.
      {window(6, 8, Period::Hourly), 24, kDay0 + 8 * H + 5 * M, kDay0 + 7 * H + 1 * M, 0.0, kDay0 + D + 6 * H},
      // Missed (the computer was off on the due day): within the next hour.
      {window(6, 8, Period::Daily), 1, kDay0 + 3 * D + 12 * H, kDay0 + 7 * H, 0.5, kDay0 + 3 * D + 12 * H + 30 * M},
      // The clock set back before the last check: as if never checked.
      {window(6, 8, Period::Daily), 1, kDay0 + 1 * H, kDay0 + 400 * D, 0.0, kDay0 + 6 * H},
  };
  int i = 0;
  for (const auto& c : cases) {
    ScheduleInput in{c.w, c.spread, c.now, c.last, c.random};
    std::int64_t got = nextCheck(in, utc());
    EXPECT_EQ(got, c.expected) << "case " << i << ": off by " << (got - c.expected) / 60 << " minutes";
    EXPECT_GE(got, c.now) << "case " << i;
    ++i;
  }
}

TEST(UpdateSchedule, EveryRandomMomentLiesInsideTheRangeInLocalTimeAcrossASummerTimeChange) {
  // The zone moves from UTC+1 to UTC+2 at 01:00 UTC on day 1. A 06:00-08:00
  // local range on day 1 is 04:00-06:00 UTC, on day 0 05:00-07:00 UTC.
  const std::int64_t change = kDay0 + D + 1 * H;
  LocalOffset zone = changingAt(change);
  for (double r = 0.0; r < 1.0; r += 0.05) {
    ScheduleInput in{window(6, 8, Period::Daily), 1, kDay0 + 12 * H, kDay0 + 5 * H + 30 * M, r};
    std::int64_t t = nextCheck(in, zone);
    std::int64_t local = t + zone(t);
    std::int64_t minuteOfDay = (local % D) / M;
    EXPECT_GE(minuteOfDay, 6 * 60) << r;
    EXPECT_LT(minuteOfDay, 8 * 60) << r;
    EXPECT_EQ(local / D, (kDay0 + D) / D) << r;
  }
}

TEST(UpdateSchedule, AFleetSpreadsEvenlyOverTheWindow) {
  // 24,000 players with uniform random draws over a 4-hour spread: no
  // 10-minute slot gets more than twice its share.
  std::vector<int> slots(24, 0);
  std::uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 24000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    double r = static_cast<double>(x >> 11) / 9007199254740992.0;
    ScheduleInput in{window(6, 7, Period::Daily), 4, kDay0, {}, r};
    std::int64_t t = nextCheck(in, utc());
    ASSERT_GE(t, kDay0 + 6 * H);
    ASSERT_LT(t, kDay0 + 10 * H);
    ++slots[(t - kDay0 - 6 * H) / (10 * M)];
  }
  for (int n : slots) EXPECT_LT(n, 2000);
}

TEST(UpdateSchedule, RetriesBackOffToADayWithJitter) {
  struct Case {
    int failures;
    double random;
    std::int64_t expected;
  } cases[] = {{1, 0.5, 5 * M}, {2, 0.5, 10 * M}, {3, 0.5, 20 * M}, {1, 0.0, 150},
               {1, 1.0, 450},   {12, 0.5, D},     {1000, 0.5, D}};
  for (const auto& c : cases) EXPECT_EQ(retryDelay(c.failures, c.random), c.expected) << c.failures;
}

TEST(UpdateSchedule, PeriodNamesRoundTrip) {
  for (Period p : {Period::Hourly, Period::Daily, Period::Weekly, Period::Monthly, Period::Yearly})
    EXPECT_EQ(periodFromName(periodName(p)), p);
  EXPECT_FALSE(periodFromName("daily"));
}
