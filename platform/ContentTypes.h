// SPDX-License-Identifier: Apache-2.0
#pragma once
// Content types from the system's MIME database (the freedesktop.org shared
// MIME info, through QMimeDatabase): what a file's name says it is and what
// its bytes say it is, as MIME type names ("image/png", "application/x-executable").

#include <string>

namespace tavo::platform {

// From the name alone ("application/octet-stream" when the name says nothing).
std::string mimeTypeByName(const std::string& path);
// From the content alone: magic numbers, "#!" lines, "[Desktop Entry]",
// text or not ("application/octet-stream" when nothing matches).
std::string mimeTypeByContent(const std::string& path);

}  // namespace tavo::platform
