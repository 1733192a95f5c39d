// SPDX-License-Identifier: Apache-2.0
#include "update/FeedConfig.h"

#include <algorithm>

#include "format/ProfileFile.h"

namespace tavo::update {

// Missing keys fall back to the FeedSettings defaults ("06:00" and 4 hours). The spread is
// clamped, so 0 reads as 1 and 48 reads as 24.
FeedSettings readFeedSettings(const std::string& projectFile) {
  ProfileFile p = ProfileFile::load(projectFile);
  FeedSettings s;
  s.feedAddress = p.readString(kSectionContentUpdates, "Feed Address", "");
  s.publicKey = p.readString(kSectionContentUpdates, "Public Key", "");
  s.updateName = p.readString(kSectionContentUpdates, "Name of Update", "");
  s.updateTime = p.readString(kSectionContentUpdates, "Update Time", s.updateTime);
  s.spreadHours = static_cast<int>(std::clamp<std::int64_t>(
      p.readInteger(kSectionContentUpdates, "Update Spread Hours", s.spreadHours), 1, 24));
  return s;
}

// An unreadable project file fails before any value is set. The writes short-circuit at the first
// failure, and the file is saved only when every write succeeded.
bool writeFeedSettings(const std::string& projectFile, const FeedSettings& s) {
  ProfileFile p = ProfileFile::load(projectFile);
  if (p.unreadable()) return false;
  bool ok = p.writeString(kSectionContentUpdates, "Feed Address", s.feedAddress) &&
            p.writeString(kSectionContentUpdates, "Public Key", s.publicKey) &&
            p.writeString(kSectionContentUpdates, "Name of Update", s.updateName) &&
            p.writeString(kSectionContentUpdates, "Update Time", s.updateTime) &&
            p.writeInteger(kSectionContentUpdates, "Update Spread Hours", std::clamp(s.spreadHours, 1, 24));
  return ok && p.save(projectFile);
}

std::optional<FeedTarget> feedTargetOf(const std::string& projectFile) {
  FeedSettings s = readFeedSettings(projectFile);
  auto key = keyFromBase64(s.publicKey);
  auto lower = s.feedAddress;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Both an empty or invalid key and any other scheme give nothing.
  if (!key || !(lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0)) return std::nullopt;
  return FeedTarget{s.feedAddress, *key};
}

}  // namespace tavo::update
