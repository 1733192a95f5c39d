// SPDX-License-Identifier: Apache-2.0
#include "format/ProjectFile.h"

#include <filesystem>
#include <system_error>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"
#include "format/ProfileFile.h"
#include "format/TextFile.h"

namespace fs = std::filesystem;

namespace tavo::project {

namespace {

// The project file on disk: its name is matched without regard to case, so
// that "project.ini" written elsewhere is read and updated, not doubled.
std::string onDisk(const std::string& projectFile) { return fileOnDisk(projectFile); }

// Loads the whole file for readers that need a whole section. A missing or unreadable file gives
// an empty profile, so such readers then see no entries.
ProfileFile loadProject(const std::string& projectFile) { return ProfileFile::load(onDisk(projectFile)); }

// One key: the file is not loaded, so that a huge one (made to harm, or
// damaged) costs no memory and only one pass that stops at the key.
std::string readKey(const std::string& projectFile, const char* section, std::string_view key,
                    std::string_view fallback) {
  // A missing file, section or key falls back. A key present with an empty value reads as empty.
  return readProfileString(onDisk(projectFile), section, key, fallback);
}

bool readFlag(const std::string& projectFile, const char* section, std::string_view key, bool fallback) {
  const std::optional<std::string> v = readProfileValue(onDisk(projectFile), section, key);
  if (!v) return fallback;
  // A present value that is not a number, an empty one included, also falls back, because value_or
  // turns the fallback into 1 or 0. With fallback false, "2" gives true, "0" false, " 1 " true and
  // "yes" false.
  return parseProfileInteger(*v).value_or(fallback ? 1 : 0) != 0;
}

bool writeKey(const std::string& file, const char* section, std::string_view key, std::string_view value) {
  return writeProfileString(onDisk(file), section, key, value);
}

// Erasing and rewriting happen in memory. save runs only when rewriteSection accepted the section
// and entries, and it refuses a file that existed but could not be read, so a refused call leaves
// the file on disk as it was.
bool rewrite(const std::string& projectFile, const char* section, const std::vector<ProfileEntry>& entries) {
  const std::string path = onDisk(projectFile);
  ProfileFile file = ProfileFile::load(path);
  return file.rewriteSection(section, entries) && file.save(path);
}

bool sameName(std::string_view a, std::string_view b) {
  // Both names go through fileTextToUtf8 and foldCaseUtf8, so two folder names that differ only in
  // letter case count as one provider.
  return foldCaseUtf8(fileTextToUtf8(a)) == foldCaseUtf8(fileTextToUtf8(b));
}

}  // namespace

std::string readPresentationName(const std::string& projectFile, std::string_view fallback) {
  return readKey(projectFile, kSectionProjectInfo, kKeyPresentationName, fallback);
}

std::string readProjectFolder(const std::string& projectFile) {
  return readKey(projectFile, kSectionProjectInfo, kKeyProjectFolder, "");
}

std::string readStartWith(const std::string& projectFile) {
  return readKey(projectFile, kSectionPresentationOptions, kKeyStartWith, "");
}

bool readRunPlaylist(const std::string& projectFile, bool fallback) {
  return readFlag(projectFile, kSectionPresentationOptions, kKeyRunPlaylist, fallback);
}

bool readShowReasonsList(const std::string& projectFile) {
  return readFlag(projectFile, kSectionPresentationOptions, kKeyShowReasonsList, false);
}

std::string readSound(const std::string& projectFile) {
  return readKey(projectFile, kSectionUniversalOptions, kKeySound, "");
}

std::vector<std::string> readDownloadItems(const std::string& projectFile) {
  std::vector<std::string> items;
  // sectionEntries keeps every key line, repeated keys and empty values included, so each becomes
  // an item and the keys are dropped.
  for (auto& e : loadProject(projectFile).sectionEntries(kSectionDownloadItems)) items.push_back(std::move(e.value));
  return items;
}

std::string readWebAddress(const std::string& projectFile, std::string_view providerName) {
  return readKey(projectFile, kSectionWebAddresses, providerName, "");
}

bool writePresentationName(const std::string& projectFile, std::string_view name) {
  return writeKey(projectFile, kSectionProjectInfo, kKeyPresentationName, name);
}

bool writeProjectFolder(const std::string& projectFile, std::string_view folder) {
  return writeKey(projectFile, kSectionProjectInfo, kKeyProjectFolder, folder);
}

std::optional<std::string> publishedProjectText(const std::string& projectFile) {
  ProfileFile file = ProfileFile::load(projectFile);
  // A missing file has nothing to publish, and an unreadable one reads as empty, so both give
  // nothing.
  if (!file.existed() || file.unreadable()) return std::nullopt;
  const std::optional<std::string> folder = file.value(kSectionProjectInfo, kKeyProjectFolder);
  if (!folder || folder->empty()) return std::nullopt;
  // Only the in-memory copy changes. The file on disk keeps its folder, and the serialized text
  // keeps every other line as it was.
  file.writeString(kSectionProjectInfo, kKeyProjectFolder, "");
  return file.serialize();
}

bool writeStartWith(const std::string& projectFile, std::string_view provider) {
  return writeKey(projectFile, kSectionPresentationOptions, kKeyStartWith, provider);
}

bool writeRunPlaylist(const std::string& projectFile, bool on) {
  // Booleans go out as "1" or "0", which readFlag reads back with any number but 0 as true.
  return writeKey(projectFile, kSectionPresentationOptions, kKeyRunPlaylist, on ? "1" : "0");
}

bool writeShowReasonsList(const std::string& projectFile, bool on) {
  return writeKey(projectFile, kSectionPresentationOptions, kKeyShowReasonsList, on ? "1" : "0");
}

bool writeSound(const std::string& projectFile, std::string_view value) {
  return writeKey(projectFile, kSectionUniversalOptions, kKeySound, value);
}

bool writeDownloadItems(const std::string& projectFile, const std::vector<std::string>& rows) {
  std::vector<ProfileEntry> entries;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!rows[r].empty()) entries.push_back({std::to_string(r + 1), rows[r]});
  return rewrite(projectFile, kSectionDownloadItems, entries);
}

