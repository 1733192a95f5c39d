// SPDX-License-Identifier: Apache-2.0
#pragma once
// One check of one installed presentation: ask the feed for its manifest
// (conditionally, so nothing new costs one small request), verify it, refuse
// what must be refused, download only the contents the presentation lacks,
// each checked against its hash, and apply the update whole.

#include <cstdint>
#include <string>
#include <vector>

#include "update/FeedPlan.h"
#include "update/HttpClient.h"

namespace tavo::update {

// What the player keeps between checks of one presentation.
struct FeedMemo {
  std::string etag;
  std::string lastModified;
};

enum class CheckOutcome {
  UpToDate,   // nothing new
  Updated,    // the new files are in place
  Refused,    // the feed offered something that must not be applied
  Failed,     // the host could not be reached, or a download broke off
  NoFeed,     // the presentation names no feed (or runs from a CD)
};

struct CheckOptions {
  std::uint64_t viewerLimitBytes = 0;  // "Download Options"; 0: no limit
  // Free space below the presentation's parent folder; by default asked of the
  // file system. Tests set it.
  std::optional<std::uint64_t> freeBytes;
};

struct CheckResult {
  CheckOutcome outcome = CheckOutcome::Failed;
  std::string status;   // one line for the Updates page
  FeedMemo memo;        // to keep for the next check
  std::uint64_t sequence = 0;             // installed after the check
  FeedDiff diff;                          // when updated
  std::vector<std::string> changedChannels;  // top-level folders added, changed or removed
  bool projectChanged = false;            // Project.ini itself changed
};

CheckResult checkForUpdate(const std::string& presentationFolder, const FeedMemo& memo, HttpClient& http,
                           const CheckOptions& options = {});

// The top-level folders named by the paths of a diff, each once.
std::vector<std::string> channelsTouched(const FeedDiff& diff);

}  // namespace tavo::update
