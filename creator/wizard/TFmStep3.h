// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 3: the thumbnail editor. One set of the thumbnail library at a time:
// pictures with caption and link, a title caption, and the file-type labels
// that choose what the Link button offers.

#include <QLineEdit>
#include <vector>

#include "creator/wizard/TFmSetPage.h"

namespace tavo::creator {

class TFmStep3 : public TFmSetPage {
  Q_OBJECT

 public:
  TFmStep3(CreatorContext& context, QWidget* panel);

  void BtnNewClick() override;
  void BtnLinkClick();

  QLabel* LbTitleCaption;
  QLineEdit* EdTitleCaption;
  QPushButton* BtnLink;

 protected:
  void rowsToGrid(const EditorSet& set) override;
  EditorSet setFromGrid() const override;
  const char* settingsSection() const override { return "Step3"; }
  const char* settingsKey() const override { return "CurThumbnail"; }
  DialogChoice browseDialog() const override;
};

QString thumbnailInstructions();

}  // namespace tavo::creator
