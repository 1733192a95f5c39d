// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/CreatorSettings.h"

#include "common/TextEncoding.h"
#include "format/IniFunctions.h"
#include "format/ProfileFile.h"

namespace tavo::creator {

namespace {

// Writers load the whole file first so that keys they do not touch survive the save. An unreadable
// file throws instead of being replaced by one that holds only the new keys.
ProfileFile loadOrThrow(const std::string& path) {
  ProfileFile file = ProfileFile::load(path);
  if (file.unreadable()) throw SettingsFileError("Cannot read " + path);
  return file;
}

// The save's own reason is appended when it gave one, as "Cannot write <path>: <reason>";
// otherwise the message ends at the path.
void saveOrThrow(const ProfileFile& file, const std::string& path) {
  std::string error;
  if (!file.save(path, &error)) throw SettingsFileError("Cannot write " + path + (error.empty() ? "" : ": " + error));
}

// Only the converted bytes are kept; anything else the conversion returns is dropped.
std::string fileText(const std::string& utf8) { return utf8ToFileText(utf8).bytes; }

}  // namespace

bool isTopPosition(const std::string& screenPosition) { return screenPosition == "Top"; }

// Reading never throws: a missing file or key gives the struct's defaults. ScreenPosition is
// passed through unconverted and is checked later by isTopPosition.
StartSettings CreatorSettings::readStart() const {
  const ProfileFile file = ProfileFile::load(path_);
  StartSettings s;
  s.curProject = fileTextToUtf8(file.readString("General", "CurProject", ""));
  s.playHelpWav = file.readBool("General", "PlayHelpWav", false);
  s.screenPosition = file.readString("General", "ScreenPosition", "Bottom");
  return s;
}

// This is a load, change, save sequence, so a settings file that cannot be read stops the exit
// write with SettingsFileError.
void CreatorSettings::writeExit(const std::string& curProject, bool playHelpWav, bool atTop) const {
  ProfileFile file = loadOrThrow(path_);
  file.writeString("General", "CurProject", fileText(curProject));
  file.writeBool("General", "PlayHelpWav", playHelpWav);
  file.writeString("General", "ScreenPosition", atTop ? "Top" : "Bottom");
  saveOrThrow(file, path_);
}

PageSettings CreatorSettings::readPage() const {
  const ProfileFile file = ProfileFile::load(path_);
  PageSettings s;
  s.initialDir = fileTextToUtf8(file.readString("General", "InitialDir", ""));
  s.overwritePrompt = file.readBool("General", "OverwritePrompt", false);
  return s;
}

void CreatorSettings::writePage(const PageSettings& settings) const {
  ProfileFile file = loadOrThrow(path_);
  file.writeBool("General", "OverwritePrompt", settings.overwritePrompt);
  file.writeString("General", "InitialDir", fileText(settings.initialDir));
  saveOrThrow(file, path_);
}

// The file is still loaded, and may throw, but it is saved only when one of the two keys exists.
// Forgetting sets that were never stored therefore does not rewrite the file.
void CreatorSettings::forgetCurrentSets() const {
  ProfileFile file = loadOrThrow(path_);
  if (!file.hasKey("Step2", "CurSlideShow") && !file.hasKey("Step3", "CurThumbnail")) return;
  file.deleteKey("Step2", "CurSlideShow");
  file.deleteKey("Step3", "CurThumbnail");
  saveOrThrow(file, path_);
}

// Each read passes the struct's starting value as its default, so a missing FontSize gives 9 and a
// missing LeftMargin gives 0.3. Every key is read from the path directly rather than through a
// loaded ProfileFile.
ReportSettings CreatorSettings::readReports() const {
  ReportSettings r;
  r.fontName = fileTextToUtf8(iniReadStringDefault(path_, "Reports", "FontName", r.fontName));
  r.fontSize = iniReadIntegerDefault(path_, "Reports", "FontSize", r.fontSize);
  r.headerFontSize = iniReadIntegerDefault(path_, "Reports", "HeaderFontSize", r.headerFontSize);
  r.leftMargin = iniReadFloatDefault(path_, "Reports", "LeftMargin", r.leftMargin);
  r.topMargin = iniReadFloatDefault(path_, "Reports", "TopMargin", r.topMargin);
  return r;
}

}  // namespace tavo::creator
