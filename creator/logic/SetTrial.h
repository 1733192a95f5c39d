// SPDX-License-Identifier: Apache-2.0
#pragma once
// A set tried out in the player: a presentation of its own with one content
// provider whose playlist holds the set as its only item, started with its
// playlist running, so that the player opens straight into the set as a
// viewer would see it.
//
// Each running creator keeps its trial presentations in a folder of its own
// under the user's cache folder, "Set Trials/run-" + process id; the creator
// removes it when it ends, and folders of creators that are no longer running
// (a crash) are removed at the next start.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "creator/logic/SetLibrary.h"

namespace tavo::creator {

// cacheFolder + "Set Trials/" (with a trailing separator).
std::string trialsFolder(const std::string& cacheFolder);
// trialsFolder + "run-" + processId + "/".
std::string trialRunFolder(const std::string& cacheFolder, long long processId);
// Removes the run folders ("run-" + a number) that no running creator uses
// (`inUse` says, given the run folder); other entries are left alone.
void removeStaleTrialRuns(const std::string& cacheFolder, const std::function<bool(const std::string&)>& inUse);
// Removes one run folder and everything in it.
void removeTrialRun(const std::string& runFolder);

// The library sets a set leads to through its links ("Slideshow " and
// "Thumbnail " + name in hotlinks and thumbnail links), itself first, each
// once, following links of the sets reached; names that are not plain folder
// names or not in the library are left out.
std::vector<std::pair<SetKind, std::string>> setsReachedFrom(const std::string& programFolder, SetKind kind,
                                                             const std::string& name);

struct TrialPresentation {
  std::string presentationFolder;  // with a trailing separator; empty on failure
  std::string error;               // why it could not be written
};
// Writes a new trial presentation for the library set `name` into `runFolder`
// (a fresh numbered sub-folder each time, so a player still showing an
// earlier one keeps its files):
//   Project.ini      [Project Info] "Presentation Name" = the set's name,
//                    [Subscribers] the one content provider, "StartWith" it,
//                    [Presentation Options] "RunPlayList" = 1
//   <set name>/      the content provider: "!Tavo.ini", "Playlist.ini" whose
//                    [Playlist] holds "Slideshow " or "Thumbnail " + name as its
//                    only item (no play time: it stays open), and a copy of the
//                    set folder and of every set it leads to.
TrialPresentation writeTrialPresentation(const std::string& runFolder, const std::string& programFolder,
                                         SetKind kind, const std::string& name);

}  // namespace tavo::creator
