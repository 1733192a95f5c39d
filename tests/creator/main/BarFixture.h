// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's bar on a temporary work area with the test platform and
// prompts answered from a script: what the bar's own tests start from.

#include <memory>
#include <string>

#include "creator/main/TFmMain.h"
#include "creator/wizard/TFmWizard.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {

class BarFixture : public WorkAreaFixture {
 protected:
  ~BarFixture() override {
    if (main) main->wizard().hide();
  }

  // Creates the bar on the work area (without showing it).
  TFmMain& start(const QStringList& arguments = {}) {
    main = std::make_unique<TFmMain>(platform.platform(), dialogs, publisher, QString::fromStdString(area),
                                     arguments);
    return *main;
  }
  // A started bar with `name` current (through TavoCreator.ini's CurProject).
  TFmMain& startOn(const std::string& name) {
    if (!isFolder(area + "Projects/" + name)) presentation(name);
    writeSettings("[General]\r\nCurProject=" + name + "\r\n");
    start();
    main->FormShow();
    return *main;
  }

  std::unique_ptr<TFmMain> main;
};

}  // namespace tavo::creator::test
