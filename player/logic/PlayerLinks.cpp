// SPDX-License-Identifier: Apache-2.0
#include "player/logic/PlayerLinks.h"

#include <algorithm>
#include <cctype>

#include "format/ProfileFile.h"

namespace tavo::player {

namespace {

// "https:", "file:", "mailto:"; a drive letter ("C:") is no scheme.
bool hasScheme(std::string_view value) {
  const std::size_t colon = value.find(':');
  // A colon at position 0 or 1 is no scheme, which keeps a drive letter such as "C:" out; "file:x"
  // passes with its colon at 4.
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(value[0]))) return false;
  // Scheme characters are letters, digits, '+', '-' and '.', so "help/a:b" has no scheme because
  // of its '/'.
  return std::all_of(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '+' || c == '-' || c == '.';
  });
}

std::string configured(const ProfileFile& file, std::string_view key, std::string_view fallback,
                       const std::string& programFolder) {
  std::string value = file.readString(kLinksSection, key, fallback);
  // Blanks around a value typed by hand are no part of an address.
  const auto first = value.find_first_not_of(" \t");
  value = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(" \t") - first + 1);
  // Only a value that is blank after trimming falls back to the default; any other value is
  // resolved as typed.
  if (value.empty()) value = fallback;
  return resolveConfiguredLink(value, programFolder);
}

}  // namespace

std::string resolveConfiguredLink(std::string_view value, const std::string& programFolder) {
  if (hasScheme(value)) return std::string(value);
  std::string relative(value);
  // With the folder "/app/", the value "help\index.html" becomes "/app/help/index.html".
  std::replace(relative.begin(), relative.end(), '\\', '/');
  if (!relative.empty() && relative.front() == '/') return relative;  // already a full path
  return programFolder + relative;
}

namespace {

PlayerLinks linksFrom(const ProfileFile& file, const std::string& programFolder) {
  PlayerLinks links;
  links.webSite = configured(file, "Web Site", "help/", programFolder);
  // The value is never empty here, because a blank value falls back to "help/" and resolving only
  // adds to it. The trailing slash lets addSubscribersPage append its path directly.
  if (links.webSite.back() != '/') links.webSite += '/';
  links.productPage = configured(file, "Product Page", "help/index.html", programFolder);
  links.creatorPage = configured(file, "Creator Page", "help/creator.html", programFolder);
  links.contentPage = configured(file, "Content Page", "help/content.html", programFolder);
  links.supportPage = configured(file, "Support Page", "help/index.html", programFolder);
  return links;
}

}  // namespace

PlayerLinks parsePlayerLinks(std::string_view configText, const std::string& programFolder) {
  // Gives the same result as reading the file, from text held in memory.
  return linksFrom(ProfileFile::parse(configText), programFolder);
}

PlayerLinks readPlayerLinks(const std::string& programFolder) {
  return linksFrom(ProfileFile::load(programFolder + kPlayerConfigFileName), programFolder);
}

}  // namespace tavo::player
