// SPDX-License-Identifier: Apache-2.0
#include "format/Playlist.h"

#include "common/FileText.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "format/Links.h"
#include "format/TextFile.h"

namespace tavo {

namespace {

// The player's tags, compared in any case; the "On" forms need no constant because any other text
// leaves the default.
constexpr const char* kTickerOff = "Ticker Off";
constexpr const char* kMediaControlsOff = "Media Controls Off";
constexpr const char* kMediaControlsFfDisabled = "Media Controls FF Disabled";

template <typename Edit>
bool editPlaylist(const std::string& providerFolder, Edit&& edit) {
  const std::string path = playlistFilePath(providerFolder);
  ProfileFile file = ProfileFile::load(path);
  // Thanks to the short-circuit the save runs only when edit returns true, so a failed edit leaves
  // the file on disk as it was; either failure gives false.
  return edit(file) && file.save(path);
}

// The text after the second "|", or empty.
std::string afterSecondBar(std::string_view line) {
  const std::size_t first = line.find('|');
  if (first == std::string_view::npos) return {};
  // Example: "01:05|Hello|pic.gif|link" gives "pic.gif|link"; a line with only one "|" gives
  // empty.
  const std::size_t second = line.find('|', first + 1);
  if (second == std::string_view::npos) return {};
  return std::string(line.substr(second + 1));
}

}  // namespace

std::string playlistFilePath(const std::string& providerFolder) {
  return resolveName(withTrailingSeparator(providerFolder), kPlaylistFileName);
}

bool playlistExists(const std::string& providerFolder) {
  return fileExistsIn(withTrailingSeparator(providerFolder), kPlaylistFileName);
}

bool isMediaFile(std::string_view item) {
  // Entries include the leading dot and are compared with the lower-cased extension, so "CLIP.AVI"
  // counts as media while "clip.avi.txt" does not.
  static const char* const kMedia[] = {".avi", ".mov", ".mpg", ".mpeg", ".wmv", ".mp3", ".ram", ".wav"};
  const std::string ext = toLowerAnsi(fileExtension(item));
  for (const char* m : kMedia)
    if (ext == m) return true;
  return false;
}

PlaylistOptions parsePlaylistOptions(std::string_view value) {
  PlaylistOptions o;
  // Fields count from 1. Example: "ticker off,Media Controls FF Disabled,Clip.txt" gives a hidden
  // ticker, FastForwardRefused and sync name "Clip.txt" with its case kept.
  o.tickerHidden = equalsIgnoreCase(getField(value, 1, ','), kTickerOff);
  const std::string controls = getField(value, 2, ',');
  if (equalsIgnoreCase(controls, kMediaControlsOff))
    o.mediaControls = MediaControls::Off;
  else if (equalsIgnoreCase(controls, kMediaControlsFfDisabled))
    o.mediaControls = MediaControls::FastForwardRefused;
  o.syncFileName = getField(value, 3, ',');
  return o;
}

std::optional<PlaylistOptions> parsePlaylistOptionsForEditor(std::string_view value) {
  if (value.empty()) return std::nullopt;
  const std::string lower = toLowerAnsi(value);
  PlaylistOptions o;
  // Substring search on the lower-cased text, so "ticker off" anywhere, even inside field 3, hides
  // the bar; "media controls off" is tried before "ff disabled".
  o.tickerHidden = lower.find("ticker off") != std::string::npos;
  if (lower.find("media controls off") != std::string::npos)
    o.mediaControls = MediaControls::Off;
  else if (lower.find("media controls ff disabled") != std::string::npos)
    o.mediaControls = MediaControls::FastForwardRefused;
  // Field 3 comes from the lower-cased copy, so "Ticker On,Media Controls On,Clip.TXT" gives
  // "clip.txt", unlike the player's rule.
  o.syncFileName = getField(lower, 3, ',');
  return o;
}

std::string formatPlaylistOptions(const PlaylistOptions& o) {
  // Always three fields: with an empty sync name the value ends in ",", which parsePlaylistOptions
  // reads back as the same options.
  std::string value = o.tickerHidden ? "Ticker Off," : "Ticker On,";
  switch (o.mediaControls) {
    case MediaControls::On: value += "Media Controls On,"; break;
    case MediaControls::Off: value += "Media Controls Off,"; break;
    case MediaControls::FastForwardRefused: value += "Media Controls FF Disabled,"; break;
  }
  return value + o.syncFileName;
}

std::vector<PlaylistItem> parsePlaylist(const ProfileFile& file, ReadMode mode) {
  std::vector<ProfileEntry> entries = file.sectionEntries(kSectionPlaylist);
  std::vector<std::string_view> keys;
  keys.reserve(entries.size());
  for (const ProfileEntry& entry : entries) keys.push_back(entry.key);
  // keys holds views into entries, so entries' keys must stay in place until this returns;
  // options[i] belongs to keys[i], which is why keys are moved out only further down.
  const std::vector<std::optional<std::string_view>> options = file.values(kSectionPlaylistOptions, keys);
  std::vector<PlaylistItem> items;
  items.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PlaylistItem item;
    item.item = getField(entries[i].value, 1, '|');
    item.playTime = getField(entries[i].value, 2, '|');
    // In player mode a missing value is parsed as empty and gives defaults; in editor mode a
    // missing value stays nothing, and an empty one gives nothing through the editor's parser.
    if (mode == ReadMode::Player)
      item.options = parsePlaylistOptions(options[i].value_or(std::string_view()));
    else if (options[i])
      item.options = parsePlaylistOptionsForEditor(*options[i]);
    item.key = std::move(entries[i].key);
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<PlaylistItem> readPlaylist(const std::string& providerFolder, ReadMode mode) {
  return parsePlaylist(ProfileFile::load(playlistFilePath(providerFolder)), mode);
}

PlaylistOptions readPlaylistOptions(const std::string& providerFolder, std::string_view itemKey) {
  const ProfileFile file = ProfileFile::load(playlistFilePath(providerFolder));
  return parsePlaylistOptions(file.readString(kSectionPlaylistOptions, itemKey, ""));
}

bool writePlaylist(const std::string& providerFolder, const std::vector<PlaylistRow>& rows, PlaylistWriter writer) {
  std::vector<ProfileEntry> entries;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const PlaylistRow& row = rows[r];
    if (trimBlanks(row.item).empty()) continue;
    const std::string time = trimBlanks(row.playTime);
    bool alone;
    if (writer == PlaylistWriter::PlaylistEditor)
      alone = isMediaFile(row.item) || toLowerAnsi(time) == "n/a";
    else
      alone = time.empty();
    // The key is the row's position among all rows, blank ones included, so rows "a", "", "b" give
    // keys 1 and 3; for the editor "clip.avi" with "01:00" is written alone while "page.htm" with
    // an empty time becomes "page.htm|".
    entries.push_back({std::to_string(r + 1), alone ? row.item : row.item + "|" + time});
  }
  return editPlaylist(providerFolder, [&](ProfileFile& file) {
    // With no rows left the section is erased, and that counts as success.
    if (entries.empty()) {
      file.eraseSection(kSectionPlaylist);
      return true;
    }
    return file.rewriteSection(kSectionPlaylist, entries);
  });
}

bool writePlaylistOptions(const std::string& providerFolder, const std::vector<PlaylistOptionsRow>& rows) {
  std::vector<ProfileEntry> entries;
  // Rows are numbered as in writePlaylist, so options written from the same rows land under the
  // same keys as their items.
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (!trimBlanks(rows[r].item).empty())
      entries.push_back({std::to_string(r + 1), formatPlaylistOptions(rows[r].options)});
  return editPlaylist(providerFolder,
                      [&](ProfileFile& file) { return file.writeStrings(kSectionPlaylistOptions, entries); });
}

bool setPlaylistSyncFile(const std::string& providerFolder, std::string_view itemKey, std::string_view fileName) {
  return editPlaylist(providerFolder, [&](ProfileFile& file) {
    std::string value = file.readString(kSectionPlaylistOptions, itemKey, "");
    // An empty value becomes ",,clip.txt", whose first two fields parse as defaults; "Ticker Off"
    // has one field, gains two commas and becomes "Ticker Off,,clip.txt".
    if (value.empty()) {
      value = ",," + std::string(fileName);
    } else {
      for (int fields = fieldCount(value, ','); fields < 3; ++fields) value += ',';
      value = setField(value, 3, ',', fileName);
    }
    return file.writeString(kSectionPlaylistOptions, itemKey, value);
  });
}

// ---- synchronized text files ----------------------------------------------------

std::vector<SyncLine> parseSyncLines(std::string_view bytes) {
  std::vector<SyncLine> lines;
  reserveLines(lines, bytes);
  forEachLineBeforeBlankEnd(bytes, [&](std::string_view line) {
    // Once kMaxLinesKept lines are kept, later lines are still visited but dropped.
    if (lines.size() >= kMaxLinesKept) return;
    // Lines whose time does not parse are skipped, so the result can hold fewer lines than the
    // file.
    const auto seconds = parseSyncTime(getField(line, 1, '|'));
    if (!seconds) return;
    lines.push_back({*seconds, getField(line, 2, '|'), afterSecondBar(line)});
  });
  return lines;
}

std::vector<SyncLine> readSyncLines(const std::string& path) { return parseSyncLines(readPresentationFile(fileOnDisk(path)).bytes); }

std::vector<SyncRow> parseSyncRows(std::string_view bytes) {
  std::vector<SyncRow> rows;
  reserveLines(rows, bytes);
  forEachLineBeforeEmptyEnd(bytes, [&](std::string_view line) {
    if (rows.size() >= kMaxLinesKept) return;
    SyncRow row;
    // The time is kept as text, so no line is dropped for an unusable time, unlike parseSyncLines.
    row.time = getField(line, 1, '|');
    row.text = getField(line, 2, '|');
    const std::string extra = getField(line, 3, '|');
    // Field 3 is rejoined to the text: "00:10|pic.gif|page.htm|hot" gives text "pic.gif|page.htm"
    // and hotlink "hot", while "00:05|Hello||hot" gives text "Hello".
    if (!extra.empty()) row.text += "|" + extra;
    row.hotlink = getField(line, 4, '|');
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<SyncRow> readSyncRows(const std::string& path) { return parseSyncRows(readPresentationFile(fileOnDisk(path)).bytes); }

std::string formatSyncLines(const std::vector<SyncRow>& rows) {
  std::string out;
  for (const SyncRow& row : rows) {
    // Rows with empty text are dropped even when they hold a time or hotlink.
    if (row.text.empty()) continue;
    // This restores the layout parseSyncRows split: a plain text gets "||" for its empty third
    // field, while a text holding "|" already fills fields 2 and 3.
    const char* join = row.text.find('|') == std::string::npos ? "||" : "|";
    appendCrLfLine(out, row.time + "|" + row.text + join + row.hotlink);
  }
  return out;
}

bool writeSyncLines(const std::string& path, const std::vector<SyncRow>& rows, std::string* error) {
  // error is handed to writeFileAtomic unchanged.
  return writeFileAtomic(fileOnDisk(path), formatSyncLines(rows), error);
}

std::string defaultSyncFileName(const std::string& providerFolder, std::string_view item) {
  const std::string folder = withTrailingSeparator(providerFolder);
  // From the item's last name only: "../../x.avi" and "http://host/a/clip"
  // give names in the provider folder, never paths.
  std::string base = baseName(lastPathName(item));
  // When nothing usable remains of the name, "Sync" is used, so "Sync.txt" is tried first.
  if (base.empty() || base == "." || base == "..") base = "Sync";
  std::string candidate = base + ".txt";
  // Each candidate is checked on disk: with x.txt and x_1.txt present, x_2.txt is proposed;
  // nothing is created, so two calls before a write can propose the same name.
  for (int n = 1; fileExistsIn(folder, candidate); ++n) candidate = base + "_" + std::to_string(n) + ".txt";
  return candidate;
}

}  // namespace tavo
