// SPDX-License-Identifier: Apache-2.0
#include "platform/ContentTypes.h"

#include <QMimeDatabase>

#include "platform/QtText.h"

namespace tavo::platform {

std::string mimeTypeByName(const std::string& path) {
  // MatchExtension looks at the name alone, so the file need not exist.
  return QMimeDatabase().mimeTypeForFile(fromPath(path), QMimeDatabase::MatchExtension).name().toStdString();
}

std::string mimeTypeByContent(const std::string& path) {
  // MatchContent reads the file's bytes; when none can be read, the result is the default type.
  return QMimeDatabase().mimeTypeForFile(fromPath(path), QMimeDatabase::MatchContent).name().toStdString();
}

}  // namespace tavo::platform
