// SPDX-License-Identifier: Apache-2.0
#pragma once
// Handing a document or an address to the desktop so that a refusal is seen.

#include <QString>

namespace tavo::platform {

class Messages;
class Shell;

// Opens as Shell::openDocument does; when the desktop refuses (no program
// for the type, no opener at all), the user is told so in a box, and the
// refusal is logged. Returns what the shell returned.
bool openDocumentOrSay(Shell& shell, Messages& messages, const QString& pathOrAddress);

}  // namespace tavo::platform
