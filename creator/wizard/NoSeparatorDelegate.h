// SPDX-License-Identifier: Apache-2.0
#pragma once
// The editor of a cell whose text is stored before or after a "|" field
// separator (ticker lines, slideshow and thumbnail captions, texts and links):
// "|" cannot be typed or pasted into it, and a hint says why, since it would
// cut the text when the file is read again.
//
//   grid->setItemDelegateForColumn(kColCaption - grid->FixedCols(), new NoSeparatorDelegate(grid));

#include <QStyledItemDelegate>

namespace tavo::creator {

class NoSeparatorDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tavo::creator
