// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/PresentationCheck.h"

#include <optional>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "creator/logic/AppearanceRules.h"
#include "creator/logic/PictureHeader.h"
#include "format/Links.h"
#include "format/Playlist.h"
#include "format/ProviderSettings.h"
#include "format/SetFiles.h"
#include "format/TickerText.h"

namespace tavo::creator {

namespace {

// The steps where each kind of content is edited.
constexpr int kStepAppearance = 4;  // sponsor pictures and links, ticker texts
// Each finding carries one of these step numbers, so the publish question can point to where the
// content is edited; stepText turns 5 into "Step 5".
constexpr int kStepSlideshows = 2;
constexpr int kStepThumbnails = 3;
constexpr int kStepPlaylists = 5;
constexpr int kStepPlaylistText = 6;
constexpr int kStepButtons = 8;

// Here: the name resolves to an existing file. Missing: it resolves inside the presentation but
// nothing is there, or a set member lies outside its set folder. Outside: it leads out of the
// presentation root.
enum class Found { Here, Missing, Outside };

// Checks one channel folder and appends its findings to the shared vector. root_ and name_ are
// references, so an instance must not outlive those strings; checkPresentation uses it as a
// temporary and runs it at once.
class ChannelCheck {
 public:
  // folder_ is the channel folder, the root followed by the channel name with a trailing
  // separator. Every relative name is resolved against it unless a set folder is given.
  ChannelCheck(const std::string& root, int index, const std::string& name, std::vector<CheckFinding>& out)
      : root_(root), folder_(withTrailingSeparator(root + name)), index_(index), name_(name), out_(out) {}

  // Findings come out in this order: sponsor, buttons, ticker texts, playlist, sets. The publish
  // question shows only the first five, so this order decides which ones are seen.
  void run() {
    const provider::ProviderSettings settings = provider::readProviderSettings(folder_, ReadMode::Player);
    checkSponsor(settings.sponsor);
    for (const provider::ButtonEntry& b : settings.buttons)
      link(b.action, kStepButtons, CheckedKind::Link, "Button " + std::to_string(b.number) + " \"" + b.caption + "\"");
    checkTickerTexts(settings.sponsor.streamingAdText);
    checkPlaylist();
    checkSets();
  }

 private:
  // index_ and name_ tag every finding with its channel. Only the WrongSize finding fills detail.
  void add(int step, CheckedKind kind, std::string where, const std::string& stored, CheckProblem problem,
           std::string detail = {}) {
    out_.push_back({index_, name_, step, kind, std::move(where), stored, problem, std::move(detail)});
  }
  // Maps a failed lookup to its problem: Outside becomes LeavesFolder, anything else Missing.
  // Callers call it only when the result is not Here.
  void add(int step, CheckedKind kind, std::string where, const std::string& stored, Found found) {
    add(step, kind, std::move(where), stored,
        found == Found::Outside ? CheckProblem::LeavesFolder : CheckProblem::Missing);
  }

  // A file named relative to `folder` (the channel folder unless given).
  Found file(const std::string& stored, std::string* path = nullptr, const std::string& folder = {}) {
    // Names resolve relative to the chosen folder but must stay under root_; resolveInside gives
    // nothing when they leave it.
    const std::optional<std::string> found = resolveInside(root_, folder.empty() ? folder_ : folder, stored);
    if (!found) return Found::Outside;
    if (!isFile(*found)) return Found::Missing;
    if (path) *path = *found;
    return Found::Here;
  }

  // A file named by a set: it must lie in the set folder.
  Found setFile(const std::string& setFolder, const std::string& stored, std::string* path = nullptr) {
    // fileInSet gives a path only for a name inside the set folder; such a name counts as Here
    // only if the file exists.
    if (const std::optional<std::string> found = fileInSet(setFolder, stored)) {
      if (!isFile(*found)) return Found::Missing;
      if (path) *path = *found;
      return Found::Here;
    }
    // Outside the set folder: the player does not look there; worse when it
    // also leaves the presentation.
    return resolveInside(root_, withTrailingSeparator(setFolder), stored) ? Found::Missing : Found::Outside;
  }

