// SPDX-License-Identifier: Apache-2.0
#pragma once
// The preview of the player's setup page that asks for content updates: the
// reasons to install as the author numbered them in Step 10.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

namespace tavo::creator {

class TFmTestTavoSetup : public QDialog {
  Q_OBJECT

 public:
  // `rows` are the grid's reasons, rows[0] being row 1.
  TFmTestTavoSetup(const std::string& presentationName, const std::vector<std::string>& rows,
                   QWidget* parent = nullptr);

  QLabel* LbTitle;
  QLabel* LbQuestion;
  QLabel* LbPresentation;
  QLabel* LbInclude;
  QPlainTextEdit* MemoReasons;
  QPushButton* BtnOk;
};

}  // namespace tavo::creator
