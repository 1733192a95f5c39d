// SPDX-License-Identifier: Apache-2.0
#include "player/bar/Glyphs.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <optional>
#include <utility>
#include <vector>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tavo::player::glyphs {

namespace {

// kInk is the default fill of every glyph. kAccent marks the playlist's play and start glyphs, and
// kStop the stop square and the Speaker cross.
const QColor kInk(64, 64, 72);
const QColor kAccent(40, 110, 190);
const QColor kStop(170, 40, 40);

// A transparent picture of `size` logical pixels at the device pixel ratio:
// what is drawn on it in logical coordinates is as sharp as the screen.
QPixmap blank(QSize size, qreal ratio = 1.0) {
  // The pixmap has size × ratio device pixels. It is filled with transparency because a new
  // QPixmap's contents are uninitialised.
  QPixmap p(size * ratio);
  p.setDevicePixelRatio(ratio);
  p.fill(Qt::transparent);
  return p;
}

// A triangle pointing right (or left) inside the box.
void triangle(QPainter& p, QRectF box, bool right) {
  // Two corners of the box plus the midpoint of the opposite side. The shape is filled with the
  // painter's current brush.
  QPolygonF t;
  if (right)
    t << box.topLeft() << QPointF(box.right(), box.center().y()) << box.bottomLeft();
  else
    t << box.topRight() << QPointF(box.left(), box.center().y()) << box.bottomRight();
  p.drawPolygon(t);
}

// Up: the apex is at the top centre and the base along the bottom. Down: the base is along the top
// and the apex at the bottom centre.
void arrow(QPainter& p, QRectF box, bool up) {
  QPolygonF a;
  const qreal cx = box.center().x();
  if (up)
    a << QPointF(cx, box.top()) << QPointF(box.right(), box.bottom()) << QPointF(box.left(), box.bottom());
  else
    a << QPointF(box.left(), box.top()) << QPointF(box.right(), box.top()) << QPointF(cx, box.bottom());
  p.drawPolygon(a);
}

// Only the box's height sets the proportions. The body is 0.3h wide, spanning 35% to 65% of the
// height, and the cone reaches full height at 0.65h. With h = 18 the body is 5.4 wide and the cone
// ends 11.7 from the left.
void speaker(QPainter& p, QRectF box) {
  const qreal h = box.height();
  QPolygonF s;
  s << QPointF(box.left(), box.top() + h * 0.35) << QPointF(box.left() + h * 0.3, box.top() + h * 0.35)
    << QPointF(box.left() + h * 0.65, box.top()) << QPointF(box.left() + h * 0.65, box.bottom())
    << QPointF(box.left() + h * 0.3, box.top() + h * 0.65) << QPointF(box.left(), box.top() + h * 0.65);
  p.drawPolygon(s);
}

// A sound wave: the right-hand arc of the ellipse in `box`, from 50 degrees
// below its centre line to 50 degrees above, as one cubic curve (its control
// points are fixed numbers: the glyphs are drawn at start, and QPainter's arcs
// would load the maths library's tables for their sines).
void wave(QPainter& p, QRectF box) {
  const QPointF c = box.center();
  const qreal rx = box.width() / 2, ry = box.height() / 2;
  // Maps unit-circle coordinates onto the ellipse; positive y is below the centre, as in screen
  // coordinates.
  const auto at = [&](qreal x, qreal y) { return QPointF(c.x() + rx * x, c.y() + ry * y); };
  // cos 50, sin 50, and cos 50 + k sin 50 and sin 50 - k cos 50, with
  // k = 4/3 tan(100 / 4 degrees), a cubic's best match for a 100-degree arc.
  constexpr qreal kCos = 0.6427876097, kSin = 0.7660444431, kOut = 1.1190707968, kIn = 0.3663953965;
  QPainterPath path(at(kCos, kSin));
  path.cubicTo(at(kOut, kIn), at(kOut, -kIn), at(kCos, -kSin));
  p.drawPath(path);
}

}  // namespace

