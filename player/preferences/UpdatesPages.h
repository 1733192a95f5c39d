// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Preferences pages of content updates. "Updates": each presentation with
// its feed, last check and result, "Check Now", and when the player checks
// (automatically or not, the Universal Update range and basis). "Download
// Options": the largest update the player downloads, and each channel's disk
// space. Both pages are left out for a copy that runs from a CD.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "common/Registry.h"

namespace tavo::player {

class UpdateRunner;

class UpdatesPages : public QObject {
  Q_OBJECT

 public:
  // `channelFolders` are the active presentation's channels (for their disk space).
  UpdatesPages(Registry user, std::vector<std::string> presentations, std::vector<std::string> channelFolders,
               UpdateRunner* runner, QObject* parent = nullptr);

  QWidget* TabUpdates;
  QWidget* TabDownloadOptions;
  QTableWidget* GrdUpdates;   // Presentation, Feed, Last Check, Result
  QPushButton* BtnCheckNow;
  QCheckBox* CkBxAutoUpdate;
  QTimeEdit* TmUpdateFrom;
  QTimeEdit* TmUpdateTo;
  QComboBox* CBxUpdateBasis;
  QSpinBox* EdDownloadLimit;  // MB, 0: no limit
  QTableWidget* GrdDiskSpace;  // Subscriber, Disk Space

  void load();
  void save() const;
  // Fills the table from the settings store.
  void LoadUpdateStates();
  // Checks the selected presentation (every one when none is selected).
  void BtnCheckNowClick();
  // Measured when the page is first shown, not when the dialog opens.
  void LoadDiskSpace();

 private:
  Registry user_;
  std::vector<std::string> presentations_;
  std::vector<std::string> channelFolders_;
  UpdateRunner* runner_;
  bool diskSpaceLoaded_ = false;
};

}  // namespace tavo::player
