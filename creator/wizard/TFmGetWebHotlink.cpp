// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmGetWebHotlink.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "creator/logic/PlaylistEditing.h"
#include "creator/wizard/TimeCellDelegate.h"

namespace tavo::creator {

TFmGetWebHotlink::TFmGetWebHotlink(Mode mode, const QString& playTime, QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setObjectName("TFmGetWebHotlink");
  setWindowTitle(mode == Mode::Banner ? "Flash Banner Ad" : "Ask a Question");
  // An invalid starting time is replaced by "00:00" as the fallback that OK puts back. The field
  // itself still shows the text exactly as it was passed.
  lastValidTime_ = isDialogPlayTime(playTime.toStdString()) ? playTime : QString("00:00");
  auto* l1 = new QLabel("Type in the web link for this text or", this);
  l1->setGeometry(10, 8, 330, 18);
  auto* l2 = new QLabel("Click the 'HTM Browse' to select a saved HTML file.", this);
  l2->setGeometry(10, 26, 330, 18);
  EdLink = new QLineEdit(this);
  EdLink->setObjectName("EdLink");
  EdLink->setGeometry(10, 48, 300, 22);
  BtnBrowse = new QPushButton("Browse", this);
  BtnBrowse->setObjectName("BtnBrowse");
  BtnBrowse->setGeometry(316, 48, 70, 22);
  LbQuestion = new QLabel("Enter a question", this);
  LbQuestion->setObjectName("LbQuestion");
  LbQuestion->setGeometry(10, 78, 300, 18);
  EdQuestion = new QLineEdit(this);
  EdQuestion->setObjectName("EdQuestion");
  EdQuestion->setGeometry(10, 96, 376, 22);
  // Banner mode hides the question row, so the play-time row moves up to y 80, where the question
  // label would be. Question mode puts it under the question field, at 135.
  const int y = mode == Mode::Banner ? 80 : 135;
  auto* lt = new QLabel("Play Time", this);
  lt->setGeometry(10, y, 70, 22);
  EdPlayTime = new QLineEdit(playTime, this);
  EdPlayTime->setObjectName("EdPlayTime");
  EdPlayTime->setMaxLength(5);
  EdPlayTime->setValidator(new TimeTextValidator(EdPlayTime));
  EdPlayTime->setGeometry(80, y, 60, 22);
  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setGeometry(230, y, 75, 24);
  BtnCancel = new QPushButton("Cancel", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setGeometry(311, y, 75, 24);
  if (mode == Mode::Banner) {
    LbQuestion->hide();
    EdQuestion->hide();
  }
  // The height follows the last row: 80 + 34 = 114 for a banner, 135 + 34 = 169 for a question.
  setFixedSize(396, y + 34);
  // The default shows a modal box titled like the dialog. Being a public std::function, it can be
  // replaced by whoever creates the dialog.
  showMessage = [this](const QString& m) { QMessageBox::information(this, windowTitle(), m); };
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnBrowse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
}

void TFmGetWebHotlink::BtnOkClick() {
  const QString time = EdPlayTime->text();
  // A refused time keeps the dialog open, and playTime() still returns the previous valid time.
  if (!isDialogPlayTime(time.toStdString())) {
    showMessage(kPlayTimeMessage);
    EdPlayTime->setText(lastValidTime_);
    EdPlayTime->setFocus();
    return;
  }
  // Only the first five characters are kept, the same length that setMaxLength allows in the
  // field.
  lastValidTime_ = time.left(5);
  accept();
}

void TFmGetWebHotlink::BtnBrowseClick(const QString& file) {
  // A non-empty `file` skips the file dialog and is used as it is.
  const QString chosen = file.isEmpty() ? QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                       "HTML files (*.htm *.html);;All files (*)")
                                        : file;
  // Only the file name, without its folder, goes into the link. A cancelled dialog returns an
  // empty string, which leaves the link unchanged.
  if (!chosen.isEmpty()) EdLink->setText(QFileInfo(chosen).fileName());
}

}  // namespace tavo::creator
