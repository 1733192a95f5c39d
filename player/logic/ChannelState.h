// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which presentation and channel the bar shows: the active presentation and
// its "Project.ini", the channels found in every presentation (their folders
// and names, in menu order), the current channel, the folder of the channel
// the bar is dressed with, and whether the player runs from a CD. Names read
// from the channel's files are looked up here (channelFile).
//
// Choosing a channel and showing it are two steps. choose() makes a channel
// current (the one the menu ticks and the settings remember); the bar's files
// still come from the channel it shows until showCurrent(), which the bar
// calls when it loads the current channel's buttons, ticker and playlist. In
// between, a switch stops the old channel's running playlist and closes its
// windows, still in the old channel's folder. After new channels are set
// (start-up, another presentation, an update), the shown folder is the old
// one until the bar loads the current channel.
//
// The class keeps its own rules: the current index is always a channel's
// (0 when there are none), there is one name per folder, "Project.ini" is
// always the active presentation's, and the shown folder is only ever a
// channel folder it was given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/logic/PresentationDiscovery.h"

namespace tavo::player {

class ChannelState {
 public:
  // ---- the active presentation ----
  // `folder` gets one trailing "/"; an empty folder means none (and no "Project.ini").
  void setPresentation(std::string_view folder);
  // The active presentation, ending in "/" (empty before one is set).
  const std::string& ProjectFolder() const { return projectFolder_; }
  // ProjectFolder + "Project.ini" (empty when there is no presentation).
  const std::string& ProjectFile() const { return projectFile_; }

  // ---- the channels ----
  // The channels as found (loadChannels). A current index out of range
  // becomes 0; folders without a name (or names without a folder) are
  // dropped. The shown folder stays until showCurrent.
  void setChannels(Channels channels);
  // No channels (the shown folder stays).
  void clearChannels();
  // Full paths of the channel folders, each ending in "/", in menu order.
  const std::vector<std::string>& SubscriberFolders() const { return folders_; }
  // The channels' names (their folder names), same order.
  const std::vector<std::string>& SubscriberNames() const { return names_; }
  int count() const { return static_cast<int>(folders_.size()); }
  bool empty() const { return folders_.empty(); }
  bool has(int index) const { return index >= 0 && index < count(); }

  // The current channel's index (0 when there are none).
  int CurrentSubscriber() const { return current_; }
  // The current channel's name and folder; empty when there are no channels.
  const std::string& currentName() const;
  const std::string& currentFolder() const;

  // Makes channel `index` current. False, and nothing changes, when there is
  // no such channel.
  bool choose(int index);

  // ---- the channel the bar shows ----
  // The current channel becomes the one the bar shows (nothing changes when
  // there are no channels).
  void showCurrent();
  // The folder of the channel the bar shows, ending in "/"; empty before the
  // first showCurrent.
  const std::string& SubscriberFolder() const { return shownFolder_; }
  // The presentation folder the shown channel belongs to (channels may come
  // from several presentations), ending in "/"; empty when none is shown.
  std::string shownPresentation() const;

  // A name read from the shown channel's files (a link, a picture, a ticker
  // text), looked up in its folder: the existing file it names, or nullopt
  // when there is none, when it names a folder, or when the name leads out of
  // the channel's presentation folder (an absolute name, ".." parts or a
  // symbolic link). Names of a sibling channel ("..\Other Channel\menu.pdf")
  // stay valid.
  std::optional<std::string> channelFile(std::string_view storedName) const;

  // ---- where the player runs from ----
  bool RunsFromCD() const { return runsFromCD_; }
  void setRunsFromCD(bool cd) { runsFromCD_ = cd; }

 private:
  std::string projectFolder_;
  std::string projectFile_;
  std::vector<std::string> folders_;
  std::vector<std::string> names_;
  int current_ = 0;
  std::string shownFolder_;
  bool runsFromCD_ = false;
};

}  // namespace tavo::player
