// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/TFmCustomDlg.h"

#include <QAbstractButton>
#include <QFrame>
#include <QResizeEvent>

#include "common/ButtonSpread.h"

namespace tavo {

namespace {
// This is the panel height in pixels. Buttons are centred vertically in it, so a 27-pixel button
// sits at y = (41 - 27) / 2 = 7.
constexpr int kPanelHeight = 41;
}

TFmCustomDlg::TFmCustomDlg(QWidget* parent) : QDialog(parent), PnButtons_(new QFrame(this)) {
  PnButtons_->setObjectName("PnButtons");
}

void TFmCustomDlg::spreadPanelButtons() {
  // Only direct children of the panel are spread, in the order findChildren returns them, and
  // spread.lefts is indexed in that same order.
  QList<QAbstractButton*> buttons = PnButtons_->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  std::vector<int> widths;
  for (QAbstractButton* b : buttons) widths.push_back(b->width());
  const ButtonSpread spread = spreadButtons(width(), widths);
  if (spread.dialogWidth > width()) {
    resize(spread.dialogWidth, height());  // comes back here through resizeEvent
    return;
  }
  // On each layout, the panel is pinned to the bottom edge across the full dialog width.
  PnButtons_->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    QAbstractButton* b = buttons[i];
    b->move(spread.lefts[static_cast<std::size_t>(i)], (kPanelHeight - b->height()) / 2);
  }
}

void TFmCustomDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  spreadPanelButtons();
}

}  // namespace tavo
