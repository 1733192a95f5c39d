// SPDX-License-Identifier: Apache-2.0
#pragma once
// "Select Content Provider": the publisher's start question. Which content
// provider a published copy starts with, and whether the player runs its
// playlist. The caller presets and reads "Run Playlist" and writes both
// answers; the dialog itself writes nothing.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

namespace tavo::creator {

// The routes, numbered as the start question's caller names them.
enum class PublishRoute { Website = 1, Cd = 2, Exe = 3, Network = 4 };

// "Start my CD presentation with" and the like.
QString startQuestionTitle(PublishRoute route);

class TFmSelectContProv : public QDialog {
  Q_OBJECT

 public:
  TFmSelectContProv(QWidget* owner, const std::vector<std::string>& providerNames, PublishRoute route);

  void setRunPlayList(bool run) { CkBxRunPlayList->setChecked(run); }
  bool runPlayList() const { return CkBxRunPlayList->isChecked(); }
  // After the dialog ends: the chosen name on OK (empty when the list is
  // empty), nothing on Cancel.
  std::optional<std::string> chosen() const { return chosen_; }

  void BtnOkClick();
  void BtnCancelClick();

  QLabel* LbTitle;
  QComboBox* CBxContProv;
  QCheckBox* CkBxRunPlayList;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 private:
  std::optional<std::string> chosen_;
};

}  // namespace tavo::creator
