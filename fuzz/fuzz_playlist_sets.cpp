// SPDX-License-Identifier: Apache-2.0
// The readers built on profile files: playlists, slideshow and thumbnail sets
// (with the input, after its first NUL, as the synchronized text file) and a
// content provider's settings, in both programs' forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/Playlist.h"
#include "format/ProviderSettings.h"
#include "format/SetFiles.h"
#include "fuzz/FuzzCheck.h"

using namespace tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The input splits at its first NUL: the bytes before it are the profile text, those after it
  // the synchronized text. With no NUL, substr(0, npos) takes the whole input as the profile and
  // the synchronized text is empty.
  const std::size_t split = bytes.find('\0');
  const std::string_view ini = bytes.substr(0, split);
  const std::string_view sync = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
  const ProfileFile file = ProfileFile::parse(ini);

  const auto player = parsePlaylist(file, ReadMode::Player);
  const auto editor = parsePlaylist(file, ReadMode::Editor);
  // Both forms must find the same items, in the same order and with the same keys.
  FUZZ_CHECK(player.size() == editor.size());
  for (std::size_t i = 0; i < player.size(); ++i) {
    // Every item the player reads carries options, and formatting them and parsing the result must
    // give back equal options.
    FUZZ_CHECK(player[i].options.has_value());
    FUZZ_CHECK(player[i].key == editor[i].key);
    (void)player[i].playSeconds();
    (void)isMediaFile(player[i].item);
    const std::string value = formatPlaylistOptions(*player[i].options);
    FUZZ_CHECK(parsePlaylistOptions(value) == *player[i].options);
  }

  const SlideshowSet shown = parseSlideshowSet(file, sync, ReadMode::Player);
  const SlideshowSet edited = parseSlideshowSet(file, sync, ReadMode::Editor);
  // The player cannot show more images than the images section has entries.
  FUZZ_CHECK(shown.images.size() <= file.sectionEntries(kSectionImages).size());
  (void)shown.cycleIntervalMs();
  (void)edited.cycleIntervalMs();
  (void)parseThumbnailSet(file, ReadMode::Player);
  (void)parseThumbnailSet(file, ReadMode::Editor);

  // Each provider reader runs in both forms; the calls whose results are discarded need only
  // return without crashing.
  for (const ReadMode mode : {ReadMode::Player, ReadMode::Editor}) {
    const auto buttons = provider::readButtons(file, mode);
    // The player keeps at most ten buttons; the editor's count is not bounded here.
    if (mode == ReadMode::Player) FUZZ_CHECK(buttons.size() <= 10);
    (void)provider::readSearchLinks(file, mode);
    (void)provider::readSponsorOptions(file, mode).streamingAdIntervalMs();
    (void)provider::readBrowserOptions(file, mode);
  }
  (void)provider::readViewingOptions(file);
  (void)provider::readUpdateDownloads(file);
  return 0;
}
