// SPDX-License-Identifier: Apache-2.0
// The moving ticker on a real X server (run in a virtual display, at the
// device pixel ratio QT_SCALE_FACTOR gives): frames shown by moving what the
// window shows on the server and drawing only the new columns reach the
// screen exactly as a whole repaint of the same band would, pixel for pixel,
// smooth and stepped, in both directions, across text, pictures made for the
// screen's ratio and gaps, and after a paint, a skip and a change of speed in
// between.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "ticker/TQxScroller.h"

namespace tavo::ticker {
namespace {

using enum TScrollDirection;

// One-pixel columns of two colours at the screen's ratio, 8 logical pixels square.
QPixmap stripes(qreal ratio) {
  const int side = qRound(8 * ratio);
  QImage image(side, side, QImage::Format_RGB32);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) image.setPixelColor(x, y, x % 2 ? QColor(Qt::red) : QColor(Qt::white));
  QPixmap picture = QPixmap::fromImage(image);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

// The window's pixels of the control's client area, as the X server has them.
QImage onScreen(TQxScroller& scroller) {
  const QRect client = scroller.contentsRect();
  return scroller.screen()
      ->grabWindow(scroller.winId(), client.x(), client.y(), client.width(), client.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The same area painted whole by the control.
QImage wholePaint(TQxScroller& scroller) {
  return scroller.grab(scroller.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The first pixel where two pictures differ, or "" when they are the same.
std::string firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "device pixel " + std::to_string(x) + "," + std::to_string(y);
  return {};
}

TEST(TQxScrollerOnX11, FramesMovedOnTheServerEqualAWholeRepaint) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  for (const bool smooth : {true, false})
  for (const auto direction : {sdRightLeft, sdLeftRight}) {
    const std::string what = std::string(smooth ? "smooth" : "stepped") +
                             (direction == sdRightLeft ? ", right to left" : ", left to right");
    TQxScroller scroller;
    scroller.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    scroller.resize(500, 29);
    scroller.move(0, 0);
    TScrollerCollection& items = scroller.Items();
    items.Add()->setMargin(40);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    font.setBold(true);
    for (const char* text : {"Ferry timetable changes on Monday", "Harbour festival", "Regatta results"}) {
      TScrollerItem* line = items.Add();
      line->setFont(font);
      line->setFontColor(QColor(0, 255, 0));
      line->setMargin(30);
      line->setText1(QString::fromLatin1(text));
      items.Add()->setBitmap(stripes(scroller.devicePixelRatioF()));
      TScrollerItem* gap = items.Add();
      gap->setMargin(7);
      gap->setBackground(Qt::blue);
    }
    std::int64_t now = 1'000'000'000;
    scroller.setFrameClock([&] { return now; });
    scroller.setSmoothScrolling(smooth);
    scroller.setScrollSpeed(TScrollSpeed::speed7_VeryFast);
    scroller.setDirection(direction);
    scroller.setActive(true);
    scroller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroller));
    QApplication::processEvents();

    int copied = 0;
    for (int frame = 1; frame <= 240; ++frame) {
      // 1/60 s and now and then a late frame that moves the band further.
      now += frame % 17 == 0 ? 50'000'000 : 16'666'667;
      if (smooth)
        scroller.smoothFrame(now);
      else
        scroller.scrollTimerTick();
      copied += scroller.lastFrameCopiedOnServer() ? 1 : 0;
      if (frame == 121) scroller.setColor(QColor(0, 0, 40));  // a paint in between
      if (frame == 150) scroller.SkipItem();
      if (frame == 170) scroller.setScrollSpeed(TScrollSpeed::speed3_Normal);
      if (frame % 40 == 0 || frame == 125 || frame == 152 || frame == 172) {
        if (!smooth) {
          // A stepped pass moves the band after drawing it, and so would the
          // whole repaint: stopped, one more tick shows where the band is now.
          scroller.setActive(false);
          scroller.scrollTimerTick();
          ASSERT_TRUE(scroller.lastFrameCopiedOnServer()) << what << ", frame " << frame;
        }
        QApplication::processEvents();
        const std::string difference = firstDifference(onScreen(scroller), wholePaint(scroller));
        ASSERT_EQ(difference, "") << what << ", frame " << frame << ", ratio " << scroller.devicePixelRatioF();
        scroller.setActive(true);
      }
    }
    EXPECT_GE(copied, 200) << what << ": the frames were copied on the server, not painted whole";
    scroller.setActive(false);
  }
}

}  // namespace
}  // namespace tavo::ticker
