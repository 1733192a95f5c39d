// SPDX-License-Identifier: Apache-2.0
#pragma once
// What an update changes, and whether it may be applied: the difference
// between two manifests (files added, changed, removed, bytes to send) and the
// refusals that leave the installed presentation as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "update/FeedFormat.h"

namespace tavo::update {

struct FeedDiff {
  std::vector<FeedFile> added;
  std::vector<FeedFile> changed;     // same name, other contents
  std::vector<std::string> removed;  // names only the old list has
  std::vector<FeedFile> fetch;       // one entry per content the old files do not hold
  std::uint64_t fetchBytes = 0;      // sum of `fetch`
  bool empty() const { return added.empty() && changed.empty() && removed.empty(); }
};

// `before` may be null (nothing known: every file is new). A content the old
// list holds under any name is taken from the old files, never sent again.
FeedDiff diffManifests(const Manifest* before, const Manifest& after);

enum class Refusal {
  None,
  NotNewer,       // sequence not above the installed one: an old feed replayed
  OverLimit,      // more to download than the viewer allows
  NoDiskSpace,    // does not fit the disk
};

struct PlanLimits {
  std::uint64_t freeBytes = 0;        // free space where the staging folder goes
  std::uint64_t viewerLimitBytes = 0; // 0: no limit
};

// The first refusal that applies, with its status line in `detail`.
Refusal checkUpdate(std::uint64_t installedSequence, const Manifest& next, const FeedDiff& diff,
                    const PlanLimits& limits, std::string* detail = nullptr);

// "3 added, 1 changed, 2 removed, 1.2 MB to send".
std::string describeDiff(const FeedDiff& diff);
std::string byteText(std::uint64_t bytes);

}  // namespace tavo::update
