// SPDX-License-Identifier: Apache-2.0
#pragma once
// The copies of the CD and network routes, shared by the publisher window and
// the copy benchmark: the presentation folder into the target folder with the
// progress window, and the player's files beside it.

#include <QString>
#include <string>

#include "platform/TFileOperation.h"

namespace tavo::creator {

// Copies the presentation folder into `target` (an existing folder) with the
// progress window titled "Copying presentation to <target>". Files of an
// earlier copy are replaced without asking: the route asked once before.
// The copy's Project.ini carries no "Project Folder" (publishedProjectText).
// False when the copy failed or the user cancelled it.
bool copyPresentationInto(platform::FileOperationUi& ui, const std::string& presentationFolder,
                          const std::string& target);

// Copies the player and the files it needs (playerFilesIn, with or without
// the built-in browser) from the work area into `target`, replacing what is
// there. Empty on success, else what to tell the user.
std::string copyPlayerFilesInto(const std::string& creatorFolder, const std::string& target, bool withBrowser = true);

}  // namespace tavo::creator