// Everything is drawn in logical coordinates of `size`. Shapes are filled and have no outline
// unless a case sets a pen. The box side is the smaller dimension minus 6, centred: 24×20 gives
// side 14 and a box from (5,3) to (19,17).
QPixmap glyph(Glyph which, QSize size, qreal ratio) {
  QPixmap pix = blank(size, ratio);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  const QRectF r(0, 0, size.width(), size.height());
  // A centred square box for the small symbols.
  const qreal side = std::min(r.width(), r.height()) - 6;
  const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);

  switch (which) {
    case Glyph::Drag:
      p.setBrush(QColor(150, 150, 160));
      // Two columns of 2×2 dots, the right one 2 px lower, one row every 4 px while a dot fits 3
      // px above the bottom. A height of 20 gives rows at 4, 8 and 12.
      for (qreal y = 4; y + 2 <= r.height() - 3; y += 4) {
        p.drawEllipse(QRectF(r.center().x() - 3, y, 2, 2));
        p.drawEllipse(QRectF(r.center().x() + 1, y + 2, 2, 2));
      }
      break;
    case Glyph::PlayTicker:
    case Glyph::PlayPlaylist:
      p.setBrush(which == Glyph::PlayPlaylist ? kAccent : kInk);
      // Shifted 1 px right so that the triangle looks centred.
      triangle(p, box.adjusted(1, 0, 1, 0), true);
      break;
    case Glyph::PauseTicker:
    case Glyph::PausePlaylist: {
      // Each bar is a third of the side, leaving a third between them. The ticker and playlist
      // pauses look the same.
      const qreal w = side / 3;
      p.drawRect(QRectF(box.left(), box.top(), w, side));
      p.drawRect(QRectF(box.right() - w, box.top(), w, side));
      break;
    }
    case Glyph::NextChannel: {
      // Each triangle is half the side plus 1 px wide and starts 1 px left of the box, so the two
      // overlap. A 1.5 px bar at the box's right edge closes the glyph.
      const QRectF half(box.left() - 1, box.top(), side / 2 + 1, side);
      triangle(p, half, true);
      triangle(p, half.translated(side / 2, 0), true);
      p.drawRect(QRectF(box.right(), box.top(), 1.5, side));
      break;
    }
    case Glyph::Up:
    case Glyph::Down:
      // A fixed 12×8 arrow at the centre, whatever the size.
      arrow(p, QRectF(r.center().x() - 6, r.center().y() - 4, 12, 8), which == Glyph::Up);
      break;
    case Glyph::Speaker:
    case Glyph::Mute: {
      // The speaker sits at the left, in a square of height − 6, not in the centred box. Its marks
      // start at 0.8 of that side, just past the cone's tip at 0.65.
      const QRectF s(r.left() + 3, r.top() + 3, r.height() - 6, r.height() - 6);
      speaker(p, s);
      QPen pen(which == Glyph::Speaker ? kStop : kInk, 1.5);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      const qreal x = s.left() + s.height() * 0.8;
      if (which == Glyph::Mute) {  // sound on: waves
        // An inner and an outer wave. The outer one reaches past the speaker's square by 1 px at
        // the top and bottom.
        wave(p, QRectF(x - 4, s.top() + 2, 8, s.height() - 4));
        wave(p, QRectF(x - 5, s.top() - 1, 12, s.height() + 2));
      } else {  // sound off: a cross
        // A cross 5 px wide, inset 3 px from the square's top and bottom.
        p.drawLine(QPointF(x + 1, s.top() + 3), QPointF(x + 6, s.bottom() - 3));
        p.drawLine(QPointF(x + 6, s.top() + 3), QPointF(x + 1, s.bottom() - 3));
      }
      break;
    }
    case Glyph::Minimize:
      // A 2 px bar along the bottom of the box.
      p.drawRect(QRectF(box.left(), box.bottom() - 2, side, 2));
      break;
    case Glyph::Close: {
      // The round caps soften the ends of the two diagonals; the brush plays no part in lines.
      p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
      break;
    }
    case Glyph::StartPlaylist: {
      p.setBrush(kAccent);
      // Fixed positions, not the box: a 9×10 triangle at x 6 and the text from x 18, so this glyph
      // needs a wide size.
      triangle(p, QRectF(6, r.center().y() - 5, 9, 10), true);
      QFont f("Arial");
      f.setPixelSize(11);
      f.setBold(true);
      p.setFont(f);
      p.setPen(kInk);
      p.drawText(QRectF(18, 0, r.width() - 20, r.height()), Qt::AlignVCenter | Qt::AlignLeft, "Play");
      break;
    }
    case Glyph::StopPlaylist:
      p.setBrush(kStop);
      // Inset by 1 px on every side.
      p.drawRect(box.adjusted(1, 1, -1, -1));
      break;
    case Glyph::RewindPlaylist: {
      // Both triangles are exactly half the side and do not overlap, unlike NextChannel.
      const QRectF half(box.left(), box.top(), side / 2, side);
      triangle(p, half, false);
      triangle(p, half.translated(side / 2, 0), false);
      break;
    }
    case Glyph::FastForwardPlaylist: {
      const QRectF half(box.left(), box.top(), side / 2, side);
      triangle(p, half, true);
      triangle(p, half.translated(side / 2, 0), true);
      break;
    }
    case Glyph::Search: {
      p.setPen(QPen(kInk, 2));
      p.setBrush(Qt::NoBrush);
      // The lens fills the box's top-left 65%. The handle, in a thicker round-capped pen, runs
      // from just inside the lens to the box's corner.
      const QRectF lens(box.left(), box.top(), side * 0.65, side * 0.65);
      p.drawEllipse(lens);
      p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(lens.bottomRight() - QPointF(1, 1), box.bottomRight());
      break;
    }
    case Glyph::ButtonMenu: {
      // Two 8×4 down arrows, stacked so that they touch.
      const QRectF a(r.center().x() - 4, r.center().y() - 4, 8, 4);
      arrow(p, a, false);
      arrow(p, a.translated(0, 4), false);
      break;
    }
  }
  return pix;
}

