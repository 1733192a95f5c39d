// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/TFmListBox.h"

#include <QBitmap>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>

#include "common/widgets/ControlFunctions.h"

namespace tavo {

namespace {

// This matches the bottom panel height of TFmCustomDlg; the list ends this far above the dialog's
// bottom edge.
constexpr int kPanelHeight = 41;
constexpr int kMargin = 10;
// Every row is drawn 16 pixels high, whatever height the default size hint gives.
constexpr int kItemHeight = 16;

// Draws an entry as its columns: the picture named by the image column at the
// left, then each other field, one column advancing 4 pixels per character of its width + 30.
class ColumnsDelegate : public QStyledItemDelegate {
 public:
  ColumnsDelegate(TFmListBox* box) : QStyledItemDelegate(box), box_(box) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight);
  }
  // delimiter() is dereferenced unchecked. setDelimiter installs this delegate only when a
  // delimiter is given, and it replaces the delegate when the delimiter is cleared.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    const QStringList fields = index.data().toString().split(*box_->delimiter());
    const std::vector<int>& widths = box_->columnWidths();
    int x = option.rect.left() + 2;
    // imageColumn is 1-based, so the default 0 gives -1, which means no picture column.
    const int imageField = box_->imageColumn() - 1;
    if (imageField >= 0 && imageField < fields.size()) {
      bool ok = false;
      const int image = fields[imageField].toInt(&ok);
      // If the index is not a number or lies outside the image list, no picture is drawn and no
      // space is reserved. The field itself is still skipped as text.
      if (ok && image >= 0 && image < box_->images().size()) {
        const QPixmap& pm = box_->images()[image];
        p->drawPixmap(x, option.rect.top() + (option.rect.height() - pm.height()) / 2, pm);
        x += pm.width() + 2;
      }
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
      if (i == imageField) continue;
      // columnWidths_ is filled in showEvent. Before that, or for fields beyond the first entry's
      // count, the field's own length is used. Example: a 5-character column gets 4 * 5 + 30 = 50
      // pixels.
      const int chars = std::size_t(i) < widths.size() ? widths[std::size_t(i)] : int(fields[i].size());
      const int w = 4 * chars + 30;
      p->drawText(QRect(x, option.rect.top(), w, option.rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                  fields[i]);
      x += w;
    }
    p->restore();
  }

 private:
  TFmListBox* box_;
};

}  // namespace

// OK and Cancel are children of the bottom panel, so TFmCustomDlg spreads them. Every other
// control is placed by layOut on each resize.
TFmListBox::TFmListBox(platform::Messages& messages, QWidget* parent)
    : TFmCustomDlg(parent),
      LbCurValue(new QLabel("Current Value", this)),
      EdCurValue(new QLineEdit(this)),
      LbPrompt(new QLabel("Select a Value", this)),
      LBxValues(new QListWidget(this)),
      BtnOK(new QPushButton("OK", PnButtons())),
      BtnCancel(new QPushButton("Cancel", PnButtons())),
      messages_(messages) {
  setWindowTitle("Select a Value");
  LbCurValue->setObjectName("LbCurValue");
  EdCurValue->setObjectName("EdCurValue");
  LbPrompt->setObjectName("LbPrompt");
  LBxValues->setObjectName("LBxValues");
  BtnOK->setObjectName("BtnOK");
  BtnCancel->setObjectName("BtnCancel");
  QFont bold = LbCurValue->font();
  bold.setBold(true);
  LbCurValue->setFont(bold);
  LbPrompt->setFont(bold);
  LbPrompt->setAlignment(Qt::AlignCenter);
  EdCurValue->setReadOnly(true);
  BtnOK->resize(80, 27);
  BtnCancel->resize(80, 27);
  BtnOK->setDefault(true);
  BtnOK->setAutoDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &TFmListBox::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double click goes through the same empty-selection check as OK.
  connect(LBxValues, &QListWidget::itemDoubleClicked, this, &TFmListBox::BtnOKClick);
  // This is the starting size only; showEvent sets the real width from the entries.
  resize(MinWidth, 360);
}

void TFmListBox::setItems(const QStringList& items) {
  LBxValues->clear();
  LBxValues->addItems(items);
}

QStringList TFmListBox::items() const {
  QStringList out;
  for (int i = 0; i < LBxValues->count(); ++i) out << LBxValues->item(i)->text();
  return out;
}

void TFmListBox::setDelimiter(std::optional<QChar> delimiter) {
  delimiter_ = delimiter;
  // The previous delegate is deleted only if this dialog is its parent, as a ColumnsDelegate is.
  // deleteLater keeps it alive until control returns to the event loop.
  QAbstractItemDelegate* old = LBxValues->itemDelegate();
  if (delimiter)
    LBxValues->setItemDelegate(new ColumnsDelegate(this));
  else
    LBxValues->setItemDelegate(new QStyledItemDelegate(LBxValues));
  if (old && old->parent() == this) old->deleteLater();
}

