// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/PageRules.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/QxMisc.h"
#include "creator/logic/PlaylistEditing.h"

namespace fs = std::filesystem;

namespace tavo::creator {

// Blanks and underscores are dropped first. "1_:30" becomes "1:30", is padded to "01:30" and then
// checked. "__:__" reduces to ":" and counts as blank. "1:" stays two characters and is refused.
bool isStorableMaskedTime(std::string_view text) {
  std::string t;  // without the mask's blanks
  for (char c : text)
    if (c != ' ' && c != '_') t += c;
  if (t.empty() || t == ":") return true;
  if (t.size() == 4) t = "0" + t;  // a one-digit minute
  return t.size() == 5 && isDialogPlayTime(t);
}


// Row 7 gives "    7" (five characters); row 12 gives "  12" (four).
std::string rowNumberText(int row) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, row <= 9 ? "  %3d" : " %3d", row);
  return buffer;
}

// The match is case-sensitive and takes the first ".htm". "x/page.html" gives "x/page_files";
// "x/PAGE.HTM" gives nothing.
std::string companionFolderOf(std::string_view source) {
  const std::size_t at = source.find(".htm");
  if (at == std::string_view::npos) return {};
  return std::string(source.substr(0, at)) + "_files";
}

// The dot must come after the last separator, so "a.htm/readme" is not a web page.
bool isWebPage(std::string_view source) {
  const std::string lower = toLowerAnsi(source);
  const std::size_t dot = lower.rfind('.');
  const std::size_t slash = lower.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  const std::string ext = lower.substr(dot);
  return ext == ".htm" || ext == ".html";
}

// The companion is copied only when it exists as a directory, into folder/<companion's own name>.
// The callback does the copy and its result is returned.
bool copyHtmlFolder(const std::string& source, const std::string& folder,
                    const std::function<bool(const std::string&, const std::string&)>& copyFolder) {
  const std::string companion = companionFolderOf(source);
  std::error_code ec;
  if (companion.empty() || !fs::is_directory(companion, ec)) return false;
  return copyFolder(companion, withTrailingSeparator(folder) + lastPathName(companion));
}

bool importFile(const std::string& source, const std::string& folder, bool overwritePrompt,
                const std::function<bool()>& askOverwrite,
                const std::function<bool(const std::string&, const std::string&)>& copyFolder) {
  // Only both paths empty is refused here; one empty path goes on to the filesystem calls.
  if (source.empty() && folder.empty()) return false;
  const std::string target = withTrailingSeparator(folder) + lastPathName(source);
  std::error_code ec;
  bool copied = false;
  // A source that is already the target counts as copied without touching it.
  if (fs::equivalent(source, target, ec)) {
    copied = true;  // already in place: copying onto itself would destroy it
  } else if (overwritePrompt && fs::exists(target, ec)) {
    // Without a callback, or on a "no", the function returns before the companion folder is
    // considered.
    if (askOverwrite && askOverwrite())
      copied = fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    else
      return false;
  } else {
    copied = fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  }
  // The companion folder follows even when the file copy failed, and its own result does not
  // change the return value.
  if (isWebPage(source)) copyHtmlFolder(source, folder, copyFolder);
  // ec holds the error from the last filesystem call made above, so success needs both the copy
  // result and no error left in ec.
  return copied && !ec;
}

// The library paths are built by plain concatenation, so programFolder must end in a separator.
// The match is a substring test anywhere in the file's folder.
std::string rememberedFolder(const std::string& file, const std::string& programFolder,
                             const std::string& initialDir) {
  // Compared in lower case; kept as written, since Linux folder names are case-sensitive.
  const std::string folder = withoutTrailingSeparator(folderOf(file));
  const std::string lower = toLowerAnsi(folder);
  const std::string slideshows = toLowerAnsi(programFolder + "Custom/Slideshow");
  const std::string thumbnails = toLowerAnsi(programFolder + "Custom/Thumbnail");
  if (lower.find(slideshows) != std::string::npos || lower.find(thumbnails) != std::string::npos) return initialDir;
  return folder;
}

