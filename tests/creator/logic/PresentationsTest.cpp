// SPDX-License-Identifier: Apache-2.0
// The recent presentations' entries and the names a presentation may take.
#include <gtest/gtest.h>

#include <vector>

#include "creator/logic/Presentations.h"

namespace tavo::creator {
namespace {

TEST(RecentList, CurrentFirstThenTheShownNamesOnceEach) {
  std::vector<RecentEntry> entries(5);
  entries = refreshRecentList(entries, "R&D");
  EXPECT_EQ(entries[0].caption, "1 R&&D");
  EXPECT_TRUE(entries[0].visible);
  EXPECT_FALSE(entries[1].visible);
  entries = refreshRecentList(entries, "Beta");
  entries = refreshRecentList(entries, "r&d");  // the same name in other letters moves to the top
  EXPECT_EQ(entries[0].caption, "1 r&&d");
  EXPECT_EQ(entries[1].caption, "2 Beta");
  EXPECT_FALSE(entries[2].visible);
  EXPECT_EQ(recentEntryName(entries[0].caption), "r&d");
  for (const char* name : {"C", "D", "E", "F"}) entries = refreshRecentList(entries, name);
  EXPECT_EQ(entries[0].caption, "1 F");
  EXPECT_EQ(entries[3].caption, "4 C");
  EXPECT_EQ(entries[4].caption, "5 r&&d");  // the oldest names fall off
  // No current presentation: the list keeps what it showed.
  entries = refreshRecentList(entries, "");
  EXPECT_EQ(entries[0].caption, "1 F");
}

TEST(Names, PlainFolderNames) {
  for (const char* good : {"News", "Sports Club", "a.b", "..x"}) EXPECT_TRUE(isPlainFolderName(good)) << good;
  for (const char* bad : {"", ".", "..", "../other", "a/b", "a\\b", "x\ry"}) EXPECT_FALSE(isPlainFolderName(bad)) << bad;
}

}  // namespace
}  // namespace tavo::creator
