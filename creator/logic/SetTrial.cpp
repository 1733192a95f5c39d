// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/SetTrial.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "common/FileText.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"
#include "creator/logic/Presentations.h"
#include "format/Links.h"
#include "format/Playlist.h"
#include "format/ProjectFile.h"

namespace tavo::creator {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRunPrefix = "run-";

// u8path reads the string as UTF-8, so non-ASCII folder names reach the file system intact.
fs::path pathOf(const std::string& utf8) { return fs::u8path(utf8); }

// The process id of a run folder's name, or nothing for any other name.
std::optional<long long> runProcessId(const std::string& folderName) {
  // Examples: "run-123" gives 123. "run-" and "run-12a" give nothing, the latter because parsing
  // stops before "a". "run-0", "run--5" and numbers too large for long long give nothing too.
  if (!folderName.starts_with(kRunPrefix) || folderName.size() == kRunPrefix.size()) return std::nullopt;
  long long id = 0;
  const char* first = folderName.data() + kRunPrefix.size();
  const char* last = folderName.data() + folderName.size();
  const auto [end, ec] = std::from_chars(first, last, id);
  if (ec != std::errc() || end != last || id <= 0) return std::nullopt;
  return id;
}

std::string setLink(SetKind kind, const std::string& name) {
  return kind == SetKind::Slideshow ? slideshowLink(name) : thumbnailLink(name);
}

}  // namespace

std::string trialsFolder(const std::string& cacheFolder) {
  return withTrailingSeparator(cacheFolder) + "Set Trials/";
}

std::string trialRunFolder(const std::string& cacheFolder, long long processId) {
  return trialsFolder(cacheFolder) + std::string(kRunPrefix) + std::to_string(processId) + "/";
}

void removeStaleTrialRuns(const std::string& cacheFolder, const std::function<bool(const std::string&)>& inUse) {
  std::error_code ec;
  std::vector<fs::path> stale;
  // If the trials folder is missing, the iterator starts with an error and nothing is removed.
  // Folders are only collected here and removed after the walk, so the folder is not changed while
  // it is being iterated.
  for (fs::directory_iterator it(pathOf(trialsFolder(cacheFolder)), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_directory(ec)) continue;
    if (!runProcessId(it->path().filename().string())) continue;
    // inUse receives the run folder with a trailing separator, the same form trialRunFolder gives.
    if (!inUse(withTrailingSeparator(it->path().string()))) stale.push_back(it->path());
  }
  // Removal errors are ignored; a folder that cannot be removed is tried again at a later start.
  for (const fs::path& folder : stale) fs::remove_all(folder, ec);
}

void removeTrialRun(const std::string& runFolder) {
  std::error_code ec;
  fs::remove_all(pathOf(runFolder), ec);
}

std::vector<std::pair<SetKind, std::string>> setsReachedFrom(const std::string& programFolder, SetKind kind,
                                                             const std::string& name) {
  std::vector<std::pair<SetKind, std::string>> reached;
  // Keyed by kind and case-folded name. Slideshow "Beach" and "beach" are one set, while Slideshow
  // and Thumbnail "Beach" are two.
  std::set<std::pair<SetKind, std::string>> seen;
  const auto visit = [&](SetKind k, const std::string& n) {
    if (!isPlainFolderName(n) || !isFolder(libraryFolder(programFolder, k) + n)) return;
    if (!seen.insert({k, foldCaseUtf8(n)}).second) return;
    reached.emplace_back(k, n);
  };
  visit(kind, name);
  // `reached` doubles as a breadth-first queue, growing while it is walked. That is why an index
  // is used instead of iterators, which appending would invalidate.
  for (std::size_t i = 0; i < reached.size(); ++i) {
    // The pair is copied, not referenced, because visit below may reallocate `reached`.
    const auto [k, n] = reached[i];
    const EditorSet set = loadEditorSet(libraryFolder(programFolder, k) + n + "/", k);
    for (const SetImage& row : set.rows) {
      for (const std::string* link : {&row.hotlink, &row.link}) {
        const ClassifiedLink c = classifyLink(*link);
        if (c.kind == LinkClass::Slideshow) visit(SetKind::Slideshow, c.name);
        if (c.kind == LinkClass::Thumbnails) visit(SetKind::Thumbnail, c.name);
      }
    }
  }
  return reached;
}

TrialPresentation writeTrialPresentation(const std::string& runFolder, const std::string& programFolder,
                                         SetKind kind, const std::string& name) {
  TrialPresentation result;
  const std::string library = libraryFolder(programFolder, kind);
  if (!isPlainFolderName(name) || !isFolder(library + name)) {
    result.error = "The set " + name + " is not in the library.";
    return result;
  }
  std::error_code ec;
  std::string folder;
  // Takes the first numbered sub-folder that does not yet exist. For example, with 1/ and 2/
  // present, the trial goes into 3/.
  for (int n = 1; folder.empty(); ++n) {
    const std::string candidate = withTrailingSeparator(runFolder) + std::to_string(n) + "/";
    if (!fs::exists(pathOf(candidate), ec)) folder = candidate;
  }
  const std::string provider = folder + name + "/";
  // The numbered folder is new, so a false return or a set error code means the folders could not
  // be made.
  if (!fs::create_directories(pathOf(provider), ec) || ec) {
    result.error = "Could not create the folder " + provider + ": " + ec.message();
    return result;
  }
  // Only this trial's numbered folder is removed, so earlier trials in the run folder survive a
  // failure.
  const auto fail = [&](const std::string& what) {
    result.error = "Could not write " + what + ".";
    removeTrialRun(folder);
    return result;
  };

  // The set and what it leads to, the set itself copied last so that it wins
  // over a linked set of the other kind with the same name.
  const auto sets = setsReachedFrom(programFolder, kind, name);
  for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
    const fs::path from = pathOf(libraryFolder(programFolder, it->first) + it->second);
    const fs::path to = pathOf(provider + it->second);
    // Each set becomes a sub-folder of the content provider with its library name. Symbolic links
    // are not copied. overwrite_existing lets a later copy replace same-named files of an earlier
    // one.
    fs::copy(from, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::skip_symlinks,
             ec);
    if (ec) return fail("a copy of the set " + it->second + " (" + ec.message() + ")");
  }

  // Names in the files are single-byte text; the folders keep their names.
  const std::string fileName = utf8ToFileText(name).bytes;
  // The content provider's settings file is written empty.
  if (!writeFileAtomic(provider + project::kProviderFileName, "")) return fail(provider + project::kProviderFileName);
  // One item with an empty play time: the player opens the set and stays on it.
  if (!writePlaylist(provider, {{setLink(kind, fileName), ""}}, PlaylistWriter::PresentationOptions))
    return fail(provider + kPlaylistFileName);
  const std::string projectFile = project::projectFilePath(folder);
  // The writes stop at the first failure, and fail then removes the whole numbered folder.
  if (!project::writePresentationName(projectFile, fileName) || !project::writeSubscriberList(projectFile, {fileName}) ||
      !project::writeStartWith(projectFile, fileName) || !project::writeRunPlaylist(projectFile, true))
    return fail(projectFile);
  result.presentationFolder = folder;
  return result;
}

}  // namespace tavo::creator
