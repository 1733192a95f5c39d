// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 7: per playlist item, whether the player's bar stays visible, which
// media controls the viewer gets and which synchronized text file goes with
// it; per content provider, the browser its links open in; and the
// presentation parameters box.

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimeEdit>

#include "creator/logic/PlaylistEditing.h"
#include "common/TextEncoding.h"
#include "creator/wizard/TFmProviderPage.h"

namespace tavo::creator {

class TFmStep7 : public TFmProviderPage {
  Q_OBJECT

 public:
  static constexpr int kColNumber = 0, kColEntry = 1, kColTime = 2, kColPlayer = 3, kColControls = 4, kColSync = 5;

  TFmStep7(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  void closePage() override;
  TQxGrid* reportGrid() override { return Grid; }


  void loadProvider() override;
  void saveProvider() override;
  std::vector<PlaylistGridRow> gridRows() const;
  void selectCell(int col, int row);
  // The sync file browse with the open dialog's answer (asked when empty).
  void browseSyncFile(const QString& file = QString());
  void addTypedName();
  // Delete while part of the name box's text is selected: the chosen name
  // leaves the list.
  void removeSelectedName();

  TQxGrid* Grid;
  QComboBox* CBxPlayer;
  QComboBox* CBxControls;
  QPushButton* BtnSyncBrowse;
  QGroupBox* GbParameters;
  QComboBox* CBxPresentationName;
  QDateEdit* DtDate;
  QTimeEdit* DtTime;
  QRadioButton* RbLaunchYes;
  QRadioButton* RbLaunchNo;
  QRadioButton* RbBrowserDefault;
  QRadioButton* RbBrowserTavo;

  std::string tickerLocation;  // read with the provider and written back unchanged

 protected:
  // Enter moves to the next cell.
  bool eventFilter(QObject* watched, QEvent* event) override;
 private:
  // The texts read from the playlist, to write back unchanged.
  FileTextMemory fileTexts_;
  // The same for the names of presentations kept in the creator's settings.
  FileTextMemory presentationNames_;
};

}  // namespace tavo::creator