void TFmListBox::setImageList(const QList<QPixmap>& images, int imageColumn) {
  images_.clear();
  // The loop variable is a copy, so the masks go onto the stored pixmaps and the caller's list is
  // left unchanged.
  for (QPixmap pm : images) {
    pm.setMask(pm.createMaskFromColor(Qt::red));  // red is the transparent colour
    images_ << pm;
  }
  // Nothing is repainted here; the new pictures and column show at the next paint.
  imageColumn_ = imageColumn;
}

void TFmListBox::setMultiSelect(bool on) {
  LBxValues->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TFmListBox::showCurrentValue(const QString& label, const QString& value) {
  curValueShown_ = true;
  LbCurValue->setText(label);
  EdCurValue->setText(value);
  LbCurValue->show();
  EdCurValue->show();
}

void TFmListBox::hideCurrentValue() {
  curValueShown_ = false;
  LbCurValue->hide();
  EdCurValue->hide();
}

QString TFmListBox::selectedValue() const {
  const QStringList all = selectedValues();
  // With several entries selected, this returns the first in list order, not the first one
  // clicked.
  return all.isEmpty() ? QString() : all.first();
}

QStringList TFmListBox::selectedValues() const {
  QStringList out;
  for (int i = 0; i < LBxValues->count(); ++i)
    if (LBxValues->item(i)->isSelected()) out << LBxValues->item(i)->text();
  return out;
}

std::vector<int> TFmListBox::columnWidthsInChars(const QStringList& items, std::optional<QChar> delimiter) {
  // An empty list still gives one column of width 0, so windowWidthFor yields 45 before clamping.
  if (items.isEmpty()) return {0};
  if (!delimiter) {
    int w = 0;
    for (const QString& s : items) w = std::max(w, int(s.size()));
    return {w};
  }
  // The column count comes from the first entry only. Example: "Beach|2|Sunset pictures" and
  // "Hills|10|Green" give three columns of widths 5, 2 and 15; extra fields in later entries are
  // ignored.
  std::vector<int> widths(std::size_t(items.first().count(*delimiter) + 1), 0);
  for (const QString& s : items) {
    const QStringList fields = s.split(*delimiter);
    for (std::size_t c = 0; c < widths.size() && c < std::size_t(fields.size()); ++c)
      widths[c] = std::max(widths[c], int(fields[qsizetype(c)].size()));
  }
  return widths;
}

int TFmListBox::windowWidthFor(const std::vector<int>& columnWidths, int minWidth, int maxWidth) {
  long sum = 0;
  for (int w : columnWidths) sum += w;
  const long width = 45 + 5 * sum;
  // Example: widths 5, 2 and 15 sum to 22, so 45 + 110 = 155, which is raised to 300; a sum of 120
  // gives 645, cut to 600. The std::max keeps the upper bound no lower than the lower one, as
  // std::clamp requires.
  return int(std::clamp<long>(width, minWidth, std::max(minWidth, maxWidth)));
}

void TFmListBox::BtnOKClick() {
  // While nothing is selected, neither OK nor a double click closes the dialog; the message is
  // shown instead.
  if (selectedValues().isEmpty()) {
    messages_.showInfo("You must select something or press Cancel");
    return;
  }
  accept();
}

void TFmListBox::showEvent(QShowEvent* event) {
  // Widths are measured at every show, so items set after construction and before exec are
  // counted.
  columnWidths_ = columnWidthsInChars(items(), delimiter_);
  setMinimumWidth(MinWidth);
  setMaximumWidth(std::max(MinWidth, MaxWidth));
  resize(windowWidthFor(columnWidths_, MinWidth, MaxWidth), height());
  // The dialog is centred after its width is set, so the final size is the one placed.
  placeOverOwner(*this, parentWidget());
  TFmCustomDlg::showEvent(event);
  // Focus is given after the base show handling, so the keyboard starts in the list.
  LBxValues->setFocus();
}

void TFmListBox::resizeEvent(QResizeEvent* event) {
  TFmCustomDlg::resizeEvent(event);
  layOut();
}

void TFmListBox::layOut() {
  LbCurValue->setGeometry(0, 8, LbCurValue->sizeHint().width(), 17);
  EdCurValue->setGeometry(kMargin, 28, width() - 2 * kMargin, 23);
  int promptTop = 60, listTop = 80;
  // Example: with the line hidden, LbCurValue is at y = 8 and EdCurValue at 28, so the prompt
  // moves to 18 and the list to 38.
  if (!curValueShown_) {  // the prompt and the list move up into the free place
    promptTop = LbCurValue->y() + 10;
    listTop = EdCurValue->y() + 10;
  }
  LbPrompt->setGeometry(0, promptTop, LbPrompt->sizeHint().width(), 17);
  // Each label is first sized to its hint at x 0 and then moved to (parent width - label width) /
  // 2.
  centerInParent(LbCurValue);
  centerInParent(LbPrompt);
  // The list fills the space down to the top of the button panel.
  LBxValues->setGeometry(kMargin, listTop, width() - 2 * kMargin, height() - kPanelHeight - listTop);
}

}  // namespace tavo
