// SPDX-License-Identifier: Apache-2.0
#pragma once
// What of the creator's "FileSet" travels with the player into a published
// copy (CD master, network folder, self-extracting file). The player loads
// its plug-ins (the browser window and any other "*.so") and reads its
// configuration and help pages from its own folder, so a copy of the player
// alone would start without them. This list is the one place that says which
// files those are; every route copies exactly these.

#include <string>
#include <vector>

namespace tavo::sfx {

struct PlayerFile {
  std::string source;  // the file in FileSet
  std::string name;    // its name beside the published presentation, "/" separated
};

// The player first, always: FileSet/TavoPlayer.exe, else FileSet/TavoPlayer
// (the Linux program's plain name), named "TavoPlayer.exe" (the name the
// self-extractor's command line and AutoRun.inf use); when neither exists it
// is still listed under the first name, so that the caller can say which file
// is missing. Then, when present, in name order: every "*.so" beside it,
// "TavoPlayer.ini", "TavoPlayer.ico", "TavoPlayer.png" (the launcher's icon)
// and every regular file below "help/". Links, the extractor "ZipSFX32.bin"
// and anything else in FileSet stay behind.
std::vector<PlayerFile> playerFilesIn(const std::string& creatorFolder);

}  // namespace tavo::sfx