  // A link as the player's dispatcher takes it; `setFolder` is where a
  // thumbnail caption's documents are looked for first.
  void link(const std::string& stored, int step, CheckedKind kind, const std::string& where,
            const std::string& setFolder = {}) {
    // An empty stored link means no link is set, and it gives no finding.
    if (stored.empty()) return;
    // The player reads "&&" as "&" (a caption's way of showing one) before it
    // looks a link up; findings show the link as stored.
    const std::string text = collapseRuns(stored, '&');
    // Classification and lookup use the collapsed text, so "Q&&A.htm" is looked up as "Q&A.htm",
    // while the finding still shows "Q&&A.htm".
    const ClassifiedLink c = classifyLink(text);
    switch (c.kind) {
      case LinkClass::Channel: {
        // A channel link resolves against the presentation root. It passes only when that folder
        // holds the provider settings file; an empty name is Missing even when it resolves.
        const std::optional<std::string> channel = resolveInside(root_, root_, c.name);
        if (!channel)
          add(step, kind, where, stored, Found::Outside);
        else if (c.name.empty() || !fileExistsIn(withTrailingSeparator(*channel), project::kProviderFileName))
          add(step, kind, where, stored, Found::Missing);
        return;
      }
      case LinkClass::Slideshow:
      case LinkClass::Thumbnails: {
        const char* definition = c.kind == LinkClass::Slideshow ? kSlideshowFileName : kThumbnailFileName;
        // The definition file is looked for in the named subfolder of the channel, "Trip" giving
        // "Trip\<definition>", or in the channel folder itself for an empty name. A plain link's
        // finding is reported as a Set; other kinds keep theirs.
        const std::string inSet = c.name.empty() ? definition : c.name + "\\" + definition;
        const Found found = file(inSet);
        if (found != Found::Here) add(step, kind == CheckedKind::Link ? CheckedKind::Set : kind, where, stored, found);
        return;
      }
      // Browser and setup links name nothing on disk, so there is nothing to check.
      case LinkClass::Browser:
      case LinkClass::Setup:
        return;
      case LinkClass::Program:
      case LinkClass::TickerText: {
        const Found found = file(text);
        if (found != Found::Here) add(step, kind, where, stored, found);
        return;
      }
      case LinkClass::Document: {
        // For a thumbnail caption, a document in the set folder wins. Otherwise it falls back to
        // the channel folder, and an address is excused only after both lookups fail.
        if (!setFolder.empty() && file(text, nullptr, withTrailingSeparator(setFolder)) == Found::Here) return;
        const Found found = file(text);
        if (found == Found::Here) return;
        // Web and mail addresses go to the browser and are not fetched here.
        if (isAddress(text)) return;
        add(step, kind, where, stored, found);
        return;
      }
    }
  }

  // A wantedWidth of 0 skips the size check, as for the sound player graphic. An unreadable
  // picture header also gives no finding.
  void picture(const std::string& stored, const std::string& where, int wantedWidth = 0, int wantedHeight = 0) {
    if (stored.empty()) return;
    std::string path;
    const Found found = file(stored, &path);
    if (found != Found::Here) {
      add(kStepAppearance, CheckedKind::Picture, where, stored, found);
      return;
    }
    if (wantedWidth == 0) return;
    const std::optional<PictureSize> size = pictureSizeOf(path);
    if (!size) return;
    const SizeNote note = pictureSizeNote(size->width, size->height, wantedWidth, wantedHeight);
    // The detail reads like "640 x 480, should be 468 x 60", with the found size first.
    if (!note.matches)
      add(kStepAppearance, CheckedKind::Picture, where, stored, CheckProblem::WrongSize,
          std::to_string(size->width) + " x " + std::to_string(size->height) + ", should be " +
              std::to_string(wantedWidth) + " x " + std::to_string(wantedHeight));
  }

