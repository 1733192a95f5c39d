// SPDX-License-Identifier: Apache-2.0
#pragma once
// The check of a presentation before it is tested or published: every
// channel's links, pictures, sounds, sets, playlist items and synchronized
// files that name something missing or something outside the presentation
// folder, sponsor pictures of a size the bar has no room for, and channels
// without a ticker text. Each finding says on which step it is mended.
//
// Names are looked up as the player looks them up (without regard to case,
// "\" as separator, inside the presentation folder only; set files inside
// their set folder), and every file is read once.

#include <string>
#include <vector>

namespace tavo::creator {

enum class CheckedKind { Link, Picture, Sound, Set, PlaylistItem, SyncFile, TickerText };
enum class CheckProblem {
  Missing,       // names a file, set or channel that is not there
  LeavesFolder,  // names something outside the presentation folder (or a set file outside its set)
  WrongSize,     // a sponsor picture of another size than the bar shows
  NoTickerText,  // the channel has no ticker text with a line in it
};

struct CheckFinding {
  int provider = -1;      // position of the channel in the list checked
  std::string channel;    // its name
  int step = 0;           // the wizard step where it is mended
  CheckedKind kind = CheckedKind::Link;
  std::string where;      // "Button 3", "Ticker.txt line 2", "Slideshow Beach picture 4", ...
  std::string name;       // the name as stored
  CheckProblem problem = CheckProblem::Missing;
  std::string detail;     // for a wrong size: "50 x 50, should be 40 x 40"

  bool operator==(const CheckFinding&) const = default;
};

// Checks the channels `providers` (folder names) of the presentation in
// `presentationFolder`, in list order.
std::vector<CheckFinding> checkPresentation(const std::string& presentationFolder,
                                            const std::vector<std::string>& providers);

// "Link", "Picture", "Sound", "Set", "Playlist item", "Synchronized file", "Ticker text".
std::string kindText(CheckedKind kind);
// What is wrong, for the grid: "missing", "leaves the presentation folder", ...
std::string problemText(const CheckFinding& finding);
// "Step 8" and so on.
std::string stepText(int step);

// The question asked before publishing a presentation with findings: the first
// few of them and how to see all.
std::string publishQuestion(const std::vector<CheckFinding>& findings);

}  // namespace tavo::creator
