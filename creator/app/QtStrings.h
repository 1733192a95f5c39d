// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's texts are UTF-8 std::strings in its plain rules and QStrings in
// its windows; these two convert between them where a form shows or reads one.

#include <QString>
#include <string>

namespace tavo::creator {

inline QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string s(const QString& text) { return text.toStdString(); }

}  // namespace tavo::creator
