// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 8: the buttons of each content provider's button bar in the player. A
// grid of up to ten buttons (name and action), the file-type labels that
// choose what Browse offers, and the browse that writes the action.

#include <QLabel>
#include <vector>

#include "creator/logic/ButtonAssignments.h"
#include "creator/wizard/TFmProviderPage.h"

namespace tavo::creator {

class TFmStep8 : public TFmProviderPage {
  Q_OBJECT

 public:
  static constexpr int kColNumber = 0, kColName = 1, kColAction = 2;

  TFmStep8(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  TQxGrid* reportGrid() override { return Grid; }


  void loadProvider() override;
  void saveProvider() override;
  std::vector<provider::GridPair> gridRows() const;

  // Browse for the current row by linkKind; `file` is the open dialog's answer
  // for file kinds (asked when empty).
  void BtnBrowseClick(const QString& file = QString());

  TQxGrid* Grid;
  QPushButton* BtnBrowse;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavo::creator
