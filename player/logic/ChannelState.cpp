// SPDX-License-Identifier: Apache-2.0
#include "player/logic/ChannelState.h"

#include <algorithm>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "format/ProjectFile.h"

namespace tavo::player {

namespace {
// Returned by reference when there is no channel, so it must outlive every caller; a temporary
// empty string would dangle.
const std::string kNone;
}  // namespace

void ChannelState::setPresentation(std::string_view folder) {
  projectFolder_ = withTrailingSeparator(folder);
  // The file path is derived from the stored folder, so it is empty exactly when that folder is.
  projectFile_ = projectFolder_.empty() ? std::string() : projectFolder_ + project::kProjectFileName;
}

void ChannelState::setChannels(Channels channels) {
  // Both lists are cut to the shorter length so indexes pair up: 3 folders and 2 names keep 2
  // channels.
  const std::size_t n = std::min(channels.folders.size(), channels.names.size());
  channels.folders.resize(n);
  channels.names.resize(n);
  folders_ = std::move(channels.folders);
  names_ = std::move(channels.names);
  // has() reads count(), which is folders_.size(), so it must run after the move above and test
  // the new list; a current of 2 with 2 channels becomes 0.
  current_ = has(channels.current) ? channels.current : 0;
}

void ChannelState::clearChannels() {
  folders_.clear();
  names_.clear();
  current_ = 0;
}

const std::string& ChannelState::currentName() const {
  return has(current_) ? names_[static_cast<std::size_t>(current_)] : kNone;
}

const std::string& ChannelState::currentFolder() const {
  return has(current_) ? folders_[static_cast<std::size_t>(current_)] : kNone;
}

// Only the current index changes here; the shown folder waits for showCurrent.
bool ChannelState::choose(int index) {
  if (!has(index)) return false;
  current_ = index;
  return true;
}

void ChannelState::showCurrent() {
  // The folder is copied, so later setChannels or clearChannels calls leave the shown folder as it
  // was.
  if (has(current_)) shownFolder_ = folders_[static_cast<std::size_t>(current_)];
}

std::string ChannelState::shownPresentation() const { return folderOf(withoutTrailingSeparator(shownFolder_)); }

std::optional<std::string> ChannelState::channelFile(std::string_view storedName) const {
  // An empty name is rejected before any path work. The shown channel's presentation bounds the
  // lookup, and its folder is the base.
  if (storedName.empty()) return std::nullopt;
  // Channels may come from several presentations: each stays inside its own.
  std::optional<std::string> path = resolveInside(shownPresentation(), shownFolder_, storedName);
  // A missing path or one that is not a regular file gives nullopt, which rejects folders too.
  if (!path || !isFile(*path)) return std::nullopt;
  return path;
}

}  // namespace tavo::player
