// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 10: the reasons to install the presentation that the player's setup
// shows when the presentation asks for it, with a preview of that page.

#include <QCheckBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "creator/wizard/TFmCustWizardPage.h"
#include "creator/wizard/UpdateOptionsBox.h"

namespace tavo::creator {

class TFmStep10 : public TFmCustWizardPage {
  Q_OBJECT

 public:
  static constexpr int kColNumber = 0, kColReason = 1;

  TFmStep10(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  void closePage() override;
  void savePage() override;
  TQxGrid* reportGrid() override { return GrdReasons; }

  // The reasons of every row from 1, empty rows included.
  std::vector<std::string> reasonRows() const;
  void loadReasons();
  void saveReasons();
  // The check box's enabling rule: the grid is editable only while the setup shows the list.
  void CkBxShowReasonsClick();
  void BtnTestSetupClick();
  // "Edit Updates": stores the update boxes, then opens the Update Site route.
  void BtnEditUpdatesClick();

  TQxGrid* GrdReasons;
  QCheckBox* CkBxShowReasons;
  QPushButton* BtnTestSetup;
  UpdateOptionsBox* GrpUpdates;
 private:
  // The reasons as read, to write back unchanged.
  FileTextMemory fileTexts_;
};

}  // namespace tavo::creator
