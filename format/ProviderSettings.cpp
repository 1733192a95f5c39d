// SPDX-License-Identifier: Apache-2.0
#include "format/ProviderSettings.h"

#include <climits>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "format/TimeText.h"

namespace tavo::provider {

namespace {

// The whole value is compared after lowering its case, and values are not trimmed, so "On " does
// not count as on.
bool isOn(std::string_view value) { return toLowerAnsi(value) == "on"; }
bool isTop(std::string_view value) { return toLowerAnsi(value) == "top"; }
const char* onOff(bool on) { return on ? "On" : "Off"; }
const char* topBottom(bool top) { return top ? "Top" : "Bottom"; }

const char* sizeText(TickerTextSize size) {
  switch (size) {
    case TickerTextSize::Small: return "Small";
    case TickerTextSize::Large: return "Large";
    case TickerTextSize::Jumbo: return "Jumbo";
  }
  // Reached only for a value outside the three enumerators, which then writes as "Large".
  return "Large";
}

// Grid pairs read in file order: a first-kind key names the current row (a
// second name in the same row first moves to the next row); a second-kind key
// gives the row's second value and moves to the next row.
std::vector<GridPair> readPairsInFileOrder(const ProfileFile& file, const char* section, std::string_view firstPrefix,
                                           std::string_view secondPrefix) {
  std::vector<GridPair> rows;
  bool rowOpen = false;  // the last row is the current one
  bool named = false;    // the current row has a first value
  // Example: Button1=A, Action1=x, Button2=B, Button3=C, Action3=y, Action4=z give rows (A,x),
  // (B,""), (C,y), ("",z). Button3 opens a new row because the current one is named, and Action4
  // opens one because none is open. The numbers in the keys are ignored, and any key starting with
  // a prefix counts.
  for (const ProfileEntry& e : file.sectionEntries(section)) {
    const bool first = startsWithIgnoreCase(e.key, firstPrefix);
    // A key matching both prefixes counts as the first kind.
    const bool second = !first && startsWithIgnoreCase(e.key, secondPrefix);
    if (!first && !second) continue;
    if (!rowOpen || (first && named)) {
      rows.emplace_back();
      rowOpen = true;
      named = false;
    }
    if (first) {
      rows.back().first = e.value;
      named = true;
    } else {
      rows.back().second = e.value;
      rowOpen = false;
    }
  }
  return rows;
}

template <typename Edit>
bool editFile(const std::string& providerFolder, Edit&& edit) {
  const std::string path = settingsFilePath(providerFolder);
  ProfileFile file = ProfileFile::load(path);
  // save runs only after the edit is accepted, and it refuses a file that existed but could not be
  // read. In either case the file on disk is left as it was.
  return edit(file) && file.save(path);
}

bool writeGridPairs(const std::string& providerFolder, const char* section, const char* firstPrefix,
                    const char* secondPrefix, const std::vector<GridPair>& rows) {
  std::vector<ProfileEntry> entries;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Incomplete rows are dropped but keep their number: rows (A,x), (B,""), (C,y) write
    // Button1/Action1 and Button3/Action3. Player mode then sees the gap, while Editor mode
    // renumbers in file order.
    if (rows[r].first.empty() || rows[r].second.empty()) continue;
    const std::string number = std::to_string(r + 1);
    entries.push_back({firstPrefix + number, rows[r].first});
    entries.push_back({secondPrefix + number, rows[r].second});
  }
  // rewriteSection erases every occurrence of the section first, so rows removed from the grid
  // vanish from the file.
  return editFile(providerFolder, [&](ProfileFile& file) { return file.rewriteSection(section, entries); });
}

std::vector<ProfileEntry> sponsorEntries(const SponsorOptions& o) {
  // streamingAdText is left out because writeStreamingAdText owns that key, so writing these
  // options keeps it as it was.
  return {
      {kKeySponsorLogoImage, o.logoImage},
      {kKeySponsorLogoLink, o.logoLink},
      {kKeySponsorBoxImage, o.boxImage},
      {kKeySponsorBoxLink, o.boxLink},
      {kKeyCaptionText, o.captionText},
      {kKeyCaptionLink, o.captionLink},
      {kKeyStreamingAdInterval, o.streamingAdInterval},
      {kKeySoundPlayerGraphic, o.soundPlayerGraphic},
      {kKeySoundPlayerGraphicLinkName, o.soundPlayerGraphicLinkName},
      {kKeySoundPlayerGraphicLink, o.soundPlayerGraphicLink},
  };
}

std::vector<ProfileEntry> viewingEntries(const ProviderViewingOptions& o) {
  return {
      {kKeyTickerDataSpeed, std::to_string(o.tickerDataSpeed)},
      {kKeyTickerPosition, topBottom(o.tickerAtTop)},
      {kKeyTickerTextBold, onOff(o.tickerTextBold)},
      {kKeyTickerTextSize, sizeText(o.tickerTextSize)},
      {kKeyButtonBarLocation, topBottom(o.buttonBarAtTop)},
      {kKeyButtonBarTextBold, onOff(o.buttonBarTextBold)},
  };
}

}  // namespace

