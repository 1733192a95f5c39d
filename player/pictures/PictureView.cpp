// SPDX-License-Identifier: Apache-2.0
#include "player/pictures/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavo::player::pictures {

// Opaque painting is declared because paintEvent fills the whole rectangle with black before
// drawing.
PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setPicture(const DecodedPicture& picture) {
  picture_ = picture;
  update();
}

void PictureView::clear() {
  picture_ = DecodedPicture{};
  update();
}

// The image is drawn unscaled at its target corner, since it was decoded at the size its area
// shows; with neither an image nor a name, as after clear(), only black remains.
void PictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (picture_.readable()) {
    p.drawImage(QPoint(picture_.target.left, picture_.target.top), picture_.image);
  } else if (!picture_.unreadableName.isEmpty()) {
    p.setPen(QColor(128, 128, 128));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, picture_.unreadableName);
  }
}

// Only a left press with a handler set is consumed; other presses go to QWidget, which passes them
// on to the parent.
void PictureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) {
    onClick();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace tavo::player::pictures
