// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 11: the presentation's disk space, a test run in the player, the
// check of every channel's links and files, and the way to the publisher.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "creator/logic/PresentationCheck.h"
#include "creator/main/Publisher.h"
#include "creator/wizard/TFmCustWizardPage.h"

namespace tavo::creator {

class TFmStep11 : public TFmCustWizardPage {
  Q_OBJECT

 public:
  static constexpr int kColNumber = 0, kColChannel = 1, kColStep = 2, kColKind = 3, kColWhere = 4, kColName = 5,
                       kColProblem = 6;

  TFmStep11(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  void closePage() override;
  void savePage() override;

  void BtnTestClick();
  void BtnDiskSpaceClick();
  void BtnCheckClick();
  void BtnPrintCheckClick();
  void publishClick(Publisher::Page page);
  // Opens the step where the finding of grid row `row` is mended, on its channel.
  void openFinding(int row);

  // One row per content provider: its name and disk space text.
  std::vector<std::pair<std::string, std::string>> providerDiskSpace() const;
  // The wizard's "Print C.P. Disk Space": the content providers' disk space as of now.
  TQxGrid* reportGrid() override;

  QLabel* LbDiskSpace;
  QCheckBox* CkBxRunPlaylist;
  QPushButton* BtnTest;
  QPushButton* BtnDiskSpace;
  QPushButton* BtnCheck;
  QPushButton* BtnPrintCheck;
  QLabel* LbCheckResult;
  TQxGrid* GrdCheck;
  TQxGrid* GrdDiskSpace;  // never shown: what "Print C.P. Disk Space" prints
  QGroupBox* GbPublishing;
  QPushButton* BtnFtp;
  QPushButton* BtnCd;
  QPushButton* BtnExe;
  QPushButton* BtnNetwork;

  std::vector<CheckFinding> findings;
};

// The modal list of the content providers' disk space.
class TFmProviderDiskSpace : public QDialog {
  Q_OBJECT

 public:
  TFmProviderDiskSpace(const std::vector<std::pair<std::string, std::string>>& rows, QWidget* parent = nullptr);
  QTreeWidget* LvDiskSpace;
  QPushButton* BtnOk;
};

}  // namespace tavo::creator
