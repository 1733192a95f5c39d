// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/TFmGet2Strings.h"

#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include "common/NameRules.h"
#include "platform/QtText.h"

namespace tavo {

// CustomizeWindowHint with WindowTitleHint gives a title bar without the default window buttons,
// so the dialog is left through OK, Cancel or Esc.
TFmGet2Strings::TFmGet2Strings(platform::Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      LbPrompt1(new QLabel(this)),
      LbPrompt2(new QLabel(this)),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      BtnOK(new QPushButton("OK", this)),
      BtnCancel(new QPushButton("Cancel", this)),
      messages_(messages) {
  // This is the start size only; setup recomputes the width from the label texts.
  setFixedSize(429, 164);
  LbPrompt1->setObjectName("LbPrompt1");
  LbPrompt2->setObjectName("LbPrompt2");
  Edit1->setObjectName("Edit1");
  Edit2->setObjectName("Edit2");
  BtnOK->setObjectName("BtnOK");
  BtnCancel->setObjectName("BtnCancel");
  LbPrompt1->setGeometry(12, 20, 100, 17);
  Edit1->setGeometry(116, 16, 297, 23);
  LbPrompt2->setGeometry(12, 60, 100, 17);
  Edit2->setGeometry(116, 56, 297, 23);
  LbPrompt1->setBuddy(Edit1);
  LbPrompt2->setBuddy(Edit2);
  BtnOK->setGeometry(128, 112, 80, 27);
  BtnCancel->setGeometry(222, 112, 80, 27);
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &TFmGet2Strings::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmGet2Strings::setup(const QString& caption, const QString& label1, const QString& label2,
                           const QString& first, const QString& second) {
  setWindowTitle(caption);
  LbPrompt1->setText(label1);
  LbPrompt2->setText(label2);
  // The labels as wide as their texts ask, the edits beside them, the dialog wider when it must be.
  const int labelWidth = std::max({100, LbPrompt1->sizeHint().width(), LbPrompt2->sizeHint().width()});
  // Example: labels needing 150 pixels give editLeft = 12 + 150 + 6 = 168 and width = max(429, 168
  // + 297 + 16) = 481. The edits are then 481 - 168 - 16 = 297 wide, so they never get narrower
  // than 297.
  const int editLeft = 12 + labelWidth + 6;
  const int width = std::max(429, editLeft + 297 + 16);
  setFixedSize(width, 164);
  LbPrompt1->setGeometry(12, 20, labelWidth, 17);
  LbPrompt2->setGeometry(12, 60, labelWidth, 17);
  Edit1->setGeometry(editLeft, 16, width - editLeft - 16, 23);
  Edit2->setGeometry(editLeft, 56, width - editLeft - 16, 23);
  // The pair is centred on the dialog: OK ends 7 pixels left of the middle and Cancel starts 7
  // pixels right of it. At width 431 that gives lefts of 128 and 222.
  BtnOK->move(width / 2 - 87, 112);
  BtnCancel->move(width / 2 + 7, 112);
  // The texts are only stored, not written into the edits. exec puts them there, so FirstText and
  // SecondText may still be changed between setup and exec.
  FirstText = first;
  SecondText = second;
}

int TFmGet2Strings::exec() {
  Edit1->setText(FirstText);
  Edit2->setText(SecondText);
  Edit1->setFocus();
  return QDialog::exec();
}

// This runs for accept and reject alike, so after Cancel or Esc FirstText and SecondText also hold
// whatever the boxes contain.
void TFmGet2Strings::done(int result) {
  FirstText = Edit1->text();
  SecondText = Edit2->text();
  QDialog::done(result);
}

void TFmGet2Strings::BtnOKClick() {
  std::optional<std::string> target;
  // Without TargetFolder the check gets no folder, which is the plain two-texts case.
  if (TargetFolder) target = platform::toPath(*TargetFolder);
  const TwoTextsCheck c = checkTwoTexts(Edit1->text().toStdString(), Edit2->text().toStdString(),
                                        LbPrompt1->text().toStdString(), LbPrompt2->text().toStdString(), target);
  // The checked texts are written back even on a refusal, so the user sees their trimmed form
  // while the dialog stays open.
  Edit1->setText(QString::fromStdString(c.first));
  Edit2->setText(QString::fromStdString(c.second));
  if (!c.accepted()) {
    messages_.showInfo(QString::fromStdString(c.message));
    return;
  }
  accept();
}

}  // namespace tavo
