// SPDX-License-Identifier: Apache-2.0
#include "update/FeedPlan.h"

#include <cstdio>
#include <map>
#include <set>

namespace tavo::update {

// Works in one pass over `after`, looking each path up in a map of the old list, so a path is
// added, changed or unchanged, whatever the order of either list.
FeedDiff diffManifests(const Manifest* before, const Manifest& after) {
  FeedDiff d;
  // Holds pointers into `before->files`; they are read only within this call, while `before` is
  // alive.
  std::map<std::string, const FeedFile*> old;
  // Every content the old list holds under any name, so a renamed or copied file is not fetched
  // again.
  std::set<Sha256> have;
  if (before)
    for (const auto& f : before->files) {
      old.emplace(f.path, &f);
      have.insert(f.hash);
    }
  std::set<std::string> kept;
  for (const auto& f : after.files) {
    auto it = old.find(f.path);
    if (it == old.end())
      d.added.push_back(f);
    else if (!(it->second->hash == f.hash) || it->second->size != f.size)
      d.changed.push_back(f);
    kept.insert(f.path);
    // The insert also covers contents repeated within `after`: two new files with one hash give
    // one `fetch` entry and count their size once.
    if (have.insert(f.hash).second) {
      d.fetch.push_back(f);
      d.fetchBytes += f.size;
    }
  }
  // A second pass is needed because `kept` is only complete after every new file was seen.
  if (before)
    for (const auto& f : before->files)
      if (!kept.count(f.path)) d.removed.push_back(f.path);
  return d;
}

// 1023 gives "1023 bytes", 1536 gives "1.5 KB", 3 << 20 gives "3.0 MB", and from 1 << 30 on it is
// GB with two decimals.
std::string byteText(std::uint64_t bytes) {
  char buf[64];
  if (bytes < 1024)
    std::snprintf(buf, sizeof buf, "%llu bytes", static_cast<unsigned long long>(bytes));
  else if (bytes < 1024 * 1024)
    std::snprintf(buf, sizeof buf, "%.1f KB", bytes / 1024.0);
  else if (bytes < (1ull << 30))
    std::snprintf(buf, sizeof buf, "%.1f MB", bytes / 1048576.0);
  else
    std::snprintf(buf, sizeof buf, "%.2f GB", bytes / 1073741824.0);
  return buf;
}

std::string describeDiff(const FeedDiff& d) {
  return std::to_string(d.added.size()) + " added, " + std::to_string(d.changed.size()) + " changed, " +
         std::to_string(d.removed.size()) + " removed, " + byteText(d.fetchBytes) + " to send";
}

// The checks run in a fixed order, and only the first failing one is reported: not newer, then the
// viewer's limit, then the free disk space.
Refusal checkUpdate(std::uint64_t installedSequence, const Manifest& next, const FeedDiff& diff,
                    const PlanLimits& limits, std::string* detail) {
  auto say = [&](Refusal r, std::string text) {
    if (detail) *detail = std::move(text);
    return r;
  };
  // An equal sequence is refused too: installed 5 and offered 5 gives NotNewer.
  if (next.sequence <= installedSequence)
    return say(Refusal::NotNewer, "The feed offers update " + std::to_string(next.sequence) +
                                      ", which is not newer than the installed update " +
                                      std::to_string(installedSequence) + "; nothing was changed.");
  // A limit of 0 switches this check off.
  if (limits.viewerLimitBytes && diff.fetchBytes > limits.viewerLimitBytes)
    return say(Refusal::OverLimit, "The update needs " + byteText(diff.fetchBytes) +
                                       ", more than the download limit of " + byteText(limits.viewerLimitBytes) +
                                       "; nothing was changed.");
  // The new files, plus room for the list and the folders (hard links cost
  // no data blocks), plus a margin so the disk is never filled to the brim.
  const std::uint64_t margin = 16u << 20;
  // With 10 MB to fetch and 20 MB free, 10 + 16 = 26 MB exceeds 20, so the update is refused.
  if (diff.fetchBytes + margin > limits.freeBytes)
    return say(Refusal::NoDiskSpace, "The update needs " + byteText(diff.fetchBytes) + " but only " +
                                         byteText(limits.freeBytes) + " are free; nothing was changed.");
  // The detail is set to an empty text on success, so a caller's earlier message never survives.
  return say(Refusal::None, {});
}

}  // namespace tavo::update
