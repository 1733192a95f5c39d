// SPDX-License-Identifier: Apache-2.0
#include "platform/QtText.h"

#include "common/TextEncoding.h"

namespace tavo::platform {

// The bytes become UTF-8 under the rules of common/TextEncoding.h and are then decoded. Passing
// the size keeps any zero bytes inside the text.
QString fromFileText(std::string_view bytes) {
  const std::string utf8 = fileTextToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toFileText(const QString& text, bool* storedAsUtf8) {
  const QByteArray utf8 = text.toUtf8();
  EncodedText encoded = utf8ToFileText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  // A null pointer simply skips this report.
  if (storedAsUtf8) *storedAsUtf8 = encoded.storedAsUtf8;
  return std::move(encoded.bytes);
}

// The stored bytes let utf8ToFileTextKeeping give back exactly those bytes when the edited text
// still reads the same as them.
std::string toFileText(const QString& text, std::string_view stored, bool* storedAsUtf8) {
  const QByteArray utf8 = text.toUtf8();
  EncodedText encoded =
      utf8ToFileTextKeeping(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), stored);
  if (storedAsUtf8) *storedAsUtf8 = encoded.storedAsUtf8;
  return std::move(encoded.bytes);
}

QString fromPath(const std::string& path) {
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

// The inverse of fromPath: both directions treat paths as UTF-8.
std::string toPath(const QString& path) { return path.toUtf8().toStdString(); }

}  // namespace tavo::platform
