// SPDX-License-Identifier: Apache-2.0
#include "sfx/publish/PublishRoutes.h"

#include <filesystem>
#include <system_error>

#include "common/QxMisc.h"
#include "format/ProfileFile.h"
#include "sfx/package/ArchiveWriter.h"

namespace fs = std::filesystem;

namespace tavo::sfx {

// Only one separator is removed, and never from a one-character text, so "/" stays "/" and
// "D:\x\\" becomes "D:\x\".
std::string publishTarget(const std::string& typed) {
  std::string target = trimBlanks(typed);
  if (target.size() > 1 && (target.back() == '\\' || target.back() == '/')) target.pop_back();
  return target;
}

namespace {

// weakly_canonical resolves links along the part of the path that exists; if that fails, the path
// is only made absolute and normalised lexically.
fs::path resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) p = fs::absolute(path, ec).lexically_normal();
  // A trailing separator leaves an empty last part; drop it for comparing.
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return fs::path(s);
}

}  // namespace

// Compares whole path parts, so "/a/bc" is not inside "/a/b" as it would be by string prefix; a
// target equal to the folder counts as inside.
bool targetInsidePresentation(const std::string& target, const std::string& presentationFolder) {
  const fs::path t = resolved(target);
  const fs::path p = resolved(presentationFolder);
  auto ti = t.begin();
  for (auto pi = p.begin(); pi != p.end(); ++pi, ++ti)
    if (ti == t.end() || *ti != *pi) return false;
  return true;
}

std::string targetInsidePresentationMessage(const std::string& target) {
  return "The folder " + target +
         " is inside the presentation folder, so the presentation would be copied into itself. Please choose a "
         "folder outside the presentation.";
}

bool writeAutoRun(const std::string& target, std::string* error) {
  const std::string file = withTrailingSeparator(target) + "AutoRun.inf";
  // The existing file is loaded first so its other sections and keys are written back unchanged.
  ProfileFile inf = ProfileFile::load(file);
  inf.writeStrings("autorun", {{"OPEN", kPlayerEntryName}, {"ICON", kPlayerEntryName}});
  return inf.save(file, error);
}

std::string fileNamePart(const std::string& path) {
  // For example, "a/b\" gives an empty string, and a path with no separator is returned whole.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string exeFileInFolder(const std::string& folder, const std::string& presentationName) {
  return withTrailingSeparator(folder) + presentationName + ".run";
}

std::string cdCopiedMessage(const std::string& target) {
  // "\r" serves as the line break between the message's lines.
  return "Your presentation has been copied to " + target + "\r\r" + "When burning your CD master, make sure that (" +
         kPlayerEntryName + " and Autorun.inf)" + "\r" + "are in the root directory or your CD will not Autoplay.";
}

std::string networkCopiedMessage(const std::string& target) {
  return "Your presentation has been copied to " + target + ".";
}

}  // namespace tavo::sfx
