// SPDX-License-Identifier: Apache-2.0
#pragma once
// The publisher's settings: section "Creator" of TavoCreator.ini, read when
// the publisher window is shown and written, every key in this order, when
// it closes. Texts are UTF-8 here and stored with the presentation files'
// encoding. The file holds the EXE password as typed, so it is kept readable
// by its owner only.

#include <string>

namespace tavo::creator {

struct PublisherSettings {
  std::string ftpServer;          // FTPServer
  std::string ftpUserName;        // FTPUserName
  std::string cdDir;              // CDDir
  bool zipUserCanBrowse = false;  // ZipUserCanBrowse
  bool zipPwRequired = false;     // ZipPWRequired
  bool zipShowInfo = false;       // ZipShowInfo
  std::string zipPw;              // ZipPW
  std::string zipInfoTitle;       // ZipInfoTitle
  std::string zipInfoText;        // ZipInfoText, lines joined by CR LF
  bool nwLaunchEMail = false;     // NWLaunchEMail (carried, nothing acts on it)
  bool nwCreateShortcut = false;  // NWCreateShortcut
  bool nwSchedCopy = false;       // NWSchedCopy (carried, nothing acts on it)

  bool operator==(const PublisherSettings&) const = default;
};

// Missing keys give the defaults above.
PublisherSettings readPublisherSettings(const std::string& settingsFile);
// Writes all twelve keys; throws SettingsFileError when the file cannot be
// written. The file is made owner-only (0600) before the password goes in.
void writePublisherSettings(const std::string& settingsFile, const PublisherSettings& settings);

// Makes an existing settings file readable and writable by its owner only,
// or creates it empty so. Writes of the file keep the mode it has. False
// when the mode cannot be set.
bool keepSettingsFilePrivate(const std::string& settingsFile);

// One line of the settings file for a text of several lines and back: "\"
// is written "\\", a line break (CR LF, LF or CR) "\n". Reading turns "\n"
// into CR LF and "\\" into "\"; any other "\" stays, so a single-line
// text written by an older version reads back unchanged unless it holds "\n".
std::string encodeLines(const std::string& text);
std::string decodeLines(const std::string& line);

}  // namespace tavo::creator