std::vector<std::string> jpegFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A listing error ends the loop quietly, returning the names gathered so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // The name must be longer than ".jpg" itself; ".jpeg" files are not listed.
    if (name.size() > 4 && toLowerAnsi(name.substr(name.size() - 4)) == ".jpg") names.push_back(name);
  }
  sortNamesAsListed(names);
  return names;
}

// With 4 columns, 1 fixed column and 5 rows: (3,2) moves to (1,3). (3,4) gives (1,4) with addRow
// set, so the caller appends a row and then moves.
CellMove nextCell(int column, int row, int columnCount, int rowCount, int fixedColumns) {
  if (column < columnCount - 1) return {column + 1, row, false};
  if (row < rowCount - 1) return {fixedColumns, row + 1, false};
  return {fixedColumns, row, true};
}

// Both folders are joined directly to their suffixes, so each must end in a separator.
LinkTargetDialog linkTargetDialog(LinkKind kind, const std::string& presentationFolder,
                                  const std::string& programFolder) {
  switch (kind) {
    case LinkKind::Provider: return {"Select Content Provider", presentationFolder + "*.*", "Select a Content Provider"};
    case LinkKind::Slideshow: return {"Select Slideshow", programFolder + "Custom/Slideshow/*.*", "Select a Slideshow"};
    case LinkKind::Thumbnail: return {"Select Thumbnails", programFolder + "Custom/Thumbnail/*.*", "Select Thumbnails"};
    case LinkKind::File:
    case LinkKind::Setup: break;
  }
  return {};
}

// Captions match exactly, with letter case and trailing comma counted; "provider," is a file
// label.
LinkKind linkKindOf(std::string_view caption) {
  if (caption == "Provider,") return LinkKind::Provider;
  if (caption == "Slideshows,") return LinkKind::Slideshow;
  if (caption == "Thumbnails") return LinkKind::Thumbnail;
  if (caption == "TavoSetup.exe") return LinkKind::Setup;
  return LinkKind::File;
}

// For example, "Provider," gives "Provider".
std::string extensionOf(std::string_view caption) { return trimChar(caption, ','); }

// With tag 2 and caption "BMP,", the filter is "BMP files (*.bmp)|*.BMP|All files (*.*)|*.*". The
// description is lower-cased while the pattern keeps the caption's case.
DialogChoice extensionDialog(std::string_view caption, int tag, const std::string& programFolder,
                             const std::string& initialDir) {
  const std::string ext = extensionOf(caption);
  DialogChoice d;
  if (tag <= 0) {
    d.filter = "All files (*.*)|*.*";
    if (ext == "Slideshows") d.initialFolder = programFolder + "Custom/Slideshow";
    else if (ext == "Thumbnails") d.initialFolder = programFolder + "Custom/Thumbnail";
    else d.initialFolder = initialDir;
  } else {
    d.filter = ext + " files (*." + toLowerAnsi(ext) + ")|*." + ext + "|All files (*.*)|*.*";
    d.initialFolder = initialDir;
  }
  return d;
}

// The filter always starts with "All files", and groups are added in tag order 1..6. A group with
// no matching extension labels adds nothing.
DialogChoice fileTypeDialog(int clickedTag, const std::vector<TypeLabel>& groups,
                            const std::vector<TypeLabel>& extensions) {
  DialogChoice d;
  d.filter = "All files (*.*)|*.*";
  for (int g = 1; g <= 6; ++g) {
    const TypeLabel* group = nullptr;
    for (const TypeLabel& label : groups)
      if (label.tag == g) { group = &label; break; }
    if (!group) continue;
    std::string descriptions, patterns;
    for (const TypeLabel& label : extensions) {
      if (label.tag != g) continue;
      const std::string ext = extensionOf(label.caption);
      if (!descriptions.empty()) { descriptions += ", "; patterns += ";"; }
      descriptions += "*." + toLowerAnsi(ext);
      patterns += "*." + ext;
    }
    if (descriptions.empty()) continue;
    d.filter += "|" + dropLastChar(copyFrom(group->caption, 5)) + " (" + descriptions + ")|" + patterns;
  }
  // Entry 1 is "All files", which is why clickedTag 3 maps to 4; a tag outside 1..6 leaves the
  // index 0.
  d.filterIndex = (clickedTag >= 1 && clickedTag <= 6) ? clickedTag + 1 : 0;
  return d;
}

}  // namespace tavo::creator
