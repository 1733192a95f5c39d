// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TimeCellDelegate.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

#include "creator/logic/PageRules.h"
#include "creator/logic/PlaylistEditing.h"

namespace tavo::creator {

QValidator::State TimeTextValidator::validate(QString& input, int&) const {
  for (QChar c : input)
    if (c.unicode() > 127 || !isTimeKeyChar(static_cast<char>(c.unicode())) || c == u'\b') return Invalid;
  return Acceptable;
}

TimeCellDelegate::TimeCellDelegate(QObject* parent, Invalid invalid)
    : QStyledItemDelegate(parent), invalid_(std::move(invalid)) {}

QWidget* TimeCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setValidator(new TimeTextValidator(edit));
  return editor;
}

void TimeCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit || isStorableMaskedTime(edit->text().toStdString()) || !invalid_) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  // The half-typed value never reaches the cell; the cell gets the reset value.
  // The editor gets it too, before the warning takes the focus from it, so the
  // commit that losing the focus makes stores the reset value and warns no more.
  QPointer<QAbstractItemModel> cells(model);
  QPointer<QLineEdit> typed(edit);
  const QPersistentModelIndex cell(index);
  invalid_([cells, typed, cell](const std::string& text) {
    if (typed) typed->setText(QString::fromStdString(text));
    if (cells && cell.isValid()) cells->setData(cell, QString::fromStdString(text), Qt::EditRole);
  });
}

}  // namespace tavo::creator
