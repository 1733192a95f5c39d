// SPDX-License-Identifier: Apache-2.0
#pragma once
// What travels with the player into a published or installed copy (CD master,
// network folder, self-extracting file, web site upload, the setup wizard's
// installation). The player loads its plug-ins, its Qt libraries and plugins,
// and reads its configuration and help pages from its own folder (the
// self-contained player the build makes, see cmake/PlayerBundle.cmake), so a
// copy of the program alone would not start on a desktop without Qt. This list
// is the one place that says which files those are; every route copies
// exactly these.

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::sfx {

struct PlayerFile {
  std::string source;  // the file in the player's folder
  std::string name;    // its name beside the published presentation, "/" separated
  bool browser = false;  // part of the built-in browser (see isBrowserPart)
};

// True for the files of the built-in browser: "TavoBrowser.so" and everything
// below "browser/" (Qt WebEngine, its helper program and data). A copy without
// them opens pages in the desktop's browser.
bool isBrowserPart(const std::string& name);

// True for the files the self-extractor's windows run on before anything is
// asked: the Qt libraries and plugins below "lib/" and "plugins/". They are
// stored without the archive's password (they hold nothing of the author's)
// and unpacked first into a private folder, so that the extractor shows its
// windows on a desktop without Qt.
bool isExtractorRuntime(const std::string& name);

// The player's files in the folder of `programFile`, the program first, named
// `programName`; when it does not exist it is still listed, so that the caller
// can say which file is missing. Then, when present, in name order: every
// "*.so" beside it, "TavoPlayer.ini", "TavoPlayer.ico", "TavoPlayer.png" (the
// launcher's icon), "qt.conf", "THIRD-PARTY-NOTICES.txt", and every regular file
// below "help/", "lib/", "plugins/" and "browser/". Without `withBrowser` the
// browser's files stay behind. Links, the extractor "ZipSFX32.bin" and
// anything else stay behind too.
std::vector<PlayerFile> playerFilesBeside(const std::string& programFile, const std::string& programName,
                                          bool withBrowser = true);

// The same for a creator's work area: the player in its "FileSet"
// (playerFileIn), named "TavoPlayer.exe" (the name the self-extractor's
// command line and AutoRun.inf use).
std::vector<PlayerFile> playerFilesIn(const std::string& creatorFolder, bool withBrowser = true);

// The bytes a copy of the files takes, in all and of the browser's part.
struct PlayerFilesSize {
  std::uint64_t total = 0;
  std::uint64_t browser = 0;
};
PlayerFilesSize playerFilesSize(const std::vector<PlayerFile>& files);

}  // namespace tavo::sfx
