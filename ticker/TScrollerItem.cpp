// SPDX-License-Identifier: Apache-2.0
#include "ticker/TScrollerItem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ticker/TScrollerCollection.h"

namespace tavo::ticker {

namespace {

// Implements the scroller item. Each setter that changes the look stores the value, remeasures
// through rebuildTextImage and reports through changed(). rebuildTextImage fixes textWidth_ and
// textHeight_ and drops any image. The picture of the text is rendered lazily, in TextImage, when
// the item is drawn. renderTextImage paints the lines into an RGB32 image at the collection's
// pixel ratio and books its bytes with the collection, and releaseTextImage returns them, so the
// budget always matches the images held. Pictures are converted once, when they are set.
QFont defaultItemFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  return font;
}

Qt::Alignment horizontalFlag(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taLeftJustify: break;
  }
  // The left case breaks out of the switch to this return.
  return Qt::AlignLeft;
}

// Pictures are converted once, so that drawing them is a plain copy (opaque)
// or a blend that needs no conversion (with transparency).
QImage drawableImage(const QPixmap& picture) {
  // An empty picture gives a null image, which drawGraphic skips and which measures 0 wide.
  if (picture.isNull()) return {};
  const QImage image = picture.toImage();
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

TScrollerItem::TScrollerItem(TScrollerCollection* collection, int index, const QColor& background)
    : collection_(collection), index_(index), background_(background), font_(defaultItemFont()) {
  // A new item has no text yet, so this marks it blank, Margin wide, at the collection's current
  // height.
  rebuildTextImage();
}

TScrollerItem::~TScrollerItem() = default;  // the collection forgets the budget of items it destroys

void TScrollerItem::rebuildTextImage() {
  const QFontMetrics metrics(font_);
  const bool has1 = !text1_.isEmpty(), has2 = !text2_.isEmpty();
  blank_ = !has1 && !has2;
  // The height is read from the collection on each rebuild, so a remeasure also follows a changed
  // client height.
  textHeight_ = collection_ ? collection_->itemHeight() : 0;
  // Releasing first returns the old image's bytes to the collection's budget.
  releaseTextImage();
  imageStale_ = true;
  if (blank_) {
    // A gap is Margin wide, or 1 pixel when Margin is 0, so it still takes a column of the band.
    textWidth_ = margin_ == 0 ? 1 : margin_;
    return;
  }
  const int width1 = has1 ? metrics.horizontalAdvance(text1_) : 0;
  const int width2 = has2 ? metrics.horizontalAdvance(text2_) : 0;
  // The wider line plus a margin on each side: lines of 60 and 80 px with margin 4 give 88.
  textWidth_ = std::max(width1, width2) + 2 * margin_;
}

void TScrollerItem::adoptHeight(int height) {
  if (height == textHeight_) return;
  releaseTextImage();
  textHeight_ = height;
}

void TScrollerItem::releaseTextImage() const {
  // The null check keeps one image from being debited from the budget twice.
  if (textImage_.isNull()) return;
  if (collection_) collection_->imageReleased(textImage_.sizeInBytes());
  textImage_ = QImage();
  imageStale_ = true;
}

void TScrollerItem::renderTextImage() const {
  // Cleared before the early return, so a blank or zero-height item is not tried again on each
  // draw until something marks it stale.
  imageStale_ = false;
  const int height = textHeight_;
  if (blank_ || height <= 0 || textWidth_ <= 0) return;
  // Rendered at the screen's pixel ratio (sharp text on a ratio-2 screen);
  // drawn, it covers textWidth_ x height of the band all the same.
  const qreal ratio = collection_ ? collection_->pixelRatio() : 1.0;
  // The size is rounded up in device pixels: 88 x 20 at ratio 1.5 gives 132 x 30.
  textImage_ = QImage(qCeil(textWidth_ * ratio), qCeil(height * ratio), QImage::Format_RGB32);
  textImage_.setDevicePixelRatio(ratio);
  // The text is drawn over the item's background; RGB32 has no alpha, which is why GraphicOpaque
  // is true for text.
  textImage_.fill(background_);

  const QFontMetrics metrics(font_);
  const bool has1 = !text1_.isEmpty(), has2 = !text2_.isEmpty();
  QPainter painter(&textImage_);
  painter.setFont(font_);
  painter.setPen(fontColor_);
  // One line each, no mnemonic prefixes: "&" is drawn as written.
  const int flags = Qt::TextSingleLine | horizontalFlag(alignment_);
  const QRect textRect(margin_, 0, textWidth_ - 2 * margin_, height);
  // With one line present, it is centred vertically; otherwise both are present, because a blank
  // item returned above.
  if (has1 != has2) {
    painter.drawText(textRect, flags | Qt::AlignVCenter, has1 ? text1_ : text2_);
  } else {
    // Two lines from the top: the second one below the first one's height.
    painter.drawText(textRect, flags | Qt::AlignTop, text1_);
    // The second line starts one font line height down: with a metrics height of 14, it starts at
    // y 14.
    painter.drawText(textRect.translated(0, metrics.height()), flags | Qt::AlignTop, text2_);
  }
  painter.end();
  // The bytes are booked after painting, and booking may release other items' images to stay
  // within the budget.
  if (collection_) collection_->imageRendered(this, textImage_.sizeInBytes());
}

const QImage& TScrollerItem::TextImage() const {
  // The image is rendered only while the text image is in use and stale; imageUsed stamps it on
  // each call, so the budget sees it as recent.
  if (useTextImage_ && imageStale_) renderTextImage();
  if (collection_) collection_->imageUsed(this);
  return textImage_;
}

void TScrollerItem::changed() {
  if (collection_) collection_->itemChanged(this);
  if (OnChange) OnChange(this);
}

void TScrollerItem::setAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  rebuildTextImage();
  changed();
}