namespace {

// Draws its glyph at the first request, at the device pixel ratio of what it
// is painted on (once per ratio), and then answers as a plain icon of that
// picture would (the disabled look included).
class GlyphIconEngine final : public QIconEngine {
 public:
  // made_ holds one icon per device pixel ratio seen so far. A clone copies those already drawn.
  GlyphIconEngine(Glyph which, QSize size) : which_(which), size_(size) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The painted device's ratio is used, or 1 when the painter has no device.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The mode and state are passed on, so the disabled look comes from QIcon's own handling of
    // the picture.
    made(ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return made(1.0).pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return made(scale).pixmap(size, scale, mode, state);
  }
  // size_ is scaled to fit the request, keeping its shape, up or down. 24×20 asked at 16×16 gives
  // 16×13, after integer division.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size_.scaled(size, Qt::KeepAspectRatio); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size_}; }
  QIconEngine* clone() const override { return new GlyphIconEngine(*this); }

 private:
  // A ratio of zero or less counts as 1. Ratios are matched with qFuzzyCompare, and each new ratio
  // draws the glyph once.
  const QIcon& made(qreal ratio) {
    if (ratio <= 0) ratio = 1.0;
    for (const auto& [r, icon] : made_)
      if (qFuzzyCompare(r, ratio)) return icon;
    made_.emplace_back(ratio, QIcon(glyph(which_, size_, ratio)));
    return made_.back().second;
  }
  Glyph which_;
  QSize size_;
  std::vector<std::pair<qreal, QIcon>> made_;
};

}  // namespace

// QIcon takes ownership of the engine, and nothing is drawn until the icon is first asked for a
// picture.
QIcon glyphIcon(Glyph which, QSize size) { return QIcon(new GlyphIconEngine(which, size)); }

QPixmap preferencesMenuPicture(QSize size, qreal ratio) {
  QPixmap pix = blank(size, ratio);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // The 0.5 inset puts the 1 px outline on pixel centres, so it stays crisp.
  const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(110, 160, 220));
  g.setColorAt(1, QColor(40, 90, 160));
  p.setBrush(g);
  p.setPen(QPen(QColor(30, 60, 110), 1));
  p.drawRoundedRect(r, 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  const qreal w = r.width() * 0.56, x = r.center().x() - w / 2;
  // Three white bars, 56% of the width, at 28%, 48% and 68% of the height.
  for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(x, r.height() * (0.28 + 0.2 * i), w, 2.2), 1, 1);
  return pix;
}

QPixmap builtInSponsorBox(qreal ratio) {
  QPixmap pix = blank(QSize(120, 24), ratio);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 0.5, 119, 23);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, QColor(48, 70, 120));
  g.setColorAt(1, QColor(110, 60, 130));
  p.setBrush(g);
  p.setPen(QPen(QColor(30, 40, 80), 1));
  p.drawRoundedRect(r, 5, 5);
  QFont f("Arial");
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  // The text is centred in all but the right 22 px, which ends at 97.5 and keeps it clear of the
  // triangle at 100 to 109.
  p.drawText(r.adjusted(0, 0, -22, 0), Qt::AlignCenter, "Tavo Player");
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 200, 70));
  triangle(p, QRectF(100, 7, 9, 10), true);
  return pix;
}

QPixmap bulletImage(const QColor& background, const QColor& text, qreal ratio) {
  QPixmap pix = blank(QSize(16, 16), ratio);
  // The background fill replaces blank's transparency, so the bullet is opaque.
  pix.fill(background);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(text);
  p.drawEllipse(QRectF(1, 1, 13, 11));
  return pix;
}

QIcon applicationIcon() {
  QIcon icon;
  // Each size is drawn at a device pixel ratio of 1 and added to one icon; QIcon picks among them
  // by the size requested.
  for (int side : {16, 32, 64}) {
    QPixmap pix = blank(QSize(side, side));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, side - 1, side - 1);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(60, 120, 200));
    g.setColorAt(1, QColor(110, 60, 140));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, side / 6.0, side / 6.0);
    // A band of ticker text: a "T" over a strip.
    p.setBrush(Qt::white);
    // The T's crossbar spans 22% to 78% of the width; its stem is 14% wide, centred, and reaches
    // 70% of the height. The yellow strip lies between 76% and 86%.
    p.drawRect(QRectF(side * 0.22, side * 0.2, side * 0.56, side * 0.14));
    p.drawRect(QRectF(side * 0.43, side * 0.2, side * 0.14, side * 0.5));
    p.setBrush(QColor(250, 200, 70));
    p.drawRect(QRectF(side * 0.12, side * 0.76, side * 0.76, side * 0.1));
    icon.addPixmap(pix);
  }
  return icon;
}

}  // namespace tavo::player::glyphs
