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
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

bool isPlugin(const std::string& name) { return name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0; }

}  // namespace

std::vector<PlayerFile> playerFilesIn(const std::string& creatorFolder) {
  const std::string fileSet = withTrailingSeparator(creatorFolder) + "FileSet/";
  std::vector<PlayerFile> files{{playerFileIn(creatorFolder), kPlayerEntryName}};

  std::vector<PlayerFile> beside;
  std::error_code ec;
  for (fs::directory_iterator it(fileSet, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isPlainFile(it->path())) continue;
    if (isPlugin(name) || name == "TavoPlayer.ini" || name == "TavoPlayer.ico" || name == "TavoPlayer.png")
      beside.push_back({it->path().string(), name});
  }
  const fs::path help = fs::path(fileSet) / "help";
  if (fs::is_directory(fs::symlink_status(help, ec))) {
    fs::recursive_directory_iterator it(help, fs::directory_options::none, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      if (!isPlainFile(it->path())) continue;
      beside.push_back({it->path().string(), "help/" + it->path().lexically_relative(help).generic_string()});
    }
  }
  std::sort(beside.begin(), beside.end(), [](const PlayerFile& a, const PlayerFile& b) { return a.name < b.name; });
  files.insert(files.end(), beside.begin(), beside.end());
  return files;
}

}  // namespace tavo::sfx
