// SPDX-License-Identifier: Apache-2.0
#include "creator/publish/TFmSelectContProv.h"

#include <QFont>
#include <algorithm>

namespace tavo::creator {

// Each of the four routes gets its own bold caption above the list. A value outside the four
// enumerators falls through the switch and gives an empty title.
QString startQuestionTitle(PublishRoute route) {
  switch (route) {
    case PublishRoute::Website: return "Start my Website presentation with";
    case PublishRoute::Cd: return "Start my CD presentation with";
    case PublishRoute::Exe: return "Start my EXE presentation with";
    case PublishRoute::Network: return "Start my Network presentation with";
  }
  return {};
}

TFmSelectContProv::TFmSelectContProv(QWidget* owner, const std::vector<std::string>& providerNames,
                                     PublishRoute route)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("TFmSelectContProv");
  setWindowTitle("Select Content Provider");
  setFixedSize(330, 150);
  LbTitle = new QLabel(startQuestionTitle(route), this);
  LbTitle->setObjectName("LbTitle");
  LbTitle->setGeometry(16, 12, 300, 20);
  QFont bold = LbTitle->font();
  bold.setBold(true);
  LbTitle->setFont(bold);
  CBxContProv = new QComboBox(this);
  CBxContProv->setObjectName("CBxContProv");
  CBxContProv->setGeometry(16, 38, 298, 24);
  for (const std::string& name : providerNames) CBxContProv->addItem(QString::fromStdString(name));
  // The drop-down opens with room for every provider. The max(1, ...) keeps at least one visible
  // row when the list is empty.
  CBxContProv->setMaxVisibleItems(std::max(1, static_cast<int>(providerNames.size())));
  // With no providers the combo has no current item. currentText() then returns an empty string,
  // which is how OK reports that there is no content provider.
  CBxContProv->setCurrentIndex(providerNames.empty() ? -1 : 0);
  CkBxRunPlayList = new QCheckBox("Run Playlist", this);
  CkBxRunPlayList->setObjectName("CkBxRunPlayList");
  CkBxRunPlayList->setGeometry(16, 72, 200, 20);
  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setGeometry(146, 110, 80, 26);
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton("Cancel", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setGeometry(234, 110, 80, 26);
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

void TFmSelectContProv::BtnOkClick() {
  // chosen_ gets a value only here, and OK stores the combo's text even when it is empty.
  chosen_ = CBxContProv->currentText().toStdString();
  accept();
}

void TFmSelectContProv::BtnCancelClick() {
  // Cancel clears any earlier answer. Closing by the title-bar button calls reject() without
  // passing here, so chosen_ keeps whatever it held, which is nothing unless OK ran before.
  chosen_.reset();
  reject();
}

}  // namespace tavo::creator
