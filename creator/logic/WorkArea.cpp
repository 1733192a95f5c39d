// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/WorkArea.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/QxMisc.h"

namespace fs = std::filesystem;

namespace tavo::creator {

std::string resolveWorkArea(const WorkAreaInputs& in) {
  // The environment's folder is used as given, with no test that it exists or is writable.
  if (!in.creatorHome.empty()) return withTrailingSeparator(in.creatorHome);
  const std::string program = withTrailingSeparator(in.programFolder);
  std::error_code ec;
  // The error_code overload turns an unreadable path into "not a directory" instead of throwing.
  // The write test is on the program folder itself, not on "Projects".
  if (!program.empty() && fs::is_directory(program + "Projects", ec) && ::access(program.c_str(), W_OK) == 0)
    return program;
  std::string data = in.xdgDataHome;
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules accept only absolute
  // paths. For example, HOME "/home/a" gives "/home/a/.local/share/TavoCreator/".
  if (data.empty() || data.front() != '/') data = withTrailingSeparator(in.home) + ".local/share";
  return withTrailingSeparator(data) + "TavoCreator/";
}

ShippedData shippedData(const std::string& programFolder, const std::string& installedHelp,
                        const std::string& installedFileSet) {
  const std::string program = withTrailingSeparator(programFolder);
  std::error_code ec;
  if (fs::is_directory(program + "share", ec)) return {program + "share/Help/", program + "share/FileSet/"};
  auto installed = [&](const std::string& relative) {
    // lexically_normal folds the "..": "/usr/bin/" plus "../share/tavo/Help" becomes
    // "/usr/share/tavo/Help", which then gets its trailing "/".
    const fs::path path = fs::path(program + relative).lexically_normal();
    return withTrailingSeparator(path.string());
  };
  return {installed(installedHelp), installed(installedFileSet)};
}

std::vector<std::string> createWorkAreaFolders(const std::string& workArea) {
  std::vector<std::string> created;
  std::error_code rootEc;
  // The root's error is ignored. If the root cannot be made, each folder below it fails quietly in
  // the loop. workArea must end with "/", since the names are appended directly.
  fs::create_directories(workArea, rootEc);
  for (std::string_view name : kWorkAreaFolders) {
    const std::string folder = workArea + std::string(name);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) continue;
    // create_directory is not recursive, so "Custom/..." succeeds only because "Custom" comes
    // earlier in kWorkAreaFolders. Folders that already exist are not counted.
    if (fs::create_directory(folder, ec)) created.push_back(folder);
  }
  return created;
}

int provisionFiles(const std::string& source, const std::string& target) {
  std::error_code ec;
  // A missing source copies nothing and returns 0.
  if (!fs::is_directory(source, ec)) return 0;
  int copied = 0;
  const fs::path from(source);
  // Runs at every start, over the whole player: a name made by text alone and
  // one look at each side, as the walk already knows the source's times.
  fs::recursive_directory_iterator it(from, fs::directory_options::skip_permission_denied, ec);
  // An iteration error ends the walk, and the files copied so far are still counted.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code statEc;
    if (!it->is_regular_file(statEc)) continue;
    const fs::path to = fs::path(target) / it->path().lexically_relative(from);
    const fs::file_time_type shipped = it->last_write_time(statEc);
    if (statEc) continue;
    const fs::directory_entry there(to, statEc);
    // A target that is as new as the source or newer is skipped. Any error while reading the
    // target falls through to copying.
    if (there.is_regular_file(statEc) && there.last_write_time(statEc) >= shipped && !statEc) continue;
    fs::create_directories(to.parent_path(), statEc);
    // Written beside the target and renamed over it, so a failed copy leaves the old one.
    const fs::path part = to.string() + ".part";
    // overwrite_existing replaces a ".part" file left by an earlier run. If the rename fails, the
    // part file is removed and the file is not counted.
    if (fs::copy_file(it->path(), part, fs::copy_options::overwrite_existing, statEc)) {
      fs::rename(part, to, statEc);
      if (!statEc) ++copied;
      else fs::remove(part, statEc);
    }
  }
  return copied;
}

}  // namespace tavo::creator
