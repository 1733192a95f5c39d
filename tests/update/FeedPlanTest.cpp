// SPDX-License-Identifier: Apache-2.0
// What an update changes and when it is refused.
#include <gtest/gtest.h>

#include "update/FeedPlan.h"

using namespace tavo::update;

namespace {
// Only the sequence and the files are set; other manifest fields keep their defaults, which the
// diff and the checks here do not read.
Manifest list(std::uint64_t seq, std::vector<FeedFile> files) {
  Manifest m;
  m.sequence = seq;
  m.files = std::move(files);
  return m;
}
// The size is the content's length, so "new line!" gives 9 bytes and "p2" gives 2.
FeedFile file(const char* path, const char* content) {
  return {path, std::string(content).size(), sha256(content)};
}
}  // namespace

TEST(FeedPlan, DiffNamesAddedChangedRemovedAndSendsEachNewContentOnce) {
  Manifest before = list(1, {file("Project.ini", "p1"), file("News/Ticker.txt", "old line"),
                             file("News/logo.png", "LOGO"), file("Sports/!Tavo.ini", "s")});
  Manifest after = list(2, {file("Project.ini", "p2"), file("News/Ticker.txt", "new line!"),
                            file("News/logo.png", "LOGO"), file("Weather/!Tavo.ini", "w"),
                            file("Weather/logo.png", "LOGO"),          // same content, new name: not sent
                            file("Weather/Ticker.txt", "new line!")});  // same as a new content: sent once
  FeedDiff d = diffManifests(&before, after);
  auto paths = [](const std::vector<FeedFile>& v) {
    std::vector<std::string> out;
    for (const auto& f : v) out.push_back(f.path);
    return out;
  };
  EXPECT_EQ(paths(d.added), (std::vector<std::string>{"Weather/!Tavo.ini", "Weather/logo.png", "Weather/Ticker.txt"}));
  EXPECT_EQ(paths(d.changed), (std::vector<std::string>{"Project.ini", "News/Ticker.txt"}));
  EXPECT_EQ(d.removed, (std::vector<std::string>{"Sports/!Tavo.ini"}));
  // Fetch is keyed by content: Weather/logo.png reuses LOGO already installed and
  // Weather/Ticker.txt shares the hash of the changed News/Ticker.txt, so neither adds a download.
  EXPECT_EQ(paths(d.fetch), (std::vector<std::string>{"Project.ini", "News/Ticker.txt", "Weather/!Tavo.ini"}));
  // Sent bytes are p2 (2), new line! (9) and w (1), giving 12.
  EXPECT_EQ(d.fetchBytes, 2u + 9u + 1u);
  EXPECT_EQ(describeDiff(d), "3 added, 2 changed, 1 removed, 12 bytes to send");

  // A null before means nothing is installed, so every file is added and none removed.
  FeedDiff first = diffManifests(nullptr, after);
  EXPECT_EQ(first.added.size(), after.files.size());
  EXPECT_TRUE(first.removed.empty());
  EXPECT_TRUE(diffManifests(&after, after).empty());
}

TEST(FeedPlan, RefusalsComeInOrderAndSayWhy) {
  // One 300 MiB file (300 << 20) is the whole download for every case below.
  const FeedDiff diff = diffManifests(nullptr, list(5, {{"Big/video.mp4", 300u << 20, sha256("v")}}));
  struct Case {
    std::uint64_t installed, offered, free, limit;
    Refusal expected;
    const char* says;
  } cases[] = {
      {0, 5, 1ull << 40, 0, Refusal::None, ""},
      {5, 5, 1ull << 40, 0, Refusal::NotNewer, "not newer"},
      {9, 5, 1ull << 40, 0, Refusal::NotNewer, "not newer"},
      {0, 5, 1ull << 40, 100u << 20, Refusal::OverLimit, "download limit of 100.0 MB"},
      {0, 5, 300u << 20, 0, Refusal::NoDiskSpace, "only 300.0 MB are free"},
      {0, 5, (300u << 20) + (16u << 20), 0, Refusal::None, ""},
      {9, 5, 0, 1, Refusal::NotNewer, "not newer"},  // a replay is named as such first
  };
  // An empty says string is found at position 0, so cases that pass only need Refusal::None.
  for (const auto& c : cases) {
    std::string detail;
    Manifest next = list(c.offered, {});
    EXPECT_EQ(checkUpdate(c.installed, next, diff, {c.free, c.limit}, &detail), c.expected)
        << c.installed << " " << c.offered << " " << c.free << " " << c.limit;
    EXPECT_NE(detail.find(c.says), std::string::npos) << detail;
  }
}
