// SPDX-License-Identifier: Apache-2.0
#include "sfx/package/PlayerFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/QxMisc.h"
#include "sfx/package/ArchiveWriter.h"
#include "sfx/package/ExeWriter.h"

namespace fs = std::filesystem;

namespace tavo::sfx {

namespace {

bool isPlainFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link, even one to a regular file, is not plain and
  // is left out.
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// At least one character has to come before the suffix: a file named ".so" alone is no plug-in.
bool isPlugin(const std::string& name) { return name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0; }

bool travelsBeside(const std::string& name) {
  return isPlugin(name) || name == "TavoPlayer.ini" || name == "TavoPlayer.ico" || name == "TavoPlayer.png" ||
         name == "qt.conf" || name == "THIRD-PARTY-NOTICES.txt";
}

// Every regular file below folder/sub, named "sub/...".
void addFilesBelow(const fs::path& folder, const std::string& sub, std::vector<PlayerFile>& out) {
  const fs::path top = folder / sub;
  std::error_code ec;
  // A missing sub, or one that is a link to a directory, adds nothing.
  if (!fs::is_directory(fs::symlink_status(top, ec))) return;
  // An error during the walk ends it quietly and keeps what was found; each name is sub, "/", then
  // the path relative to top, e.g. "lib/platforms/libx.so".
  fs::recursive_directory_iterator it(top, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!isPlainFile(it->path())) continue;
    const std::string name = sub + "/" + it->path().lexically_relative(top).generic_string();
    out.push_back({it->path().string(), name, isBrowserPart(name)});
  }
}

}  // namespace

bool isBrowserPart(const std::string& name) { return name == "TavoBrowser.so" || name.rfind("browser/", 0) == 0; }

bool isExtractorRuntime(const std::string& name) {
  // Any name containing "/.." is refused even below lib/ or plugins/.
  return (name.rfind("lib/", 0) == 0 || name.rfind("plugins/", 0) == 0) && name.find("/..") == std::string::npos;
}

std::vector<PlayerFile> playerFilesBeside(const std::string& programFile, const std::string& programName,
                                          bool withBrowser) {
  const fs::path folder = fs::path(programFile).parent_path();
  const std::string programOwnName = fs::path(programFile).filename().string();
  // The program is listed first under its given name even when its file does not exist.
  std::vector<PlayerFile> files{{programFile, programName, false}};

  std::vector<PlayerFile> beside;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The program's own file is skipped here, so it does not appear twice.
    if (name == programOwnName || !isPlainFile(it->path()) || !travelsBeside(name)) continue;
    beside.push_back({it->path().string(), name, isBrowserPart(name)});
  }
  for (const char* sub : {"help", "lib", "plugins", "browser"}) addFilesBelow(folder, sub, beside);
  // Browser parts are removed only after collection, which drops TavoBrowser.so beside the program
  // as well as the whole browser/ tree.
  if (!withBrowser) std::erase_if(beside, [](const PlayerFile& f) { return f.browser; });
  std::sort(beside.begin(), beside.end(), [](const PlayerFile& a, const PlayerFile& b) { return a.name < b.name; });
  // Only the companions are sorted; the program stays in front.
  files.insert(files.end(), beside.begin(), beside.end());
  return files;
}

std::vector<PlayerFile> playerFilesIn(const std::string& creatorFolder, bool withBrowser) {
  return playerFilesBeside(playerFileIn(creatorFolder), kPlayerEntryName, withBrowser);
}

PlayerFilesSize playerFilesSize(const std::vector<PlayerFile>& files) {
  PlayerFilesSize size;
  for (const PlayerFile& f : files) {
    std::error_code ec;
    // A file that cannot be sized, such as a listed program that is missing, adds nothing instead
    // of failing the sum.
    const std::uintmax_t bytes = fs::file_size(f.source, ec);
    if (ec) continue;
    size.total += bytes;
    if (f.browser) size.browser += bytes;
  }
  return size;
}

}  // namespace tavo::sfx
