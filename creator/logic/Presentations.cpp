// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/Presentations.h"

#include <filesystem>
#include <system_error>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"
#include "creator/logic/CreatorSettings.h"
#include "format/ProfileFile.h"

namespace fs = std::filesystem;

namespace tavo::creator {

namespace {

// Throws SettingsFileError when the project file cannot be read, so every writer below stops
// before changing anything.
ProfileFile loadProject(const Presentation& p) {
  ProfileFile file = ProfileFile::load(p.projectFile);
  if (file.unreadable()) throw SettingsFileError("Cannot read " + p.projectFile);
  return file;
}

// Any failure to save throws, with the save's own error text appended when it gave one.
void saveProject(const ProfileFile& file, const Presentation& p) {
  std::string error;
  if (!file.save(p.projectFile, &error))
    throw SettingsFileError("Cannot write " + p.projectFile + (error.empty() ? "" : ": " + error));
}

// Converts a UTF-8 name to the byte encoding used by the presentation files, for writing into
// Project.ini.
std::string fileText(const std::string& utf8) { return utf8ToFileText(utf8).bytes; }

// Numbers the entries from 1 in list order: with providers {"Beach", "City"}, the result is
// Subscriber1=Beach and Subscriber2=City.
std::vector<ProfileEntry> subscriberEntries(const Presentation& p) {
  std::vector<ProfileEntry> entries;
  for (std::size_t i = 0; i < p.contentProviders.size(); ++i)
    entries.push_back({"Subscriber" + std::to_string(i + 1), fileText(p.contentProviders[i])});
  return entries;
}

// Compares case-folded UTF-8, so "beach" matches "Beach"; this is the duplicate test used for
// provider and recent names.
bool containsIgnoreCase(const std::vector<std::string>& list, std::string_view name) {
  const std::string folded = foldCaseUtf8(name);
  for (const std::string& n : list)
    if (foldCaseUtf8(n) == folded) return true;
  return false;
}

// Gives the first position whose case-folded name equals `name`, or -1 when there is none.
int indexIgnoreCase(const std::vector<std::string>& list, std::string_view name) {
  const std::string folded = foldCaseUtf8(name);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (foldCaseUtf8(list[i]) == folded) return static_cast<int>(i);
  return -1;
}

// A real folder (not a link to one) directly inside the presentation, found
// without regard to case: its name as on disk, or empty.
std::string providerFolderOnDisk(const Presentation& p, const std::string& name) {
  if (!isPlainFolderName(name)) return {};
  const std::string path = resolveName(p.presentationFolder, name);
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is not a directory here and yields
  // empty; any error also yields empty.
  if (!fs::is_directory(fs::symlink_status(path, ec))) return {};
  return lastPathName(path);
}

}  // namespace

std::string Presentation::currentProviderName() const {
  // Covers both -1 (no current provider) and an index left stale after the list shrank.
  if (currentProvider < 0 || currentProvider >= static_cast<int>(contentProviders.size())) return {};
  return contentProviders[currentProvider];
}

void setCurrentPresentation(Presentation& p, const std::string& name) {
  p.presentationName = name;
  p.presentationFolder = p.projectsFolder() + name + "/";
  p.projectFile = p.presentationFolder + "Project.ini";
  // An empty name still resets the three paths, but nothing is created or written.
  if (name.empty()) return;
  std::error_code ec;
  // The error code is ignored; only reading or saving Project.ini reports a problem.
  fs::create_directories(p.presentationFolder, ec);
  ProfileFile file = loadProject(p);
  file.writeStrings("Project Info", {{"Presentation Name", fileText(name)},
                                     {"Project Folder", fileText(p.presentationFolder)}});
  saveProject(file, p);
}

std::string loadContentProviders(Presentation& p) {
  p.contentProviders.clear();
  // Unlike loadProject, this does not throw when the file cannot be read.
  const ProfileFile file = ProfileFile::load(p.projectFile);
  for (const ProfileEntry& entry : file.sectionEntries("Subscribers")) {
    // The value runs up to a further "=", if any.
    const std::string value = fileTextToUtf8(getField(entry.value, 1, '='));
    if (value.empty()) continue;
    const std::string onDisk = providerFolderOnDisk(p, value);
    // Unknown folders are dropped, and a name repeated in another letter case keeps only its first
    // entry.
    if (onDisk.empty() || containsIgnoreCase(p.contentProviders, onDisk)) continue;
    p.contentProviders.push_back(onDisk);
  }
  std::string startWith = fileTextToUtf8(file.readString("Presentation Options", "StartWith", ""));
  // An empty StartWith falls back to the first listed provider.
  if (startWith.empty() && !p.contentProviders.empty()) startWith = p.contentProviders.front();
  // The index is looked up before the unlisted folders are appended, so it is searched among the
  // listed providers only; no match gives -1, while the stored StartWith is still returned.
  p.currentProvider = indexIgnoreCase(p.contentProviders, startWith);

  std::vector<std::string> folders;
  listSubfolders(p.presentationFolder, folders);
  for (const std::string& folder : folders) {
    // Hidden folders (leading ".") are skipped, as are folders already taken from [Subscribers].
    if (folder.empty() || folder.front() == '.' || containsIgnoreCase(p.contentProviders, folder)) continue;
    p.contentProviders.push_back(folder);
  }
  return startWith;
}

void saveContentProviders(const Presentation& p) {
  ProfileFile file = loadProject(p);
  file.rewriteSection("Subscribers", subscriberEntries(p));
  // With no current provider this writes an empty StartWith.
  file.writeString("Presentation Options", "StartWith", fileText(p.currentProviderName()));
  saveProject(file, p);
}

void writeStartWith(const Presentation& p, const std::string& providerName) {
  ProfileFile file = loadProject(p);
  file.writeString("Presentation Options", "StartWith", fileText(providerName));
  saveProject(file, p);
}

void refreshWebAddresses(const Presentation& p) {
  std::vector<ProfileEntry> addresses;
  for (const std::string& name : p.contentProviders) {
    const std::string settings = resolveName(p.presentationFolder + name + "/", "!Tavo.ini");
    const std::string location = readProfileString(settings, "Browser Options", "Ticker Location", "");
    // The key is the provider name in file encoding; the location is written back exactly as it
    // was read.
    if (!location.empty()) addresses.push_back({fileText(name), location});
  }
  ProfileFile file = loadProject(p);
  file.rewriteSection("Subscribers", subscriberEntries(p));
  if (!addresses.empty()) file.writeStrings("Web Addresses", addresses);
  saveProject(file, p);
}

void createPresentationFiles(Presentation& p, const std::string& name) {
  // Reset first so the new presentation does not inherit the previous one's providers.
  p.contentProviders.clear();
  p.currentProvider = -1;
  setCurrentPresentation(p, name);
  std::error_code ec;
  // The folder under Custom/TavoContent is made with parents; any error is ignored.
  fs::create_directories(p.programFolder + "Custom/TavoContent/" + name, ec);
  ProfileFile file = loadProject(p);
  // An empty Subscriber1 is skipped by loadContentProviders, so a new presentation lists only
  // folders found on disk.
  file.writeString("Subscribers", "Subscriber1", "");
  file.writeString("Presentation Options", "StartWith", "");
  file.writeString("Universal Options", "Sound", "On");
  saveProject(file, p);
}

bool isPlainFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 32 || c == 127 || c == '/' || c == '\\') return false;
  return true;
}

