// SPDX-License-Identifier: Apache-2.0
#include "platform/OpenOrSay.h"

#include <QFileInfo>

#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

namespace tavo::platform {

// Returns true as soon as the shell accepts. Otherwise the refusal is logged, one information box
// is shown, and then false is returned.
bool openDocumentOrSay(Shell& shell, Messages& messages, const QString& pathOrAddress) {
  if (shell.openDocument(pathOrAddress)) {
    qCDebug(log::links) << "handed to the desktop:" << pathOrAddress;
    return true;
  }
  qCWarning(log::links) << "the desktop could not open" << pathOrAddress;
  const QFileInfo file(pathOrAddress);
  // Only an existing absolute path is named by its file name: for /tmp/a.pdf the box reads "The
  // file “a.pdf” could not be opened". A relative name or an address is quoted whole.
  const bool isFile = file.isAbsolute() && file.exists();
  messages.showInfo((isFile ? "The file \u201C" + file.fileName() + "\u201D could not be opened: "
                            : "\u201C" + pathOrAddress + "\u201D could not be opened: ") +
                    "the desktop has no program to open it with.\n"
                    "Installing one (or xdg-utils, the desktop's opener) lets it open.");
  return false;
}

}  // namespace tavo::platform