std::string settingsFilePath(const std::string& providerFolder) {
  return resolveName(withTrailingSeparator(providerFolder), kFileName);
}

int SponsorOptions::streamingAdIntervalMs() const { return parseCycleInterval(streamingAdInterval); }

SponsorOptions readSponsorOptions(const ProfileFile& file, ReadMode mode) {
  // Editor mode fills a missing link key with kDefaultLink and Player mode with nothing. A key
  // present with an empty value stays empty in both modes.
  const std::string_view link = mode == ReadMode::Editor ? kDefaultLink : "";
  auto read = [&](const char* key, std::string_view fallback) {
    return file.readString(kSectionSponsorOptions, key, fallback);
  };
  SponsorOptions o;
  o.logoImage = read(kKeySponsorLogoImage, "");
  o.logoLink = read(kKeySponsorLogoLink, link);
  o.boxImage = read(kKeySponsorBoxImage, "");
  o.boxLink = read(kKeySponsorBoxLink, link);
  o.captionText = read(kKeyCaptionText, "");
  o.captionLink = read(kKeyCaptionLink, link);
  o.streamingAdInterval = read(kKeyStreamingAdInterval, kDefaultStreamingAdInterval);
  o.streamingAdText = read(kKeyStreamingAdText, "");
  o.soundPlayerGraphic = read(kKeySoundPlayerGraphic, "");
  o.soundPlayerGraphicLinkName = read(kKeySoundPlayerGraphicLinkName, "");
  o.soundPlayerGraphicLink = read(kKeySoundPlayerGraphicLink, link);
  return o;
}

ProviderViewingOptions readViewingOptions(const ProfileFile& file) {
  auto read = [&](const char* key, std::string_view fallback) {
    return file.readString(kSectionViewingOptions, key, fallback);
  };
  ProviderViewingOptions o;
  const std::int64_t speed = file.readInteger(kSectionViewingOptions, kKeyTickerDataSpeed, 7);
  // Anything outside int, such as 9999999999, falls back to 7 like a missing or non-numeric value.
  o.tickerDataSpeed = speed < INT_MIN || speed > INT_MAX ? 7 : static_cast<int>(speed);
  o.tickerAtTop = isTop(read(kKeyTickerPosition, "Top"));
  o.tickerTextBold = isOn(read(kKeyTickerTextBold, "On"));
  const std::string size = toLowerAnsi(read(kKeyTickerTextSize, "Large"));
  // A missing key gives Large, but any other text, an empty value or a misspelling included, reads
  // as Jumbo.
  o.tickerTextSize = size == "small" ? TickerTextSize::Small
                     : size == "large" ? TickerTextSize::Large
                                       : TickerTextSize::Jumbo;
  o.buttonBarAtTop = isTop(read(kKeyButtonBarLocation, "Top"));
  // The button bar defaults to plain text, while the ticker defaults to bold.
  o.buttonBarTextBold = isOn(read(kKeyButtonBarTextBold, "Off"));
  return o;
}

BrowserOptions readBrowserOptions(const ProfileFile& file, ReadMode mode) {
  BrowserOptions o;
  o.browser = file.readString(kSectionBrowserOptions, kKeyBrowser, kBrowserDefault);
  o.tickerLocation = file.readString(kSectionBrowserOptions, kKeyTickerLocation, "");
  // Player mode counts any non-empty value other than kBrowserDefault as its own browser, and the
  // editor only the exact kBrowserTavo. Both comparisons respect case.
  if (mode == ReadMode::Player)
    o.ownBrowser = !o.browser.empty() && o.browser != kBrowserDefault;
  else
    o.ownBrowser = o.browser == kBrowserTavo;
  return o;
}

