// SPDX-License-Identifier: Apache-2.0
#include "player/setup/SetupWizard.h"

#include "player/setup/TFmTavoSetup.h"

namespace tavo::player {

// The form is a local, so it is destroyed as soon as exec returns and nothing survives between
// requests.
void SetupWizard::runModal(const std::string& projectFile) {
  TFmTavoSetup form(platform_, projectFile, programFile_, parent_);
  form.exec();
}

}  // namespace tavo::player
