// SPDX-License-Identifier: Apache-2.0
#include "common/PickListEntries.h"

#include <filesystem>

#include "common/QxMisc.h"

namespace fs = std::filesystem;

namespace tavo {

std::vector<std::string> pickListEntries(const std::string& pathPattern, PickListOptions options) {
  std::string folder = folderOf(pathPattern);
  std::string pattern = pathPattern.substr(folder.size());
  if (folder.empty()) folder = "./";
  // "*.*" becomes "*", so names without a dot match too.
  if (pattern.empty() || pattern == "*.*") pattern = "*";
  std::vector<std::string> names;
  std::error_code ec;
  // An error opening or stepping through the folder ends the loop, keeping the names found so far.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!wildcardMatch(pattern, name)) continue;
    std::error_code e;
    // symlink_status describes the entry itself, so a link to a folder or file is skipped.
    const fs::file_status link = it->symlink_status(e);
    if (e) continue;
    if (options.dirsOnly) {
      if (fs::is_directory(link) && name.front() != '.') names.push_back(name);
    } else if (fs::is_regular_file(link)) {
      // Cut at the first dot: "a.b.txt" shows "a", and ".hidden" becomes empty and is dropped.
      std::string shown = options.showFileExt ? name : name.substr(0, name.find('.'));
      if (!shown.empty()) names.push_back(std::move(shown));
    }
  }
  sortNamesAsListed(names);
  return names;
}

}  // namespace tavo
