// SPDX-License-Identifier: Apache-2.0
#pragma once
// The editor of a play-time cell: while typing it takes only the digits, ":"
// and Backspace (isTimeKeyChar); pasted text with anything else is refused.
// Whether the result is a well-formed "mm:ss" is not checked here.
//
//   grid->setItemDelegateForColumn(kColTime - grid->FixedCols(), new TimeCellDelegate(grid));

#include <QStyledItemDelegate>
#include <QValidator>

namespace tavo::creator {

class TimeTextValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

class TimeCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tavo::creator
