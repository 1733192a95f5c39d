// SPDX-License-Identifier: Apache-2.0
// Draws the demo presentation's sponsor pictures into a presentation folder:
// a logo (40 x 40) and a sponsor box (120 x 24) for two of its channels.
// Usage: make-demo-pictures <presentation folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// ARGB32 filled with transparent, so everything outside the drawn shapes, such as the rounded
// corners, stays see-through in the PNG.
QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

// Uses a pixel size rather than a point size, so the text in these small images has the same size
// whatever the screen's DPI.
QFont arial(int pixels, bool bold) {
  QFont f("Arial");
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Harbour Bank: a navy disc with a gold ring and a white anchor.
QImage bankLogo() {
  QImage img = canvas(40, 40);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The 2.5 pen on a circle inset by 2 reaches from 0.75 to 39.25, inside the 40-pixel canvas.
  p.setPen(QPen(QColor(214, 170, 60), 2.5));
  p.setBrush(QColor(20, 45, 95));
  p.drawEllipse(QRectF(2, 2, 36, 36));
  QPen anchor(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(anchor);
  p.setBrush(Qt::NoBrush);
  // The anchor is built from a small ring, a vertical line from y 14 to 31, a crossbar at y 18 and
  // a curve at the bottom.
  p.drawEllipse(QRectF(17, 8, 6, 6));
  p.drawLine(QPointF(20, 14), QPointF(20, 31));
  p.drawLine(QPointF(14, 18), QPointF(26, 18));
  // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. A start of
  // 200° and a span of 140° draw the lower curve from 200° to 340°.
  p.drawArc(QRectF(11, 17, 18, 15), 200 * 16, 140 * 16);
  return img;
}

QImage bankBox() {
  QImage img = canvas(120, 24);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs horizontally across the full 120-pixel width.
  QLinearGradient g(0, 0, 120, 0);
  g.setColorAt(0, QColor(20, 45, 95));
  g.setColorAt(1, QColor(30, 110, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0, 0, 120, 24), 4, 4);
  p.setPen(QPen(QColor(214, 170, 60), 1.4));
  // x takes 4, 11, 18 and 25, giving four 7-pixel upper half circles (0° to 180°) side by side.
  for (int x = 4; x < 26; x += 7) p.drawArc(QRectF(x, 12, 7, 6), 0, 180 * 16);
  p.setFont(arial(12, true));
  p.setPen(Qt::white);
  p.drawText(QRectF(28, 0, 90, 24), Qt::AlignVCenter | Qt::AlignLeft, "Harbour Bank");
  return img;
}

// Blue Gulls sports club: a gull over a wave on a blue tile.
QImage gullsLogo() {
  QImage img = canvas(40, 40);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 100, 200));
  p.drawRoundedRect(QRectF(1, 1, 38, 38), 7, 7);
  QPainterPath gull;
  // Two quadratic curves meet at (20, 17), each bending toward a control point at y 9, and are
  // stroked as an open line.
  gull.moveTo(7, 18);
  gull.quadTo(13, 9, 20, 17);
  gull.quadTo(27, 9, 33, 18);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(gull);
  p.setPen(QPen(QColor(160, 220, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath wave;
  wave.moveTo(5, 30);
  // x takes 5, 15 and 25, so three 10-pixel periods run from 5 to 35, each bending toward y 26 and
  // then toward y 34.
  for (int x = 5; x < 35; x += 10) {
    wave.quadTo(x + 2.5, 26, x + 5, 30);
    wave.quadTo(x + 7.5, 34, x + 10, 30);
  }
  p.drawPath(wave);
  return img;
}

QImage gullsBox() {
  QImage img = canvas(120, 24);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(0, 0, 120, 24), 4, 4);
  p.setBrush(QColor(30, 100, 200));
  // Three 14 x 4 bars at y 2, 10 and 18 along the left edge.
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(0, 2 + i * 8, 14, 4));
  p.setFont(arial(12, true));
  p.setPen(QColor(30, 100, 200));
  p.drawText(QRectF(18, 0, 100, 24), Qt::AlignCenter, "Blue Gulls SC");
  // The outline is drawn last, over the fill and the bars. The half-pixel offset puts the 1-pixel
  // line on pixel centres, and the 119 x 23 size keeps it inside the 120 x 24 image.
  p.setPen(QPen(QColor(30, 100, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0.5, 0.5, 119, 23), 4, 4);
  return img;
}

bool save(const QImage& img, const QString& folder, const QString& name) {
  // mkpath creates the folder with any missing parents, and it also succeeds when the folder
  // already exists.
  if (!QDir().mkpath(folder)) return false;
  const QString path = folder + "/" + name;
  // Always written as PNG, whatever the name, so the transparency is kept.
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "make-demo-pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The application object comes first because QFont and text drawing need a QGuiApplication.
  QGuiApplication app(argc, argv);
  // Exit code 2 means wrong usage. Exit code 1 below means a picture could not be written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-pictures <presentation folder>\n");
    return 2;
  }
  const QString presentation = QString::fromLocal8Bit(argv[1]);
  const QString news = presentation + "/Town News/Pictures";
  const QString club = presentation + "/Sports Club/Pictures";
  // The && chain stops at the first failure, so later pictures are not attempted.
  const bool ok = save(bankLogo(), news, "Harbour Bank Logo.png") && save(bankBox(), news, "Harbour Bank Box.png") &&
                  save(gullsLogo(), club, "Blue Gulls Logo.png") && save(gullsBox(), club, "Blue Gulls Box.png");
  return ok ? 0 : 1;
}