  void checkSponsor(const provider::SponsorOptions& s) {
    picture(s.logoImage, "Sponsor logo", kSponsorLogoWidth, kSponsorLogoHeight);
    picture(s.boxImage, "Sponsor box", kSponsorBoxWidth, kSponsorBoxHeight);
    picture(s.soundPlayerGraphic, "Sound player graphic");
    link(s.logoLink, kStepAppearance, CheckedKind::Link, "Sponsor logo link");
    link(s.boxLink, kStepAppearance, CheckedKind::Link, "Sponsor box link");
    link(s.captionLink, kStepAppearance, CheckedKind::Link, "Caption link");
    link(s.soundPlayerGraphicLink, kStepAppearance, CheckedKind::Link, "Sound player graphic link");
  }

  // Lines are numbered from 1 in the location text.
  void tickerLinks(const std::vector<TickerLine>& lines, const std::string& fileName) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      link(lines[i].hotlink, kStepAppearance, CheckedKind::Link, fileName + " line " + std::to_string(i + 1));
  }

  // NoTickerText is reported when the idle ticker file is missing or every line's text is empty.
  // Its hotlinks are still checked in either case.
  void checkTickerTexts(const std::string& streamingAdText) {
    std::string path;
    bool hasText = false;
    if (file(kIdleTickerFileName, &path) == Found::Here) {
      const std::vector<TickerLine> lines = readTickerText(path, ReadMode::Player);
      for (const TickerLine& line : lines) hasText = hasText || !line.text.empty();
      tickerLinks(lines, kIdleTickerFileName);
    }
    if (!hasText)
      add(kStepAppearance, CheckedKind::TickerText, "Idle ticker text", kIdleTickerFileName,
          CheckProblem::NoTickerText);
    // An empty streaming ad name means none is set; only a named but missing file is reported.
    if (streamingAdText.empty()) return;
    const Found found = file(streamingAdText, &path);
    if (found != Found::Here) {
      add(kStepAppearance, CheckedKind::TickerText, "Streaming ad text", streamingAdText, found);
      return;
    }
    tickerLinks(readTickerText(path, ReadMode::Player), lastPathName(streamingAdText));
  }

  void checkPlaylist() {
    // A channel without a playlist file gives no playlist findings at all.
    if (!playlistExists(folder_)) return;
    for (const PlaylistItem& item : readPlaylist(folder_, ReadMode::Player)) {
      link(item.item, kStepPlaylists, CheckedKind::PlaylistItem, "Playlist item " + item.key);
      // Items without options, or whose options name no synchronized file, have only their item
      // link checked.
      const std::string sync = item.options ? item.options->syncFileName : std::string();
      if (sync.empty()) continue;
      const std::string where = "Playlist item " + item.key + " text";
      std::string path;
      const Found found = file(sync, &path);
      if (found != Found::Here) {
        add(kStepPlaylistText, CheckedKind::SyncFile, where, sync, found);
        continue;
      }
      const std::vector<SyncRow> rows = readSyncRows(path);
      for (std::size_t i = 0; i < rows.size(); ++i)
        // Banner and question lines carry pictures and questions in their
        // fields; only a plain line's fourth field is a hotlink.
        if (rows[i].text.find('|') == std::string::npos)
          link(rows[i].hotlink, kStepPlaylistText, CheckedKind::Link,
               lastPathName(sync) + " line " + std::to_string(i + 1));
    }
  }

  // Every subfolder of the channel is checked, named by the playlist or not. A folder holding both
  // definition files is checked as a slideshow and as thumbnails.
  void checkSets() {
    std::vector<std::string> sets;
    listSubfolders(folder_, sets);
    for (const std::string& set : sets) {
      const std::string setFolder = folder_ + set;
      if (fileExistsIn(withTrailingSeparator(setFolder), kSlideshowFileName)) checkSlideshow(set, setFolder);
      if (fileExistsIn(withTrailingSeparator(setFolder), kThumbnailFileName)) checkThumbnails(set, setFolder);
    }
  }

  // A set member must lie in its set folder; see setFile for how Missing and Outside are told
  // apart.
  void setMember(int step, CheckedKind kind, const std::string& setFolder, const std::string& stored,
                 const std::string& where) {
    if (stored.empty()) return;
    const Found found = setFile(setFolder, stored);
    if (found != Found::Here) add(step, kind, where, stored, found);
  }

