// SPDX-License-Identifier: Apache-2.0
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

// Where the playlist's names lead, and where their files go in a saved playlist.
class Belongings {
 public:
  explicit Belongings(const std::string& providerFolder)
      : folder_(withTrailingSeparator(providerFolder)),
        channel_(fs::path(folder_).lexically_normal()),
        presentation_(withTrailingSeparator(channel_.parent_path().parent_path().string())) {}

  // A stored name of a file (with a web page's "_files" folder) or, with
  // `folder`, of a set folder. Names that leave the presentation or name no
  // channel's file, that name nothing or that are symbolic links are not taken.
  void add(const std::string& storedName, bool folder = false) {
    const std::optional<Place> place = placeOf(storedName);
    if (!place) return;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(place->full, ec);
    if (ec || (folder ? !fs::is_directory(status) : !fs::is_regular_file(status))) return;
    if (place->inChannel && equalsIgnoreCase(place->relative, kPlaylistFileName)) return;  // written from the sections
    for (const Entry& e : entries_)
      if (e.place.full == place->full) return;
    entries_.push_back({*place});
    if (!folder && isWebPage(storedName)) {
      const std::string companion = companionFolderOf(trimBlanks(storedName));
      if (!companion.empty()) add(companion, true);
    }
  }

  const std::string& folder() const { return folder_; }
  const std::string& presentation() const { return presentation_; }

  // The belongings with their places in the saved playlist: the channel's own
  // as they are, the other channels' under a folder no own name uses.
  std::vector<PlaylistBelonging> list() const {
    std::string others = "Other Channels";
    for (int n = 2; takenByOwn(others); ++n) others = "Other Channels " + std::to_string(n);
    std::vector<PlaylistBelonging> out;
    for (const Entry& e : entries_)
      out.push_back({e.place.full.string(), e.place.inChannel ? e.place.relative : others + "/" + e.place.relative});
    return out;
  }

  // The name a saved playlist stores for `storedName` when that differs from
  // the name as written (a file of another channel, or a way round through
  // ".."); nothing when the name stays.
  std::optional<std::string> renamed(const std::string& storedName, const std::vector<PlaylistBelonging>& list) const {
    const std::optional<Place> place = placeOf(storedName);
    if (!place) return std::nullopt;
    for (const PlaylistBelonging& b : list) {
      if (fs::path(b.source) != place->full) continue;
      std::string written = trimBlanks(storedName);
      std::replace(written.begin(), written.end(), '\\', '/');
      if (equalsIgnoreCase(written, b.saved)) return std::nullopt;
      std::string stored = b.saved;
      std::replace(stored.begin(), stored.end(), '/', '\\');  // as the presentation's files write names
      return stored;
    }
    return std::nullopt;
  }

 private:
  struct Place {
    fs::path full;
    bool inChannel;
    std::string relative;  // to the channel folder, or to the presentation folder for another channel's
  };
  struct Entry {
    Place place;
  };

  std::optional<Place> placeOf(const std::string& storedName) const {
    const std::string name = trimBlanks(storedName);
    if (name.empty() || isAddress(name)) return std::nullopt;
    const std::optional<std::string> resolved = resolveInside(presentation_, folder_, name);
    if (!resolved) return std::nullopt;
    const fs::path full = fs::path(*resolved).lexically_normal();
    auto inside = [&](const fs::path& base) -> std::optional<std::string> {
      const std::string text = full.lexically_relative(base).generic_string();
      if (text.empty() || text == "." || text.rfind("..", 0) == 0) return std::nullopt;
      return text;
    };
    if (const auto own = inside(channel_)) return Place{full, true, *own};
    // Another channel's: inside one of the presentation's folders, not a file of the presentation itself.
    const auto other = inside(fs::path(presentation_).lexically_normal());
    if (!other || other->find('/') == std::string::npos) return std::nullopt;
    return Place{full, false, *other};
  }

  bool takenByOwn(const std::string& name) const {
    for (const Entry& e : entries_) {
      if (!e.place.inChannel) continue;
      const std::string& r = e.place.relative;
      if (equalsIgnoreCase(r, name) ||
          (r.size() > name.size() && r[name.size()] == '/' && equalsIgnoreCase(r.substr(0, name.size()), name)))
        return true;
    }
    return false;
  }

  std::string folder_;
  fs::path channel_;
  std::string presentation_;
  std::vector<Entry> entries_;
};

// What the channel's playlist names, and the synchronized text files among it.
struct Scan {
  Belongings belongings;
  std::vector<std::string> syncFiles;  // stored names, as the options give them
};

