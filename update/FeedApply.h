// SPDX-License-Identifier: Apache-2.0
#pragma once
// Applying an update to an installed presentation folder so that a crash or a
// kill at any moment leaves the old presentation or the new one, never a mix.
//
// Beside the presentation folder <parent>/<name> the update uses
//   <parent>/.<name>.update-files/   downloaded contents, named by their hash
//                                    (kept between attempts, so a broken
//                                    download resumes)
//   <parent>/.<name>.update-new/     the new presentation, built whole: the
//                                    unchanged files hard-linked from the old
//                                    folder (no copy, no extra disk space), the
//                                    new ones from the downloads; its manifest
//                                    is written last and marks it complete
// When every file of the new folder is verified, the two folders are exchanged
// in one step (renameat2 RENAME_EXCHANGE) and the old one is removed. On a file
// system without that call the old folder is first renamed aside
// (".<name>.update-old") and `recoverInterrupted` finishes or undoes a swap that
// was cut short.

#include <string>

#include "update/FeedFormat.h"

namespace tavo::update {

struct UpdateFolders {
  std::string presentation;  // no trailing separator
  std::string downloads;
  std::string staging;
  std::string old;
};
UpdateFolders updateFoldersFor(const std::string& presentationFolder);

// The manifest installed with the presentation (Feed.manifest), verified with
// `key`; nothing when there is none or it does not verify.
std::optional<Manifest> installedManifest(const std::string& presentationFolder, const PublicKey& key);

// Puts a half-done swap right and removes left-over staging folders. Safe to
// call at any time when no update is running.
void recoverInterrupted(const std::string& presentationFolder);

// `recoverInterrupted` for every presentation folder of `parent` that has a
// staging or set-aside folder beside it (also when the presentation folder
// itself is missing, as a kill between the two renames leaves it). Reads the
// folder's names only; nothing is touched where no update was cut short.
void recoverInterruptedIn(const std::string& parent);

struct ApplyResult {
  bool ok = false;
  std::string error;
};

// Builds the staging folder for `next` (whose signed text is `manifestText`)
// from the old folder, where `installed` lists its files, and the downloads,
// verifies every new file's size and SHA-256, and swaps. On any failure the
// presentation folder is untouched and the error says why.
ApplyResult applyUpdate(const std::string& presentationFolder, const Manifest* installed, const Manifest& next,
                        const std::string& manifestText);

// Where a downloaded content is kept.
std::string downloadPath(const UpdateFolders& folders, const Sha256& hash);

}  // namespace tavo::update
