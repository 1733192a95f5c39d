// SPDX-License-Identifier: Apache-2.0
#pragma once
// The editor of a play-time cell: while typing it takes only the digits, ":"
// and Backspace (isTimeKeyChar); pasted text with anything else is refused.
// When the editor is committed (another cell, Enter, or the page saving), a
// value that is no "mm:ss" time (isStorableMaskedTime) is not stored: the
// delegate hands `invalid` what resets the cell, and the page warns.
//
//   grid->setItemDelegateForColumn(kColTime - grid->FixedCols(),
//                                  new TimeCellDelegate(grid, [this](auto reset) { reportInvalidTime(reset); }));

#include <QStyledItemDelegate>
#include <QValidator>
#include <functional>
#include <string>

namespace tavo::creator {

class TimeTextValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

class TimeCellDelegate : public QStyledItemDelegate {
 public:
  using ResetCell = std::function<void(const std::string& text)>;
  using Invalid = std::function<void(ResetCell reset)>;
  TimeCellDelegate(QObject* parent, Invalid invalid);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  Invalid invalid_;
};

}  // namespace tavo::creator
