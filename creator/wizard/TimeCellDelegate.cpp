// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TimeCellDelegate.h"

#include <QLineEdit>

#include "creator/logic/PlaylistEditing.h"

namespace tavo::creator {

// Checks the whole text one character at a time: a character above 127, or one that isTimeKeyChar
// rejects, makes the result Invalid, so a pasted "1a:30" is refused as a whole. The cursor
// position is not used.
QValidator::State TimeTextValidator::validate(QString& input, int&) const {
  for (QChar c : input)
    if (c.unicode() > 127 || !isTimeKeyChar(static_cast<char>(c.unicode())) || c == u'\b') return Invalid;
  return Acceptable;
}

QWidget* TimeCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  // The base class builds its usual editor. Only a QLineEdit gets the validator, which is parented
  // to the edit so both are deleted together.
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setValidator(new TimeTextValidator(edit));
  return editor;
}

}  // namespace tavo::creator