void TScrollerItem::setBackground(const QColor& color) {
  if (color == background_) return;
  background_ = color;
  rebuildTextImage();
  changed();
}

void TScrollerItem::setBitmap(const QPixmap& picture) {
  bitmap_ = picture;
  // drawGraphic and the sizes use the converted copy; bitmap_ is what Bitmap returns and Assign
  // copies.
  bitmapImage_ = drawableImage(picture);
  if (!picture.isNull()) useTextImage_ = false;
  changed();
}

void TScrollerItem::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  // Font and colour only affect the text image, so an item showing a picture skips the remeasure;
  // turning the text image back on remeasures then.
  if (useTextImage_) rebuildTextImage();
  changed();
}

void TScrollerItem::setFontColor(const QColor& color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  if (useTextImage_) rebuildTextImage();
  changed();
}

void TScrollerItem::setHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  changed();
}

void TScrollerItem::setHyperlink(const QString& link) {
  if (link == hyperlink_) return;
  hyperlink_ = link;
  changed();
}

void TScrollerItem::setMargin(quint16 margin) {
  if (margin == margin_) return;
  margin_ = margin;
  rebuildTextImage();
  changed();
}

void TScrollerItem::setUseTextImage(bool on) {
  if (on == useTextImage_) return;
  useTextImage_ = on;
  if (on) rebuildTextImage();
  changed();
}

QString TScrollerItem::shownText(const QString& text) {
  if (text.size() <= kMaxTextLength) return text;
  qsizetype keep = kMaxTextLength;
  // If the cut would split a surrogate pair, its high half goes too: a high surrogate at unit 4000
  // leaves 3999 units plus the ellipsis.
  if (text.at(keep - 1).isHighSurrogate()) --keep;  // not half a character
  return text.left(keep) + QChar(0x2026);
}

void TScrollerItem::setText1(const QString& text) {
  const QString shown = shownText(text);
  // The comparison uses the cut text, so a longer text whose cut form is unchanged does nothing.
  if (shown == text1_) return;
  text1_ = shown;
  rebuildTextImage();
  changed();
}

void TScrollerItem::setText2(const QString& text) {
  const QString shown = shownText(text);
  if (shown == text2_) return;
  text2_ = shown;
  rebuildTextImage();
  changed();
}

void TScrollerItem::Assign(const TScrollerItem& source) {
  if (&source == this) return;
  alignment_ = source.alignment_;
  background_ = source.background_;
  font_ = source.font_;
  fontColor_ = source.fontColor_;
  hyperlink_ = source.hyperlink_;
  bitmap_ = source.bitmap_;
  bitmapImage_ = source.bitmapImage_;
  text1_ = source.text1_;
  text2_ = source.text2_;
  useTextImage_ = source.useTextImage_;
  // Fields are copied directly, then the item is remeasured once and reports once, instead of a
  // change for each property.
  if (useTextImage_) rebuildTextImage();
  changed();
}

int TScrollerItem::GraphicWidth() const {
  // Picture sizes divide by the image's device pixel ratio and round up: 32 px at ratio 2 gives
  // 16.
  return useTextImage_ ? textWidth_ : qCeil(bitmapImage_.width() / bitmapImage_.devicePixelRatio());
}

int TScrollerItem::GraphicHeight() const {
  return useTextImage_ ? textHeight_ : qCeil(bitmapImage_.height() / bitmapImage_.devicePixelRatio());
}

void TScrollerItem::drawGraphic(QPainter& painter, int x, int y) const {
  if (!useTextImage_) {
    if (!bitmapImage_.isNull()) painter.drawImage(x, y, bitmapImage_);
  } else if (blank_) {
    // A gap paints Background directly, with no image, and paints nothing while it has no height.
    if (textHeight_ > 0) painter.fillRect(x, y, textWidth_, textHeight_, background_);
  } else {
    const QImage& image = TextImage();
    if (!image.isNull()) painter.drawImage(x, y, image);
  }
}

}  // namespace tavo::ticker