bool writeSubscriberList(const std::string& projectFile, const std::vector<std::string>& names) {
  std::vector<ProfileEntry> entries;
  for (std::size_t i = 0; i < names.size(); ++i)
    entries.push_back({std::string(kKeySubscriberPrefix) + std::to_string(i + 1), names[i]});
  return rewrite(projectFile, kSectionSubscribers, entries);
}

bool writeWebAddress(const std::string& projectFile, std::string_view providerName, std::string_view address) {
  return writeKey(projectFile, kSectionWebAddresses, providerName, address);
}

std::string presentationFolder(const std::string& creatorFolder, std::string_view name) {
  // An empty name gives the Projects folder itself.
  return withTrailingSeparator(withTrailingSeparator(creatorFolder) + "Projects/" + std::string(name));
}

std::string projectFilePath(const std::string& presentationFolder) {
  return withTrailingSeparator(presentationFolder) + kProjectFileName;
}

bool makePresentationCurrent(const std::string& creatorFolder, std::string_view name) {
  const std::string folder = presentationFolder(creatorFolder, name);
  std::error_code ec;
  // The error code keeps create_directories from throwing. Success is judged by isFolder below
  // instead, which also holds when the folder already existed.
  fs::create_directories(folder, ec);
  if (!isFolder(folder)) return false;
  // Resolved only once the folder exists, so an existing project file whose name differs in case
  // is updated rather than doubled.
  const std::string path = onDisk(projectFilePath(folder));
  ProfileFile file = ProfileFile::load(path);
  // Both keys go in one pass, and the file is saved only when the write is accepted. "Project
  // Folder" receives the full folder path with its trailing separator.
  return file.writeStrings(kSectionProjectInfo,
                           {{kKeyPresentationName, std::string(name)}, {kKeyProjectFolder, folder}}) &&
         file.save(path);
}

bool createPresentation(const std::string& creatorFolder, std::string_view name) {
  if (!makePresentationCurrent(creatorFolder, name)) return false;
  std::error_code ec;
  fs::create_directories(withTrailingSeparator(creatorFolder) + "Custom/TavoContent/" + std::string(name), ec);
  // The file is loaded again after makePresentationCurrent saved it, so this second save keeps the
  // name and folder keys written there.
  const std::string projectFile = onDisk(projectFilePath(presentationFolder(creatorFolder, name)));
  ProfileFile file = ProfileFile::load(projectFile);
  // writeString replaces existing values, so on an existing presentation this empties Subscriber1
  // and StartWith and sets Sound to On again. The && chain stops at the first refused write, and
  // then nothing is saved.
  return file.writeString(kSectionSubscribers, std::string(kKeySubscriberPrefix) + "1", "") &&
         file.writeString(kSectionPresentationOptions, kKeyStartWith, "") &&
         file.writeString(kSectionUniversalOptions, kKeySound, "On") && file.save(projectFile);
}

std::vector<std::string> readContentProviderList(const std::string& presentationFolder) {
  const std::string folder = withTrailingSeparator(presentationFolder);
  std::vector<std::string> names;
  // With no project file the list comes only from the sub-folders.
  const ProfileFile file = loadProject(projectFilePath(folder));
  for (const ProfileEntry& entry : file.sectionEntries(kSectionSubscribers)) {
    // The whole value: a folder name may hold "=".
    const std::string& name = entry.value;
    // Only a plain folder name of the presentation: not ".", "..", nor a path.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos ||
        !folderExistsIn(folder, name))
      continue;
    bool seen = false;
    // Duplicates are checked against the names kept so far, so the first spelling of a provider
    // wins.
    for (const auto& n : names) seen = seen || sameName(n, name);
    if (!seen) names.push_back(name);
  }
  std::vector<std::string> subfolders;
  listSubfolders(folder, subfolders);
  for (const std::string& sub : subfolders) {
    // A leading "." also covers the names "." and "..".
    if (sub.empty() || sub.front() == '.') continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || sameName(n, sub);
    if (!seen) names.push_back(sub);
  }
  return names;
}

}  // namespace tavo::project
