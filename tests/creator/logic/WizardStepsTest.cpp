// SPDX-License-Identifier: Apache-2.0
// The wizard's steps: captions, buttons, printing and help topics.
#include <gtest/gtest.h>

#include "creator/logic/WizardSteps.h"

namespace tavo::creator {
namespace {

// Steps run from 0 to 11. Step 0 has no Prev and step 11 has no Next, and a caption breaks over
// lines at each "\n", with the step number on the first line, as for step 10.
TEST(WizardSteps, ButtonsCaptionsAndPrevNext) {
  EXPECT_EQ(stepInfo(0).caption, "What\nYou Need");
  EXPECT_EQ(stepInfo(10).caption, "10\nBroadcast\nOptions");
  EXPECT_EQ(stepInfo(11).printCaption, "Print C.P. Disk Space");
  EXPECT_FALSE(prevEnabled(0));
  EXPECT_TRUE(nextEnabled(0));
  EXPECT_TRUE(prevEnabled(11));
  EXPECT_FALSE(nextEnabled(11));
  // Only steps 0, 4 and 11 report no item moves; every step from 1 to 10 except 4 does.
  for (int step : {0, 4, 11}) EXPECT_FALSE(stepInfo(step).itemMoves) << step;
  for (int step : {1, 2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(stepInfo(step).itemMoves) << step;
  // Step 11 prints its content providers' disk space.
  for (int step : {0, 4}) EXPECT_FALSE(stepPrints(step)) << step;
  for (int step : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(stepPrints(step)) << step;
}

// Help topics go up to 12. Steps 1 to 10 take "Step<n>.htm", topics 11 and 12 take named pages,
// and 0 or 13 give an empty page name.
TEST(WizardSteps, HelpTopics) {
  EXPECT_EQ(helpPageOf(1), "Step1.htm");
  EXPECT_EQ(helpPageOf(10), "Step10.htm");
  EXPECT_EQ(helpPageOf(11), "TestCost.htm");
  EXPECT_EQ(helpPageOf(12), "Cast.htm");
  EXPECT_EQ(helpPageOf(0), "");
  EXPECT_EQ(helpPageOf(13), "");
  EXPECT_EQ(moreInfoCaption(1), "More Info - Step 1 Content Providers");
  EXPECT_EQ(moreInfoCaption(6), "More Info - Step 6 Assign Playlist Text");
  EXPECT_EQ(moreInfoCaption(11), "More Info - Test Presentation");
  EXPECT_EQ(moreInfoCaption(12), "More Info - Publish Presentation");
  // The loop covers every topic from 0 to 12, so samples exist for 1, 5, 8 and 11 and for no other
  // topic in that range.
  for (int topic = 0; topic <= 12; ++topic) EXPECT_EQ(hasSamples(topic), topic == 1 || topic == 5 || topic == 8 || topic == 11);
}

}  // namespace
}  // namespace tavo::creator
