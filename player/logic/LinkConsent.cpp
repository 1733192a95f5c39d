// SPDX-License-Identifier: Apache-2.0
#include "player/logic/LinkConsent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/QxMisc.h"

namespace tavo::player::consent {

namespace {

namespace fs = std::filesystem;

bool isSchemeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

// What content sniffing says when it can only name the container or nothing
// at all: it neither confirms nor contradicts the name.
bool isUninformativeContentType(std::string_view type) {
  static constexpr std::array<std::string_view, 6> kTypes{
      "", "application/octet-stream", "application/zip", "application/x-ole-storage", "application/x-zerosize",
      "text/plain"};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

}  // namespace

FileFacts examineFile(const std::string& path) {
  FileFacts facts;
  facts.path = path;
  std::error_code ec;
  const fs::path resolved = fs::canonical(fs::u8path(path), ec);
  if (ec) return facts;  // missing, or a link that leads nowhere
  facts.path = resolved.string();
  const fs::file_status status = fs::status(resolved, ec);
  if (ec) return facts;
  facts.exists = true;
  facts.regularFile = fs::is_regular_file(status);
  constexpr fs::perms kExecutable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  facts.executableBit = (status.permissions() & kExecutable) != fs::perms::none;
  return facts;
}

std::string addressScheme(std::string_view address) {
  // Leading blanks and control characters, and tabs and line breaks inside,
  // are dropped by the programs that read addresses: "  java\tscript:" is
  // "javascript:" to them, and so it is here.
  while (!address.empty() && static_cast<unsigned char>(address.front()) <= ' ') address.remove_prefix(1);
  std::string scheme;
  bool colon = false;
  for (const char c : address) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ':') {
      colon = true;
      break;
    }
    if (!isSchemeCharacter(c)) break;
    scheme += c;
  }
  // A scheme begins with a letter and has two characters at least ("C:" is a drive).
  if (colon && scheme.size() >= 2 && std::isalpha(static_cast<unsigned char>(scheme[0]))) return toLowerAnsi(scheme);
  return startsWithIgnoreCase(address, "www.") ? "http" : "";
}

bool isPlainDataType(std::string_view type) {
  static constexpr std::array<std::string_view, 3> kFamilies{"image/", "audio/", "video/"};
  static constexpr std::array<std::string_view, 2> kOfficeFamilies{"application/vnd.openxmlformats-officedocument.",
                                                                   "application/vnd.oasis.opendocument."};
  static constexpr std::array<std::string_view, 12> kTypes{
      "text/plain",         "text/html",          "application/xhtml+xml",  "text/csv",
      "text/rtf",           "application/rtf",    "application/pdf",        "application/msword",
      "application/vnd.ms-excel", "application/vnd.ms-powerpoint", "application/ogg", "text/markdown"};
  const auto startsWith = [&](std::string_view prefix) { return type.starts_with(prefix); };
  return std::any_of(kFamilies.begin(), kFamilies.end(), startsWith) ||
         std::any_of(kOfficeFamilies.begin(), kOfficeFamilies.end(), startsWith) ||
         std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

Verdict addressVerdict(std::string_view address) {
  const std::string scheme = addressScheme(address);
  if (scheme == "http" || scheme == "https" || scheme == "mailto") return Verdict::OpenAtOnce;
  if (scheme == "javascript" || scheme == "data") return Verdict::Never;
  return Verdict::Ask;
}

Verdict fileVerdict(const FileFacts& file) {
  if (!file.exists || !file.regularFile || file.executableBit) return Verdict::Ask;
  // Both views must agree that this is data: the name decides which program
  // the desktop picks, the content what the file really is. Content sniffing
  // that only sees a container or plain text neither confirms nor refutes.
  const bool nameSaysData = isPlainDataType(file.typeByName);
  const bool nameSilent = file.typeByName.empty() || file.typeByName == "application/octet-stream";
  const bool contentSaysData = isPlainDataType(file.typeByContent);
  const bool contentSilent = isUninformativeContentType(file.typeByContent);
  if (!(nameSaysData || nameSilent) || !(contentSaysData || contentSilent)) return Verdict::Ask;
  if (!nameSaysData && !contentSaysData) return Verdict::Ask;  // nothing says what it is
  return Verdict::OpenAtOnce;
}

std::string addressPermission(std::string_view address) {
  const std::string scheme = addressScheme(address);
  return scheme.empty() ? std::string(address) : scheme + ":";
}

}  // namespace tavo::player::consent
