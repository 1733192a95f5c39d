// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/NoSeparatorDelegate.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include "creator/logic/TickerTextRules.h"

namespace tavo::creator {

namespace {

// Refuses the field separator as it is typed or pasted, and says why.
class NoSeparatorValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Returning Invalid rejects the whole edit, so a paste that holds the separator anywhere is
  // refused outright and never stripped. The cursor position is not needed.
  State validate(QString& input, int&) const override {
    if (!input.contains(QChar(kTickerFieldSeparator))) return Acceptable;
    // The validator's parent is the line edit it was set on in createEditor, so the hint appears
    // just below that edit's bottom-left corner.
    if (auto* edit = qobject_cast<QLineEdit*>(parent()))
      QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), kNoSeparatorHint, edit);
    return Invalid;
  }
};

}  // namespace

QWidget* NoSeparatorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // The edit owns the validator, so it is freed with the edit. Any editor that is not a line
    // edit is returned unchanged, with no check.
    edit->setValidator(new NoSeparatorValidator(edit));
    edit->setToolTip(kNoSeparatorHint);
  }
  return editor;
}

}  // namespace tavo::creator