// Reverses the caption built by refreshRecentList, turning doubled "&" back into single ones.
std::string recentEntryName(const std::string& caption) { return undoubleChar(copyFrom(caption, 3), '&'); }

std::vector<RecentEntry> refreshRecentList(const std::vector<RecentEntry>& entries,
                                           const std::string& presentationName,
                                           const std::string& projectsFolder) {
  std::vector<std::string> names;
  // The newly current name always comes first.
  if (!presentationName.empty()) names.push_back(presentationName);
  // Only the first five old entries are read; invisible ones are skipped.
  for (std::size_t i = 0; i < entries.size() && i < 5; ++i) {
    if (!entries[i].visible) continue;
    const std::string name = recentEntryName(entries[i].caption);
    if (!projectsFolder.empty() && !isFolder(projectsFolder + name)) continue;
    // A name already present in another letter case is dropped, so "beach" after the current
    // "Beach" does not appear twice.
    if (!containsIgnoreCase(names, name)) names.push_back(name);
  }
  // There are always five entries; those without a name stay default (empty caption, not visible).
  // Example: current "A & B" with old visible "1 Sea" gives "1 A && B", "2 Sea" and three hidden
  // entries.
  std::vector<RecentEntry> result(5);
  for (std::size_t i = 0; i < 5; ++i) {
    if (i < names.size() && !names[i].empty())
      result[i] = {std::to_string(i + 1) + " " + doubleChar(names[i], '&'), true};
  }
  return result;
}

}  // namespace tavo::creator
