#include "creator/logic/PlaylistLibrary.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/FileText.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "creator/logic/PageRules.h"
#include "format/Links.h"
#include "format/Playlist.h"
#include "format/ProfileFile.h"
#include "format/TextFile.h"

namespace tavo::creator {

namespace fs = std::filesystem;

namespace {

class Belongings {
 public:
  explicit Belongings(const std::string& providerFolder)
      : folder_(withTrailingSeparator(providerFolder)), base_(fs::path(folder_).lexically_normal()) {}

  // A stored name of a file (with a web page's "_files" folder) or, with
  // `folder`, of a set folder. Names that leave the channel folder, name
  // nothing or are symbolic links are not taken.
  void add(const std::string& storedName, bool folder = false) {
    const std::string name = trimBlanks(storedName);
    if (name.empty() || isAddress(name)) return;
    const std::optional<std::string> resolved = resolveInside(folder_, folder_, name);
    if (!resolved) return;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(*resolved, ec);
    if (ec || (folder ? !fs::is_directory(status) : !fs::is_regular_file(status))) return;
    const fs::path relative = fs::path(*resolved).lexically_normal().lexically_relative(base_);
    const std::string text = relative.generic_string();
    if (text.empty() || text == "." || text.rfind("..", 0) == 0) return;
    if (equalsIgnoreCase(text, kPlaylistFileName)) return;  // written from the sections
    if (std::find(names_.begin(), names_.end(), text) != names_.end()) return;
    names_.push_back(text);
    if (!folder && isWebPage(text)) {
      const std::string companion = companionFolderOf(text);
      if (!companion.empty()) add(companion, true);
    }
  }

  const std::string& folder() const { return folder_; }
  std::vector<std::string> take() { return std::move(names_); }

 private:
  std::string folder_;
  fs::path base_;
  std::vector<std::string> names_;
};

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Copies a file or a folder tree, symbolic links left out, replacing files.
bool copyEntry(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(from, ec);
  if (ec) return fail(error, "Cannot read " + from.string() + ": " + ec.message());
  if (fs::is_directory(status)) {
    fs::create_directories(to, ec);
    if (ec) return fail(error, "Cannot create " + to.string() + ": " + ec.message());
    for (const auto& entry : fs::directory_iterator(from, ec))
      if (!copyEntry(entry.path(), to / entry.path().filename(), error)) return false;
    if (ec) return fail(error, "Cannot read " + from.string() + ": " + ec.message());
    return true;
  }
  if (!fs::is_regular_file(status)) return true;  // links and devices are not copied
  fs::create_directories(to.parent_path(), ec);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return fail(error, "Cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
  return true;
}

}  // namespace

std::vector<std::string> playlistBelongings(const std::string& providerFolder) {
  Belongings belongings(providerFolder);
  const ProfileFile file = ProfileFile::load(playlistFilePath(providerFolder));
  for (const ProfileEntry& line : file.sectionEntries(kSectionPlaylist)) {
    const std::string entry = trimBlanks(getField(line.value, 1, '|'));
    const ClassifiedLink link = classifyLink(entry);
    if (link.kind == LinkClass::Slideshow || link.kind == LinkClass::Thumbnails)
      belongings.add(link.name, true);
    else if (link.kind != LinkClass::Channel && link.kind != LinkClass::Setup && link.kind != LinkClass::Browser)
      belongings.add(entry);

    const std::string syncName = getField(file.readString(kSectionPlaylistOptions, line.key, ""), 3, ',');
    const std::optional<std::string> syncPath = resolveInside(belongings.folder(), belongings.folder(), syncName);
    if (trimBlanks(syncName).empty() || !syncPath || !isFile(*syncPath)) continue;
    belongings.add(syncName);
    // A banner line names its picture and its link, a question line its link
    // (its second part is the question), any line its hotlink.
    for (const SyncRow& row : readSyncRows(*syncPath)) {
      belongings.add(getField(row.text, 1, '|'));
      belongings.add(getField(row.text, 2, '|'));
      belongings.add(row.hotlink);
    }
  }
  return belongings.take();
}

bool savePlaylistToLibrary(const std::string& providerFolder, const std::string& savedFolder, std::string* error) {
  const fs::path target = fs::path(savedFolder).lexically_normal();
  const fs::path target_ = target.has_filename() ? target : target.parent_path();
  const fs::path library = target_.parent_path();
  const std::string name = target_.filename().string();
  // Hidden names: the library lists no folder whose name begins with ".".
  const fs::path building = library / (".saving-" + name);
  const fs::path old = library / (".replaced-" + name);
  std::error_code ec;
  fs::remove_all(building, ec);
  fs::create_directories(building, ec);
  if (ec) return fail(error, "Cannot create " + building.string() + ": " + ec.message());
  auto abandon = [&](std::string* e, const std::string& why) {
    std::error_code ignored;
    fs::remove_all(building, ignored);
    return fail(e, why);
  };

  const ProfileFile channel = ProfileFile::load(playlistFilePath(providerFolder));
  ProfileFile saved;
  for (const char* section : {kSectionPlaylist, kSectionPlaylistOptions}) {
    const auto entries = channel.sectionEntries(section);
    if (!entries.empty()) saved.rewriteSection(section, entries);
  }
  std::string why;
  if (!saved.save((building / kPlaylistFileName).string(), &why)) return abandon(error, why);
  const std::string from = withTrailingSeparator(providerFolder);
  for (const std::string& relative : playlistBelongings(providerFolder))
    if (!copyEntry(fs::path(from) / relative, building / relative, &why)) return abandon(error, why);

  fs::remove_all(old, ec);
  const bool hadOne = fs::exists(target_, ec);
  if (hadOne) {
    fs::rename(target_, old, ec);
    if (ec) return abandon(error, "Cannot replace " + target_.string() + ": " + ec.message());
  }
  fs::rename(building, target_, ec);
  if (ec) {
    std::error_code ignored;
    if (hadOne) fs::rename(old, target_, ignored);
    return abandon(error, "Cannot create " + target_.string() + ": " + ec.message());
  }
  fs::remove_all(old, ec);
  return true;
}

bool restorePlaylistFromLibrary(const std::string& savedFolder, const std::string& providerFolder,
                                std::string* error) {
  const std::string folder = withTrailingSeparator(providerFolder);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(savedFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (equalsIgnoreCase(name, kPlaylistFileName)) {
      const std::optional<std::string> bytes = readFileBytes(entry.path().string());
      std::string why;
      if (!bytes) return fail(error, "Cannot read " + entry.path().string());
      if (!writeFileAtomic(playlistFilePath(providerFolder), *bytes, &why)) return fail(error, why);
      continue;
    }
    // A file already there under another letter case is the one replaced.
    if (!copyEntry(entry.path(), resolveName(folder, name), error)) return false;
  }
  if (ec) return fail(error, "Cannot read " + savedFolder + ": " + ec.message());
  return true;
}

}  // namespace tavo::creator
