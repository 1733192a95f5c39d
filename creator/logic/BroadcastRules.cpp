// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/BroadcastRules.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"

namespace tavo::creator {

// For example 5 stored reasons give 12 rows and 15 give 15.
int reasonRowsNeeded(std::size_t storedReasons) {
  return static_cast<int>(std::max<std::size_t>(kReasonRows, storedReasons));
}

// Numbers come from the row index, so an empty row leaves a gap: rows "a", "", "c" give "1. a" and
// "3. c".
std::vector<std::string> reasonPreviewLines(const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].empty()) lines.push_back(std::to_string(i + 1) + ". " + rows[i]);
  return lines;
}

std::string diskSpaceText(std::uint64_t bytes) {
  // Divides by 1048576 (2^20) bytes per megabyte; 5000 bytes is 0.0048 and prints "0.00 MB", which
  // the next line turns into "0.01 MB", as it does for zero bytes.
  char text[48];
  std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / 1048576.0);
  if (std::string(text) == "0.00 MB") return "0.01 MB";
  return text;
}

std::string folderDiskSpaceText(const std::string& folder) {
  // An empty path returns before folderSize is called.
  if (folder.empty()) return "0 KB";
  return diskSpaceText(folderSize(folder));
}

// The folder is joined without a separator, so `programFolder` must already end in one.
std::string testPlayerPath(const std::string& programFolder) { return programFolder + "FileSet/TavoPlayer"; }

std::string testPlayerArgument(const std::string& presentationFolder) { return "Path=" + presentationFolder; }

std::string playerStartProblem(const std::string& program) {
  // The folder check comes first, so a folder gets its own reason rather than "no such file".
  if (isFolder(program)) return "it is a folder, not a program";
  if (!isFile(program)) return "there is no such file";
  // access with X_OK asks whether the running process may execute the file.
  if (::access(program.c_str(), X_OK) != 0) return "it cannot be run (is it executable?)";
  return {};
}

// `reason` is one of playerStartProblem's texts, which carry no final period.
std::string playerNotStartedMessage(const std::string& program, const std::string& reason) {
  return "TavoCreator could not start " + program + ": " + reason + ".";
}

}  // namespace tavo::creator