  void checkSlideshow(const std::string& set, const std::string& setFolder) {
    const SlideshowSet show = readSlideshowSet(setFolder, ReadMode::Player);
    const std::string prefix = "Slideshow " + set;
    setMember(kStepSlideshows, CheckedKind::Sound, setFolder, show.audioFile, prefix + " sound");
    setMember(kStepSlideshows, CheckedKind::SyncFile, setFolder, show.syncFileName, prefix + " text");
    for (std::size_t i = 0; i < show.images.size(); ++i) {
      const std::string where = prefix + " picture " + std::to_string(i + 1);
      setMember(kStepSlideshows, CheckedKind::Picture, setFolder, show.images[i].file, where);
      // Slideshow picture links resolve against the channel folder only. Thumbnail links try the
      // set folder first.
      link(show.images[i].hotlink, kStepSlideshows, CheckedKind::Link, where + " link");
    }
  }

  void checkThumbnails(const std::string& set, const std::string& setFolder) {
    const ThumbnailSet thumbs = readThumbnailSet(setFolder, ReadMode::Player);
    const std::string prefix = "Thumbnails " + set;
    setMember(kStepThumbnails, CheckedKind::Sound, setFolder, thumbs.audioFile, prefix + " sound");
    for (std::size_t i = 0; i < thumbs.images.size(); ++i) {
      const std::string where = prefix + " picture " + std::to_string(i + 1);
      setMember(kStepThumbnails, CheckedKind::Picture, setFolder, thumbs.images[i].file, where);
      link(thumbs.images[i].link, kStepThumbnails, CheckedKind::Link, where + " link", setFolder);
    }
  }

  const std::string& root_;
  std::string folder_;
  int index_;
  const std::string& name_;
  std::vector<CheckFinding>& out_;
};

}  // namespace

// The position in providers is the channel index. Empty slots are skipped but still use up an
// index, so every finding's index matches its channel's slot.
std::vector<CheckFinding> checkPresentation(const std::string& presentationFolder,
                                            const std::vector<std::string>& providers) {
  std::vector<CheckFinding> findings;
  const std::string root = withTrailingSeparator(presentationFolder);
  for (std::size_t i = 0; i < providers.size(); ++i) {
    if (providers[i].empty()) continue;
    ChannelCheck(root, static_cast<int>(i), providers[i], findings).run();
  }
  return findings;
}

// The return after the switch covers values outside the enumerators.
std::string kindText(CheckedKind kind) {
  switch (kind) {
    case CheckedKind::Link: return "Link";
    case CheckedKind::Picture: return "Picture";
    case CheckedKind::Sound: return "Sound";
    case CheckedKind::Set: return "Set";
    case CheckedKind::PlaylistItem: return "Playlist item";
    case CheckedKind::SyncFile: return "Synchronized file";
    case CheckedKind::TickerText: return "Ticker text";
  }
  return {};
}

std::string problemText(const CheckFinding& f) {
  switch (f.problem) {
    case CheckProblem::Missing: return "not found";
    case CheckProblem::LeavesFolder: return "leaves the presentation folder";
    case CheckProblem::WrongSize: return "wrong size: " + f.detail;
    case CheckProblem::NoTickerText: return "no ticker text";
  }
  return {};
}

std::string stepText(int step) { return "Step " + std::to_string(step); }

// Lines end in "\r\n". At most five findings are listed, each as channel, location, optional name
// in parentheses, problem and step; with 8 findings the last line reads "... and 3 more".
std::string publishQuestion(const std::vector<CheckFinding>& findings) {
  std::string text = "The presentation check found problems:\r\n\r\n";
  constexpr std::size_t kShown = 5;
  for (std::size_t i = 0; i < findings.size() && i < kShown; ++i) {
    const CheckFinding& f = findings[i];
    text += f.channel + ", " + f.where + (f.name.empty() ? "" : " (" + f.name + ")") + ": " + problemText(f) +
            " - " + stepText(f.step) + "\r\n";
  }
  if (findings.size() > kShown)
    text += "... and " + std::to_string(findings.size() - kShown) + " more (\"Check Presentation\" in Step 11 lists them all)\r\n";
  text += "\r\nPublish it anyway?";
  return text;
}

}  // namespace tavo::creator