Scan scanPlaylist(const std::string& providerFolder) {
  Scan scan{Belongings(providerFolder), {}};
  Belongings& belongings = scan.belongings;
  const ProfileFile file = ProfileFile::load(playlistFilePath(providerFolder));
  for (const ProfileEntry& line : file.sectionEntries(kSectionPlaylist)) {
    const std::string entry = trimBlanks(getField(line.value, 1, '|'));
    const ClassifiedLink link = classifyLink(entry);
    if (link.kind == LinkClass::Slideshow || link.kind == LinkClass::Thumbnails)
      belongings.add(link.name, true);
    else if (link.kind != LinkClass::Channel && link.kind != LinkClass::Setup && link.kind != LinkClass::Browser)
      belongings.add(entry);

    const std::string syncName = getField(file.readString(kSectionPlaylistOptions, line.key, ""), 3, ',');
    const std::optional<std::string> syncPath =
        resolveInside(belongings.presentation(), belongings.folder(), syncName);
    if (trimBlanks(syncName).empty() || !syncPath || !isFile(*syncPath)) continue;
    belongings.add(syncName);
    scan.syncFiles.push_back(syncName);
    // A banner line names its picture and its link, a question line its link
    // (its second part is the question), any line its hotlink.
    for (const SyncRow& row : readSyncRows(*syncPath)) {
      belongings.add(getField(row.text, 1, '|'));
      belongings.add(getField(row.text, 2, '|'));
      belongings.add(row.hotlink);
    }
  }
  return scan;
}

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

std::vector<PlaylistBelonging> playlistBelongings(const std::string& providerFolder) {
  return scanPlaylist(providerFolder).belongings.list();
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

  const Scan scan = scanPlaylist(providerFolder);
  const std::vector<PlaylistBelonging> belongings = scan.belongings.list();
  auto renamed = [&](const std::string& stored) { return scan.belongings.renamed(stored, belongings); };

  // The sections, with the names of other channels' files as they are in the saved playlist.
  const ProfileFile channel = ProfileFile::load(playlistFilePath(providerFolder));
  std::vector<ProfileEntry> items = channel.sectionEntries(kSectionPlaylist);
  for (ProfileEntry& line : items) {
    const std::string entry = trimBlanks(getField(line.value, 1, '|'));
    const ClassifiedLink link = classifyLink(entry);
    std::optional<std::string> renamedEntry;
    if (link.kind == LinkClass::Slideshow || link.kind == LinkClass::Thumbnails) {
      const std::string name = trimBlanks(link.name);
      if (const auto to = renamed(name); to && entry.size() >= name.size() && entry.ends_with(name))
        renamedEntry = entry.substr(0, entry.size() - name.size()) + *to;
    } else if (link.kind != LinkClass::Channel && link.kind != LinkClass::Setup && link.kind != LinkClass::Browser) {
      renamedEntry = renamed(entry);
    }
    if (renamedEntry) line.value = setField(line.value, 1, '|', *renamedEntry);
  }
  std::vector<ProfileEntry> options = channel.sectionEntries(kSectionPlaylistOptions);
  for (ProfileEntry& line : options)
    if (const auto to = renamed(getField(line.value, 3, ','))) line.value = setField(line.value, 3, ',', *to);
  ProfileFile saved;
  if (!items.empty()) saved.rewriteSection(kSectionPlaylist, items);
  if (!options.empty()) saved.rewriteSection(kSectionPlaylistOptions, options);
  std::string why;
  if (!saved.save((building / kPlaylistFileName).string(), &why)) return abandon(error, why);
  for (const PlaylistBelonging& b : belongings)
    if (!copyEntry(b.source, building / b.saved, &why)) return abandon(error, why);

  // Synchronized lines that name other channels' files name the copies.
  for (const std::string& syncName : scan.syncFiles) {
    const auto path = resolveInside(scan.belongings.presentation(), scan.belongings.folder(), syncName);
    const auto it = std::find_if(belongings.begin(), belongings.end(), [&](const PlaylistBelonging& b) {
      return path && fs::path(b.source) == fs::path(*path).lexically_normal();
    });
    if (it == belongings.end()) continue;
    std::vector<SyncRow> rows = readSyncRows(it->source);
    bool changed = false;
    for (SyncRow& row : rows) {
      for (int field : {1, 2})
        if (const auto to = renamed(getField(row.text, field, '|'))) {
          row.text = setField(row.text, field, '|', *to);
          changed = true;
        }
      if (const auto to = renamed(row.hotlink)) {
        row.hotlink = *to;
        changed = true;
      }
    }
    if (changed && !writeSyncLines((building / it->saved).string(), rows, &why)) return abandon(error, why);
  }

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
