// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/PublisherSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/TextEncoding.h"
#include "creator/logic/CreatorSettings.h"
#include "format/ProfileFile.h"

namespace tavo::creator {

namespace {

// All publisher keys live in this one section of the settings file.
constexpr const char* kSection = "Creator";

std::string fileText(const std::string& utf8) { return utf8ToFileText(utf8).bytes; }

}  // namespace

// Backslashes are doubled first so that decoding can tell a literal "\" from a line break.
// Example: "a", CR LF, "b\c" becomes a\nb\\c.
std::string encodeLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r' || c == '\n') {
      out += "\\n";
      // CR LF counts as one break; a lone CR or LF also becomes "\n".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// "\n" becomes CR LF and "\\" becomes "\"; any other backslash, including a trailing one, is kept
// as is. A round trip therefore turns every break into CR LF.
std::string decodeLines(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
      out += line[i + 1] == 'n' ? "\r\n" : "\\";
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

PublisherSettings readPublisherSettings(const std::string& settingsFile) {
  const ProfileFile file = ProfileFile::load(settingsFile);
  auto text = [&](const char* key) { return fileTextToUtf8(file.readString(kSection, key, "")); };
  PublisherSettings s;
  s.ftpServer = text("FTPServer");
  s.ftpUserName = text("FTPUserName");
  s.cdDir = text("CDDir");
  // Each flag defaults to false when the key is missing.
  s.zipUserCanBrowse = file.readBool(kSection, "ZipUserCanBrowse", false);
  s.zipPwRequired = file.readBool(kSection, "ZipPWRequired", false);
  s.zipShowInfo = file.readBool(kSection, "ZipShowInfo", false);
  s.zipPw = text("ZipPW");
  s.zipInfoTitle = text("ZipInfoTitle");
  // Escapes are removed from the file bytes before conversion to UTF-8, the mirror of the write
  // order, where the text is converted first and then encoded.
  s.zipInfoText = fileTextToUtf8(decodeLines(file.readString(kSection, "ZipInfoText", "")));
  s.nwLaunchEMail = file.readBool(kSection, "NWLaunchEMail", false);
  s.nwCreateShortcut = file.readBool(kSection, "NWCreateShortcut", false);
  s.nwSchedCopy = file.readBool(kSection, "NWSchedCopy", false);
  return s;
}

void writePublisherSettings(const std::string& settingsFile, const PublisherSettings& s) {
  // The permissions are fixed, and a missing file created, before any password is written into it.
  if (!keepSettingsFilePrivate(settingsFile))
    throw SettingsFileError("Cannot make " + settingsFile + " private to its owner");
  ProfileFile file = ProfileFile::load(settingsFile);
  if (file.unreadable()) throw SettingsFileError("Cannot read " + settingsFile);
  // Flags are stored as "1" or "0".
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  file.writeStrings(kSection, {{"FTPServer", fileText(s.ftpServer)},
                               {"FTPUserName", fileText(s.ftpUserName)},
                               {"CDDir", fileText(s.cdDir)},
                               {"ZipUserCanBrowse", flag(s.zipUserCanBrowse)},
                               {"ZipPWRequired", flag(s.zipPwRequired)},
                               {"ZipShowInfo", flag(s.zipShowInfo)},
                               {"ZipPW", fileText(s.zipPw)},
                               {"ZipInfoTitle", fileText(s.zipInfoTitle)},
                               {"ZipInfoText", encodeLines(fileText(s.zipInfoText))},
                               {"NWLaunchEMail", flag(s.nwLaunchEMail)},
                               {"NWCreateShortcut", flag(s.nwCreateShortcut)},
                               {"NWSchedCopy", flag(s.nwSchedCopy)}});
  std::string error;
  if (!file.save(settingsFile, &error))
    throw SettingsFileError("Cannot write " + settingsFile + (error.empty() ? "" : ": " + error));
}

bool keepSettingsFilePrivate(const std::string& settingsFile) {
  // A file this call creates gets mode 0600 (umask can only remove bits). An existing file is only
  // opened for reading, so its content stays.
  const int fd = ::open(settingsFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  // The path must be a regular file; opening a directory for reading succeeds, so this test is
  // what rejects it.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // The mask includes the setuid, setgid and sticky bits, so any mode other than exactly 0600 is
  // reset.
  if (ok && (st.st_mode & 07777) != 0600) ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return ok;
}

}  // namespace tavo::creator
