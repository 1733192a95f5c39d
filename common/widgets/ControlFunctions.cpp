// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/ControlFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "common/QxMisc.h"
#include "common/TextEncoding.h"

namespace tavo {

namespace {

// Labels, group boxes and frames: the widgets whose caption colour setTree sets.
bool hasCaption(QWidget* w) {
  return qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QFrame*>(w);
}

// Applies to the container and all its descendants, since findChildren searches the whole tree.
void setTree(QWidget* container, bool enabled) {
  if (!container) return;
  const QColor caption = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
  QList<QWidget*> all = container->findChildren<QWidget*>();
  all.prepend(container);
  for (QWidget* w : all) {
    w->setEnabled(enabled);
    if (hasCaption(w)) {
      QPalette p = w->palette();
      p.setColor(QPalette::WindowText, caption);
      // Setting the Disabled group as well makes the caption show exactly this grey or black,
      // whatever Qt's style would use.
      p.setColor(QPalette::Disabled, QPalette::WindowText, caption);
      w->setPalette(p);
    }
  }
}

}  // namespace

void disableTree(QWidget* container) { setTree(container, false); }
void enableTree(QWidget* container) { setTree(container, true); }

void centerInParent(QWidget* control) {
  if (!control || !control->parentWidget()) return;
  // Horizontal only; y stays. Parent 400 wide, control 100: x = 150.
  control->move((control->parentWidget()->width() - control->width()) / 2, control->y());
}

void fillWidth(QWidget* control, int left, int rightMargin) {
  if (!control || !control->parentWidget()) return;
  // Width = parent width minus left and rightMargin: parent 400, left 10, margin 20 gives 370.
  control->setGeometry(left, control->y(), control->parentWidget()->width() - left - rightMargin, control->height());
}

void fillHeight(QWidget* control, int top, int bottomMargin) {
  if (!control || !control->parentWidget()) return;
  // Like fillWidth, on the vertical: height = parent height - top - bottomMargin.
  control->setGeometry(control->x(), top, control->width(), control->parentWidget()->height() - top - bottomMargin);
}

void fillComboWithSubfolders(const QString& folder, QComboBox* combo) {
  if (!combo) return;
  combo->clear();
  std::vector<std::string> names = listVisibleSubfoldersSorted(folder.toStdString());
  // Without regard to case, as every other listing: "alpha" before "Zeta".
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return foldCaseUtf8(a) < foldCaseUtf8(b); });
  for (const std::string& name : names) combo->addItem(QString::fromStdString(name));
}

void centreOnOwner(QWidget& dialog, const QWidget* owner) {
  // adjustSize first, so placeOverOwner centres the laid-out size.
  dialog.adjustSize();
  placeOverOwner(dialog, owner);
}

void placeOverOwner(QWidget& dialog, const QWidget* owner) {
  // Over the owner's visible window, else the primary screen's free area; with neither the dialog
  // is not moved.
  const QWidget* window = owner ? owner->window() : nullptr;
  QRect area;
  if (window && window->isVisible()) {
    area = window->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  QPoint at = area.center() - QPoint(dialog.width() / 2, dialog.height() / 2);
  // Whole on the screen the owner is on.
  if (QScreen* screen = QGuiApplication::screenAt(area.center())) {
    const QRect screenArea = screen->availableGeometry();
    // max() keeps the upper bound of the clamp at or above the lower, which std::clamp requires; a
    // dialog wider than the screen then sits at its left edge. Screen x 0..1919, dialog 800 wide:
    // x is held to 0..1119.
    at.setX(std::clamp(at.x(), screenArea.left(), std::max(screenArea.left(), screenArea.right() - dialog.width())));
    at.setY(std::clamp(at.y(), screenArea.top(), std::max(screenArea.top(), screenArea.bottom() - dialog.height())));
  }
  dialog.move(at);
}

}  // namespace tavo
