// SPDX-License-Identifier: Apache-2.0
#pragma once
// An author's presentation and feed for the update tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/FileText.h"
#include "tests/support/TempFolder.h"
#include "update/FeedApply.h"
#include "update/FeedPublish.h"

namespace tavo::test {

using namespace tavo::update;
namespace fs = std::filesystem;

// Every file below `folder` with its bytes (the installed list excepted).
inline std::map<std::string, std::string> tree(const std::string& folder) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file()) {
      std::string rel = fs::relative(e.path(), folder).generic_string();
      if (rel != kInstalledManifestName) out[rel] = *tavo::readFileBytes(e.path().string());
    }
  return out;
}

// An author with a demo presentation "Demo" and a feed folder, by default
// <area>/site/demo/; `feedAddress` is what Project.ini will name.
struct Author {
  TempFolder area;
  std::string feedAddress = "http://127.0.0.1/demo/";
  std::string presentation = area.mkdir("Projects/Demo");
  std::string feed = area.mkdir("site/demo");
  explicit Author(std::string feedFolder, std::string address) : Author() {
    feed = std::move(feedFolder);
    feedAddress = std::move(address);
  }
  SecretKey key{};
  std::int64_t now = 1'800'000'000;
  Author() {
    area.write("Projects/Demo/Project.ini", "[Project Info]\r\nPresentation Name=Demo\r\n");
    area.write("Projects/Demo/News/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=News\r\n");
    area.write("Projects/Demo/News/Ticker.txt", "First line|http://a\r\n");
    area.write("Projects/Demo/News/logo.png", std::string(5000, 'L'));
    std::string error;
    key = *loadOrMakeKey(area / "", "Demo", &error);
  }
  FeedPublishPlan plan() {
    std::string error;
    FeedSettings s;
    s.feedAddress = feedAddress;
    s.spreadHours = 3;
    auto p = planFeedPublish(presentation, feed, key, s, now++, &error);
    EXPECT_TRUE(p) << error;
    return *p;
  }
  FeedPublishPlan publish() {
    FeedPublishPlan p = plan();
    std::string error;
    EXPECT_TRUE(writeFeed(presentation, feed, p, &error)) << error;
    return p;
  }
};

}  // namespace tavo::test
