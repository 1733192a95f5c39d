// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmTestTavoSetup.h"
#include "creator/app/QtStrings.h"

#include <QFrame>

#include "creator/logic/BroadcastRules.h"

namespace tavo::creator {

namespace {
}  // namespace

// Builds a fixed-size dialog shaped like the player's setup window. The read-only memo lists the
// reasons, and OK closes the dialog as accepted.
TFmTestTavoSetup::TFmTestTavoSetup(const std::string& presentationName, const std::vector<std::string>& rows,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFmTestTavoSetup");
  setWindowTitle("Tavo Setup");
  // The size of the player's setup window, so the preview looks like it.
  setFixedSize(457, 331);

  auto* top = new QFrame(this);
  top->setGeometry(0, 0, 457, 52);
  top->setStyleSheet("QFrame { background: white; }");
  LbTitle = new QLabel("- Receive Content Updates?", top);
  LbTitle->setObjectName("LbTitle");
  LbTitle->setGeometry(16, 12, 420, 28);
  LbTitle->setStyleSheet("QLabel { font: bold 16px; color: navy; }");

  LbQuestion = new QLabel("Would you like to receive content updates for", this);
  LbQuestion->setObjectName("LbQuestion");
  LbQuestion->setGeometry(24, 64, 410, 18);
  // The presentation name goes inside the sentence, so "Demo" reads "the Demo Presentation?".
  LbPresentation = new QLabel(q("the " + presentationName + " Presentation?"), this);
  LbPresentation->setObjectName("LbPresentation");
  LbPresentation->setGeometry(24, 82, 410, 18);
  LbInclude = new QLabel("Content Updates Include:", this);
  LbInclude->setObjectName("LbInclude");
  LbInclude->setGeometry(24, 110, 410, 18);
  LbInclude->setStyleSheet("QLabel { font-weight: bold; }");

  MemoReasons = new QPlainTextEdit(this);
  MemoReasons->setObjectName("MemoReasons");
  MemoReasons->setGeometry(24, 130, 409, 150);
  MemoReasons->setReadOnly(true);
  QStringList lines;
  // reasonPreviewLines decides which grid rows appear and how they read; each line it returns
  // becomes one line of the memo.
  for (const std::string& line : reasonPreviewLines(rows)) lines << q(line);
  MemoReasons->setPlainText(lines.join('\n'));

  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setGeometry(190, 292, 77, 26);
  // Being the default button, OK also closes the dialog when Enter is pressed.
  BtnOk->setDefault(true);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tavo::creator
