// SPDX-License-Identifier: Apache-2.0
// The viewer's update choices and each presentation's feed state in the
// settings store, and the next check after a result.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "update/UpdateSettings.h"

using namespace tavo::update;

// A registry in an empty temp folder holds no update keys, so every field comes back as its
// default: scheduled, a daily window in minutes after midnight (6 * 60 = 360 to 8 * 60 = 480), and
// a limit of 0.
TEST(UpdateSettings, ChoicesDefaultToTheWizardsPromiseAndRoundTrip) {
  tavo::test::TempFolder root;
  tavo::Registry user(root / "user");
  ViewerChoices fresh = readViewerChoices(user);
  EXPECT_TRUE(fresh.scheduled());
  EXPECT_EQ(fresh.window.fromMinute, 6 * 60);  // "between 6:00 AM and 8:00 AM"
  EXPECT_EQ(fresh.window.toMinute, 8 * 60);
  EXPECT_EQ(fresh.window.period, Period::Daily);
  EXPECT_EQ(fresh.limitMegabytes, 0u);

  ViewerChoices c;
  c.automatic = false;
  // The window crosses midnight, from 22:30 (1350) to 1:15 (75), and it is read back exactly as
  // written. Writing automatic as false reads back as not scheduled.
  c.window = {22 * 60 + 30, 1 * 60 + 15, Period::Weekly};
  c.limitMegabytes = 250;
  ASSERT_TRUE(writeViewerChoices(user, c));
  ViewerChoices back = readViewerChoices(user);
  EXPECT_FALSE(back.scheduled());
  EXPECT_EQ(back.window.fromMinute, 22 * 60 + 30);
  EXPECT_EQ(back.window.toMinute, 75);
  EXPECT_EQ(back.window.period, Period::Weekly);
  EXPECT_EQ(back.limitMegabytes, 250u);

  // Hand-edited nonsense falls back to the defaults.
  user.writeText(kUpdatesKey, "From", "25:99");
  // Each bad value falls back on its own: the out-of-range time gives back 360, and the unknown
  // period name gives back Daily.
  user.writeText(kUpdatesKey, "Basis", "Fortnightly");
  EXPECT_EQ(readViewerChoices(user).window.fromMinute, 6 * 60);
  EXPECT_EQ(readViewerChoices(user).window.period, Period::Daily);
}

TEST(UpdateSettings, EachPresentationKeepsItsOwnStateAndFailuresBackOff) {
  tavo::test::TempFolder root;
  tavo::Registry user(root / "user");
  // An offset of zero makes local time equal to the epoch seconds, so the expected times below are
  // plain arithmetic.
  const LocalOffset utc = [](std::int64_t) { return 0; };
  const std::int64_t now = 20522LL * 86400 + 12 * 3600;  // noon
  // This folder name holds '=' and a backslash and ends in '/'. It is read back below without the
  // slash and still finds this state.
  FeedState a = readFeedState(user, "/home/v/Tavo/News=Daily\\x/");
  FeedState b = readFeedState(user, "/home/v/Tavo/Sports");
  CheckResult failed;
  failed.outcome = CheckOutcome::Failed;
  failed.status = "The feed could not be reached";
  recordCheck(a, failed, ViewerChoices{}, 4, now, 0.5, utc);
  // The first failure waits 5 minutes and the second waits 10, so each failure lengthens the wait.
  EXPECT_EQ(a.nextCheck, now + 5 * 60);
  recordCheck(a, failed, ViewerChoices{}, 4, now, 0.5, utc);
  EXPECT_EQ(a.nextCheck, now + 10 * 60);
  // Failures leave lastCheck at 0; the success recorded for b sets it to now.
  EXPECT_EQ(a.lastCheck, 0);
  CheckResult fine;
  fine.outcome = CheckOutcome::UpToDate;
  fine.status = "Up to date";
  fine.memo = {"\"abc\"", "Sun, 13 Dec 2026 10:00:00 GMT"};
  recordCheck(b, fine, ViewerChoices{}, 4, now, 0.0, utc);
  // At noon today's 6:00–8:00 window has passed, so the next check lands at the start of
  // tomorrow's window: day 20523 plus 6 * 3600.
  EXPECT_EQ(b.nextCheck, 20523LL * 86400 + 6 * 3600);  // tomorrow's range
  ASSERT_TRUE(writeFeedState(user, a));
  ASSERT_TRUE(writeFeedState(user, b));
  FeedState a2 = readFeedState(user, "/home/v/Tavo/News=Daily\\x");  // a trailing "/" names the same folder
  EXPECT_EQ(a2.failures, 2);
  EXPECT_EQ(a2.result, "The feed could not be reached");
  FeedState b2 = readFeedState(user, "/home/v/Tavo/Sports");
  EXPECT_EQ(b2.memo.etag, "\"abc\"");
  EXPECT_EQ(b2.memo.lastModified, "Sun, 13 Dec 2026 10:00:00 GMT");
  EXPECT_EQ(b2.lastCheck, now);
  EXPECT_EQ(b2.failures, 0);
}
