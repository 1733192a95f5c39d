// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/SetLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/FileText.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"

namespace tavo::creator {

namespace fs = std::filesystem;

namespace {

std::string toUtf8(const std::string& bytes) { return fileTextToUtf8(bytes); }
std::string toFile(const std::string& utf8) { return utf8ToFileText(utf8).bytes; }

// Both helpers convert all five fields in the same order (file, caption, syncText, hotlink, link).
// A set loaded and saved by the editor therefore keeps each text in its own field.
SetImage rowToUtf8(const SetImage& row) {
  return {toUtf8(row.file), toUtf8(row.caption), toUtf8(row.syncText), toUtf8(row.hotlink), toUtf8(row.link)};
}
SetImage rowToFile(const SetImage& row) {
  return {toFile(row.file), toFile(row.caption), toFile(row.syncText), toFile(row.hotlink), toFile(row.link)};
}

// Splits at the last "/" or "\", so "C:\pics/a.jpg" gives "a.jpg". A path with no separator is
// returned whole, and a trailing separator gives an empty name.
std::string baseName(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Relative path in lower case -> file path, for every regular file below `root`.
std::map<std::string, fs::path> filesBelow(const fs::path& root) {
  // Keys are the relative path with "/" separators, case-folded, so "Pics/A.JPG" and "pics/a.jpg"
  // share one key. emplace keeps the first one found. Symbolic links are skipped, and the first
  // error ends the walk, leaving the files found so far.
  std::map<std::string, fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    files.emplace(foldCaseUtf8(fs::relative(it->path(), root, ec).generic_string()), it->path());
  }
  return files;
}

}  // namespace

std::string libraryFolder(const std::string& programFolder, SetKind kind) {
  // programFolder must already end with a separator, since nothing is inserted before "Custom".
  return programFolder + (kind == SetKind::Slideshow ? "Custom/Slideshow/" : "Custom/Thumbnail/");
}

std::vector<std::string> setsIn(const std::string& library) { return listVisibleSubfoldersSorted(library); }

EditorSet loadEditorSet(const std::string& setFolder, SetKind kind) {
  EditorSet set;
  // A slideshow set has no title caption, so titleCaption stays empty for it.
  if (kind == SetKind::Slideshow) {
    const SlideshowSet s = readSlideshowSet(setFolder, ReadMode::Editor);
    set.cycleInterval = toUtf8(s.cycleInterval);
    set.audioFile = toUtf8(s.audioFile);
    for (const SetImage& image : s.images) set.rows.push_back(rowToUtf8(image));
  } else {
    const ThumbnailSet s = readThumbnailSet(setFolder, ReadMode::Editor);
    set.cycleInterval = toUtf8(s.cycleInterval);
    set.audioFile = toUtf8(s.audioFile);
    set.titleCaption = toUtf8(s.titleCaption);
    for (const SetImage& image : s.images) set.rows.push_back(rowToUtf8(image));
  }
  return set;
}

bool saveEditorSet(const std::string& setFolder, SetKind kind, const EditorSet& set) {
  std::vector<SetImage> rows;
  rows.reserve(set.rows.size());
  for (const SetImage& row : set.rows) rows.push_back(rowToFile(row));
  // The slideshow writer takes no title caption, so set.titleCaption is not written for
  // slideshows. The thumbnail writer takes the caption before the interval.
  if (kind == SetKind::Slideshow)
    return writeSlideshowSet(setFolder, rows, toFile(set.cycleInterval), toFile(set.audioFile));
  return writeThumbnailSet(setFolder, rows, toFile(set.titleCaption), toFile(set.cycleInterval),
                           toFile(set.audioFile));
}

CopyOutcome copyIntoSet(const CopyAttempt& attempt, const std::function<bool()>& askOverwrite,
                        const std::function<bool(const std::string&, const std::string&, bool,
                                                 const std::function<bool()>&)>& copy) {
  // With no source or no set folder, `copy` is never called.
  if (attempt.source.empty() || attempt.folder.empty()) return CopyOutcome::Failed;
  bool declined = false;
  // `copy` may call `ask` any number of times, including none. `declined` holds the author's last
  // answer, and stays false when no question was asked.
  const auto ask = [&] {
    const bool yes = askOverwrite();
    declined = !yes;
    return yes;
  };
  const bool copied = copy(attempt.source, attempt.folder, attempt.overwritePrompt, ask);
  if (copied) return CopyOutcome::Copied;
  const std::string target = withTrailingSeparator(attempt.folder) + baseName(attempt.source);
  // Example: source "C:\in\a.jpg" and folder "D:\set" give target "D:\set\a.jpg". Only an answer
  // of No with that file present counts as keeping it. A failure without the question, or after
  // Yes, is Failed.
  if (declined && isFile(target)) return CopyOutcome::KeptExisting;
  return CopyOutcome::Failed;
}

std::string cellTextAfter(CopyOutcome outcome, const std::string& source) {
  // Copied and KeptExisting both leave a file of that name in the set folder, so both give the
  // cell the base name.
  return outcome == CopyOutcome::Failed ? std::string() : baseName(source);
}

std::string copyFailedMessage(const std::string& source) {
  return "Could not copy " + source + " into the set folder.";
}

std::string linkText(LinkKind kind, const std::string& name) {
  switch (kind) {
    case LinkKind::Provider: return "Subscriber " + name;
    case LinkKind::Slideshow: return "Slideshow " + name;
    case LinkKind::Thumbnail: return "Thumbnail " + name;
    case LinkKind::Setup: return "TavoSetup";
    // File leaves the switch and returns empty, as does any value not listed.
    case LinkKind::File: break;
  }
  return {};
}

bool setFoldersDiffer(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Two missing folders count as the same (false), while one missing and one present differ.
  const bool hasA = fs::is_directory(fs::path(a), ec);
  const bool hasB = fs::is_directory(fs::path(b), ec);
  if (hasA != hasB) return true;
  if (!hasA) return false;
  const auto filesA = filesBelow(a);
  const auto filesB = filesBelow(b);
  // File counts are compared first, and sizes before whole contents, so most differences are found
  // without reading the files.
  if (filesA.size() != filesB.size()) return true;
  for (const auto& [name, pathA] : filesA) {
    const auto found = filesB.find(name);
    if (found == filesB.end()) return true;
    if (fs::file_size(pathA, ec) != fs::file_size(found->second, ec)) return true;
    if (readFileBytes(pathA.string()) != readFileBytes(found->second.string())) return true;
  }
  return false;
}

}  // namespace tavo::creator