std::vector<ButtonEntry> readButtons(const ProfileFile& file, ReadMode mode) {
  std::vector<ButtonEntry> buttons;
  if (mode == ReadMode::Player) {
    // Player mode reads Button1 up to the kMaxButtons number, so a higher number is never read. A
    // button with an empty caption is skipped, but its action may be empty, and its number is
    // kept, gaps included.
    for (int n = 1; n <= kMaxButtons; ++n) {
      const std::string number = std::to_string(n);
      std::string caption = file.readString(kSectionButtons, "Button" + number, "");
      if (caption.empty()) continue;
      buttons.push_back({n, std::move(caption), file.readString(kSectionButtons, "Action" + number, "")});
    }
    return buttons;
  }
  int row = 0;
  // Editor mode takes the pairs in file order and numbers its rows from 1, whatever numbers the
  // keys carry.
  for (auto& pair : readPairsInFileOrder(file, kSectionButtons, "button", "action"))
    buttons.push_back({++row, std::move(pair.first), std::move(pair.second)});
  return buttons;
}

std::vector<SearchEntry> readSearchLinks(const ProfileFile& file, ReadMode mode) {
  std::vector<SearchEntry> engines;
  if (mode == ReadMode::Player) {
    for (auto& name : file.numberedValues(kSectionSearchLinks, "SearchName")) {
      std::string address = file.readString(kSectionSearchLinks, "SearchAction" + std::to_string(name.number), "");
      // An engine needs both a name and an address, so a missing or empty SearchAction drops it.
      if (address.empty()) continue;
      engines.push_back({name.number, std::move(name.value), std::move(address)});
    }
    return engines;
  }
  int row = 0;
  for (auto& pair : readPairsInFileOrder(file, kSectionSearchLinks, "searchname", "searchacti"))
    engines.push_back({++row, std::move(pair.first), std::move(pair.second)});
  return engines;
}

std::vector<std::string> readUpdateDownloads(const ProfileFile& file) {
  std::vector<std::string> addresses;
  // The empty prefix takes keys that are bare numbers, such as "1" and "2", with non-empty values,
  // in ascending number order.
  for (auto& v : file.numberedValues(kSectionUpdateDownloads, "")) addresses.push_back(std::move(v.value));
  return addresses;
}

ProviderSettings readProviderSettings(const std::string& providerFolder, ReadMode mode) {
  // One load serves every part, and a missing or unreadable file yields all defaults.
  const ProfileFile file = ProfileFile::load(settingsFilePath(providerFolder));
  ProviderSettings s;
  s.sponsor = readSponsorOptions(file, mode);
  s.viewing = readViewingOptions(file);
  s.browser = readBrowserOptions(file, mode);
  s.buttons = readButtons(file, mode);
  s.searchLinks = readSearchLinks(file, mode);
  s.updateDownloads = readUpdateDownloads(file);
  return s;
}

bool writeSponsorOptions(const std::string& providerFolder, const SponsorOptions& options) {
  return editFile(providerFolder,
                  [&](ProfileFile& file) { return file.writeStrings(kSectionSponsorOptions, sponsorEntries(options)); });
}

bool writeStreamingAdText(const std::string& providerFolder, std::string_view fileName) {
  return editFile(providerFolder,
                  [&](ProfileFile& file) { return file.writeString(kSectionSponsorOptions, kKeyStreamingAdText, fileName); });
}

bool writeViewingOptions(const std::string& providerFolder, const ProviderViewingOptions& options) {
  return editFile(providerFolder,
                  [&](ProfileFile& file) { return file.writeStrings(kSectionViewingOptions, viewingEntries(options)); });
}

bool writeAppearance(const std::string& providerFolder, const ProviderViewingOptions& viewing,
                     const SponsorOptions& sponsor) {
  return editFile(providerFolder, [&](ProfileFile& file) {
    // Both sections change in one load and save. If either write is refused, nothing is saved.
    return file.writeStrings(kSectionViewingOptions, viewingEntries(viewing)) &&
           file.writeStrings(kSectionSponsorOptions, sponsorEntries(sponsor));
  });
}

bool writeBrowserOptions(const std::string& providerFolder, bool ownBrowser, std::string_view tickerLocation) {
  return editFile(providerFolder, [&](ProfileFile& file) {
    return file.writeStrings(kSectionBrowserOptions, {{kKeyBrowser, ownBrowser ? kBrowserTavo : kBrowserDefault},
                                                      {kKeyTickerLocation, std::string(tickerLocation)}});
  });
}

bool writeButtons(const std::string& providerFolder, const std::vector<GridPair>& rows) {
  // The keys are written as "Button"/"Action" and read back with lower-case prefixes, which match
  // because prefixes compare without regard to case.
  return writeGridPairs(providerFolder, kSectionButtons, "Button", "Action", rows);
}

bool writeSearchLinks(const std::string& providerFolder, const std::vector<GridPair>& rows) {
  return writeGridPairs(providerFolder, kSectionSearchLinks, "SearchName", "SearchAction", rows);
}

}  // namespace tavo::provider
