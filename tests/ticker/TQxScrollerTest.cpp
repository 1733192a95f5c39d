// SPDX-License-Identifier: Apache-2.0
// The TQxScroller widget on the offscreen platform: item images and widths,
// composition on screen, notifications, timers, mouse grabs and throws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <array>
#include <utility>

#include "tests/support/QtPrinters.h"
#include "ticker/ScrollerCursors.h"
#include "ticker/TQxScroller.h"

namespace tavo::ticker {
namespace {

using enum TScrollDirection;
using enum TScrollSpeed;

QPixmap solidPicture(int width, int height, const QColor& color) {
  QPixmap picture(width, height);
  picture.fill(color);
  return picture;
}

// A shown scroller without border, so that client and control coincide.
struct ShownScroller {
  explicit ShownScroller(int width = 200, int height = 30) {
    scroller.setBorderStyle(TBorderStyle::bsNone);
    scroller.resize(width, height);
    scroller.show();
    QApplication::processEvents();
  }
  TScrollerItem* gap(quint16 margin, const QColor& color) {
    TScrollerItem* item = scroller.Items().Add();
    item->setMargin(margin);
    item->setBackground(color);
    return item;
  }
  // The control as the user sees it after a paint.
  QImage shot() { return scroller.grab().toImage(); }
  TQxScroller scroller;
};

TEST(TScrollerItem, WidthIsTheTextsWidthPlusTwoMarginsAndGapsAreMarginWide) {
  ShownScroller s;
  TScrollerItem* item = s.scroller.Items().Add();
  const QFontMetrics metrics(item->Font());
  const struct {
    const char* text1;
    const char* text2;
    quint16 margin;
    int width;
  } cases[] = {
      {"abc", "", 4, metrics.horizontalAdvance("abc") + 8},
      {"", "abc", 4, metrics.horizontalAdvance("abc") + 8},
      {"a & b", "", 0, metrics.horizontalAdvance("a & b")},  // "&" as written, no prefix
      {"short", "a longer second line", 30, metrics.horizontalAdvance("a longer second line") + 60},
      {"", "", 30, 30},
      {"", "", 0, 1},
  };
  for (const auto& c : cases) {
    item->setText1(c.text1);
    item->setText2(c.text2);
    item->setMargin(c.margin);
    EXPECT_EQ(item->GraphicWidth(), c.width) << c.text1 << "/" << c.text2 << " margin " << c.margin;
    EXPECT_EQ(item->GraphicHeight(), s.scroller.ClientHeight());
    EXPECT_EQ(s.scroller.band().width(0), c.width) << "the band follows the item";
  }
}

TEST(TScrollerItem, AnOverlongTextIsCutWithAnEllipsisAndStillDraws) {
  ShownScroller s;
  TScrollerItem* item = s.scroller.Items().Add();
  const qsizetype max = TScrollerItem::kMaxTextLength;
  const QString exact(max, QChar('x'));
  item->setText1(exact);
  EXPECT_EQ(item->Text1(), exact);
  // A line of megabytes, as a damaged file may hold.
  item->setText1(QString(3'000'000, QChar('w')));
  EXPECT_EQ(item->Text1(), QString(max, QChar('w')) + QChar(0x2026));
  item->setText2(QString(max - 1, QChar('y')) + QString::fromUtf8("\U0001F600") + "tail");
  EXPECT_EQ(item->Text2(), QString(max - 1, QChar('y')) + QChar(0x2026)) << "not half a character";
  // The band gets an item as wide as the shown text, and the control paints it.
  const QFontMetrics metrics(item->Font());
  EXPECT_EQ(item->GraphicWidth(), metrics.horizontalAdvance(item->Text1()) + 2 * item->Margin());
  EXPECT_FALSE(s.shot().isNull());
}

TEST(TScrollerItem, DefaultsFollowTheScrollerAndTheFontChangeRebuildsTheImage) {
  ShownScroller s;
  s.scroller.setColor(QColor(10, 20, 30));
  TScrollerItem* item = s.scroller.Items().Add();
  EXPECT_EQ(item->Background(), QColor(10, 20, 30));
  EXPECT_EQ(item->Font().family(), "Arial");
  EXPECT_EQ(item->Font().pointSize(), 8);
  EXPECT_EQ(item->FontColor(), QColor(Qt::white));
  EXPECT_EQ(item->Margin(), 4);
  EXPECT_TRUE(item->UseTextImage());
  EXPECT_EQ(item->Alignment(), TAlignment::taLeftJustify);

  item->setText1("Harbour");
  const int narrow = item->GraphicWidth();
  QFont big = item->Font();
  big.setPointSize(20);
  item->setFont(big);
  EXPECT_GT(item->GraphicWidth(), narrow);
  EXPECT_EQ(item->TextImage().width(), item->GraphicWidth());
  EXPECT_EQ(item->TextImage().height(), s.scroller.ClientHeight());

  // The image is as high as the client area, also after a resize.
  s.scroller.resize(200, 44);
  QApplication::processEvents();
  EXPECT_EQ(item->TextImage().height(), 44);
}

TEST(TScrollerItem, AOneLineTextIsCentredAndTwoLinesStartAtTheTop) {
  ShownScroller s(200, 40);
  TScrollerItem* item = s.scroller.Items().Add();
  auto inkRows = [&] {
    const QImage& image = item->TextImage();
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != item->Background()) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return std::pair{first, last};
  };
  item->setText1("HHHH");
  const auto [top, bottom] = inkRows();
  EXPECT_NEAR(top, 40 - 1 - bottom, 2) << "as much room above as below";
  item->setText2("HHHH");
  const auto [top2, bottom2] = inkRows();
  EXPECT_LT(top2, top);
  EXPECT_LE(top2, 4) << "the first line starts at the top";
  EXPECT_GT(bottom2, top2 + QFontMetrics(item->Font()).height()) << "the second line below it";
}

TEST(TScrollerItem, APictureSwitchesTheItemToItAndAnEmptyOneChangesNothing) {
  ShownScroller s;
  TScrollerItem* item = s.scroller.Items().Add();
  item->setText1("text");
  item->setBitmap(QPixmap());
  EXPECT_TRUE(item->UseTextImage());
  item->setBitmap(solidPicture(16, 12, Qt::red));
  EXPECT_FALSE(item->UseTextImage());
  EXPECT_EQ(item->GraphicWidth(), 16);
  EXPECT_EQ(item->GraphicHeight(), 12);
  EXPECT_EQ(s.scroller.band().width(0), 16);
  item->setUseTextImage(true);
  EXPECT_EQ(item->GraphicWidth(), QFontMetrics(item->Font()).horizontalAdvance("text") + 8);
  item->setUseTextImage(false);
  item->setBitmap(QPixmap());  // keeps showing the (empty) picture: width 0
  EXPECT_FALSE(item->UseTextImage());
  EXPECT_EQ(item->GraphicWidth(), 0);
}

TEST(TScrollerItem, AssignCopiesAllButMarginAndHint) {
  ShownScroller s;
  TScrollerItem* source = s.scroller.Items().Add();
  source->setAlignment(TAlignment::taCenter);
  source->setBackground(Qt::blue);
  QFont font("Arial");
  font.setPointSize(15);
  source->setFont(font);
  source->setFontColor(Qt::yellow);
  source->setHyperlink("http://www.example.com/");
  source->setHint("source hint");
  source->setMargin(30);
  source->setText1("one");
  source->setText2("two");
  source->setBitmap(solidPicture(5, 5, Qt::green));
  source->setUseTextImage(true);

  TScrollerItem* target = s.scroller.Items().Add();
  target->setMargin(9);
  target->setHint("target hint");
  int changes = 0;
  target->OnChange = [&](TScrollerItem* sender) {
    EXPECT_EQ(sender, target);
    ++changes;
  };
  target->Assign(*source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(target->Background(), QColor(Qt::blue));
  EXPECT_EQ(target->Font(), font);
  EXPECT_EQ(target->FontColor(), QColor(Qt::yellow));
  EXPECT_EQ(target->Hyperlink(), "http://www.example.com/");
  EXPECT_EQ(target->Bitmap().size(), QSize(5, 5));
  EXPECT_EQ(target->Text1(), "one");
  EXPECT_EQ(target->Text2(), "two");
  EXPECT_TRUE(target->UseTextImage());
  EXPECT_EQ(target->Margin(), 9);
  EXPECT_EQ(target->Hint(), "target hint");
  EXPECT_EQ(target->GraphicWidth(), source->GraphicWidth() - 2 * 30 + 2 * 9);

  // Setting Items copies through the same rule.
  TQxScroller other;
  other.setItems(s.scroller.Items());
  ASSERT_EQ(other.Items().Count(), 2);
  EXPECT_EQ(other.Items().Items(0)->Text1(), "one");
  EXPECT_EQ(other.Items().Items(0)->Margin(), 4);
  EXPECT_EQ(other.Items().Items(0)->Hint(), "");
  EXPECT_EQ(other.Items().Items(0)->Hyperlink(), "http://www.example.com/");
  EXPECT_EQ(other.Items().GetOwner(), &other);
}

TEST(TQxScrollerDrawing, ItemsNarrowerThanTheControlRepeatToFillIt) {
  ShownScroller s(200, 30);
  s.gap(30, Qt::red);
  s.gap(20, Qt::blue);
  const QImage shot = s.shot();
  // red [0,30) blue [30,50) red [50,80) blue [80,100) ... to the right edge
  const struct {
    int x;
    QColor color;
  } cases[] = {{0, Qt::red},    {29, Qt::red},   {30, Qt::blue},  {49, Qt::blue}, {50, Qt::red},
               {99, Qt::blue},  {150, Qt::red},  {179, Qt::red}, {180, Qt::blue}, {199, Qt::blue}};
  for (const auto& c : cases) EXPECT_EQ(shot.pixelColor(c.x, 15), c.color) << "x " << c.x;
  EXPECT_EQ(s.scroller.band().tailIndex(), 0) << "the red one just past the right edge";
}

TEST(TQxScrollerDrawing, PicturesAreCentredWhenBufferedAndAtTheTopWhenDrawnDirectly) {
  ShownScroller s(100, 30);
  s.scroller.Items().Add()->setBitmap(solidPicture(100, 10, Qt::green));
  const QImage buffered = s.shot();
  EXPECT_EQ(buffered.pixelColor(50, 9), QColor(Qt::black));
  EXPECT_EQ(buffered.pixelColor(50, 10), QColor(Qt::green));  // (30 - 10) div 2
  EXPECT_EQ(buffered.pixelColor(50, 19), QColor(Qt::green));
  EXPECT_EQ(buffered.pixelColor(50, 20), QColor(Qt::black));

  s.scroller.setOptions(s.scroller.Options() | TScrollerOption::opDirectDraw);
  const QImage direct = s.shot();
  EXPECT_EQ(direct.pixelColor(50, 0), QColor(Qt::green));
  EXPECT_EQ(direct.pixelColor(50, 9), QColor(Qt::green));
  EXPECT_EQ(direct.pixelColor(50, 10), QColor(Qt::black));
  EXPECT_EQ(direct.pixelColor(50, 25), QColor(Qt::black));
}

// A picture made for a screen of device pixel ratio 2 (a 16 x 16 bullet in
// 32 x 32 pixels) takes 16 logical pixels of the band, and on such a screen
// each of its pixels reaches the screen as it is, not its ratio-1 picture
// doubled. The band's colour shows above and below a lower picture and
// behind a picture's transparent parts.
TEST(TQxScrollerDrawing, PicturesKeepTheirPixelRatioAndColorShowsWhereTheyLeaveRoom) {
  ShownScroller s(100, 30);
  QImage stripes(32, 32, QImage::Format_RGB32);  // one-pixel columns, white and red
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) stripes.setPixelColor(x, y, x % 2 ? QColor(Qt::red) : QColor(Qt::white));
  QPixmap sharp = QPixmap::fromImage(stripes);
  sharp.setDevicePixelRatio(2.0);
  QPixmap clear(20, 30);  // transparent but for a blue left half
  clear.fill(Qt::transparent);
  {
    QPainter p(&clear);
    p.fillRect(0, 0, 10, 30, Qt::blue);
  }
  TScrollerItem* bullet = s.scroller.Items().Add();
  bullet->setBitmap(sharp);
  EXPECT_EQ(bullet->GraphicWidth(), 16);
  EXPECT_EQ(bullet->GraphicHeight(), 16);
  s.scroller.Items().Add()->setBitmap(clear);
  s.gap(2, Qt::yellow);  // 4 wide: the three items span 40 of the 100 pixels, then repeat

  QImage atRatio2(200, 60, QImage::Format_RGB32);
  atRatio2.setDevicePixelRatio(2.0);
  atRatio2.fill(Qt::gray);  // what the control does not paint stays grey
  s.scroller.render(&atRatio2, QPoint(), QRegion(), QWidget::RenderFlags());
  // The bullet: rows 7 to 22 (logical), device columns 0 to 31 alternate.
  for (int x = 0; x < 32; ++x)
    ASSERT_EQ(atRatio2.pixelColor(x, 30), x % 2 ? QColor(Qt::red) : QColor(Qt::white)) << "device column " << x;
  EXPECT_EQ(atRatio2.pixelColor(5, 2 * 7 - 1), QColor(Qt::black));  // above the bullet: the band's colour
  EXPECT_EQ(atRatio2.pixelColor(2 * 16 + 5, 30), QColor(Qt::blue));
  EXPECT_EQ(atRatio2.pixelColor(2 * 30, 30), QColor(Qt::black));    // behind the transparent half
  EXPECT_EQ(atRatio2.pixelColor(2 * 37, 30), QColor(Qt::yellow));   // the gap, 4 wide
  EXPECT_EQ(atRatio2.pixelColor(2 * 40 + 5, 30), QColor(Qt::red));  // the band repeats
}

TEST(TQxScrollerDrawing, TheBorderSurroundsTheClientArea) {
  TQxScroller scroller;
  EXPECT_EQ(scroller.size(), QSize(240, 32));
  EXPECT_EQ(scroller.BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(scroller.ClientWidth(), 236);
  EXPECT_EQ(scroller.ClientHeight(), 28);
  scroller.Items().Add()->setBitmap(solidPicture(300, 28, Qt::green));
  scroller.show();
  const QImage shot = scroller.grab().toImage();
  EXPECT_NE(shot.pixelColor(0, 16), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(237, 29), QColor(Qt::green));
  scroller.setBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(scroller.ClientHeight(), 32);
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(TQxScrollerDrawing, AChangedItemRepaintsAStoppedScrollerOnly) {
  ShownScroller s;
  TScrollerItem* item = s.scroller.Items().Add();
  PaintCounter counter;
  s.scroller.installEventFilter(&counter);
  int changes = 0;
  item->OnChange = [&](TScrollerItem*) { ++changes; };

  item->setText1("stopped");
  QApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
  EXPECT_EQ(changes, 1);

  s.scroller.setActive(true);
  QApplication::processEvents();
  counter.paints = 0;
  item->setText1("moving");
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0) << "a moving band shows it at the next tick";
  EXPECT_EQ(changes, 2);
  s.scroller.setActive(false);
}

TEST(TQxScrollerMotion, StartScrollOnceAtTheFirstPaintAfterReset) {
  ShownScroller s(100, 30);
  s.gap(60, Qt::red);
  s.gap(60, Qt::blue);
  int started = 0;
  s.scroller.OnStartScroll = [&](TQxScroller* sender) {
    EXPECT_EQ(sender, &s.scroller);
    ++started;
  };
  s.scroller.Reset();
  EXPECT_EQ(s.scroller.band().headIndex(), -1);
  s.shot();
  s.shot();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(s.scroller.band().headIndex(), 0);
  EXPECT_EQ(s.scroller.band().tailIndex(), 1);
  s.scroller.Reset();
  s.shot();
  EXPECT_EQ(started, 2);
}

// Driving the scroll timer's handler: every tick moves the band by the
// table's step, in both directions, and the timer ticks at the table's interval.
TEST(TQxScrollerMotion, EachTickMovesTheBandByTheStepOfItsSpeed) {
  ShownScroller s(300, 30);
  s.gap(5000, Qt::red);  // long enough that no item change interferes
  s.gap(5000, Qt::blue);
  EXPECT_EQ(s.scroller.scrollTimerInterval(), kCreationTickMs);
  s.shot();
  for (int position = 0; position < kSpeedCount; ++position) {
    const TScrollSpeed speed = speedAtPosition(position);
    s.scroller.setScrollSpeed(speed);
    EXPECT_EQ(s.scroller.scrollTimerInterval(), speedEntry(speed).tickMs);
    s.scroller.setActive(true);
    for (const auto direction : {sdRightLeft, sdLeftRight}) {
      s.scroller.setDirection(direction);
      s.scroller.scrollTimerTick();  // settles the other end after a turn
      for (int tick = 0; tick < 3; ++tick) {
        // The item under x 150 and where it starts, before and after the tick.
        const Hit before = *s.scroller.HitTest(150);
        s.scroller.scrollTimerTick();
        const Hit after = *s.scroller.HitTest(150);
        const int step = speedEntry(speed).step;
        EXPECT_EQ(after.index, before.index);
        EXPECT_EQ(after.left, before.left + (direction == sdRightLeft ? -step : step)) << position;
      }
    }
    s.scroller.setActive(false);
  }
}

TEST(TQxScrollerMotion, AStoppedBandStaysAndSkipJumpsOneItem) {
  ShownScroller s(100, 30);
  s.gap(60, Qt::red);
  s.gap(60, Qt::blue);
  s.shot();
  s.scroller.scrollTimerTick();
  EXPECT_EQ(s.scroller.band().offset(), 0);
  int started = 0;
  s.scroller.OnStartScroll = [&](TQxScroller*) { ++started; };
  s.scroller.SkipItem();
  EXPECT_EQ(s.scroller.band().headIndex(), 1);
  EXPECT_EQ(s.shot().pixelColor(10, 10), QColor(Qt::blue));
  s.scroller.SkipItem();
  EXPECT_EQ(s.scroller.band().headIndex(), 0);
  EXPECT_EQ(started, 1);
}

// Smooth scrolling on a clock the test sets: after frames at any spacing the
// band has moved speed × time (the steps' pixels a second) and the pixel it
// moves at once when it starts, in both directions; the scroll timer does
// not run.
TEST(TQxScrollerSmooth, AfterAnyFramesTheBandHasMovedSpeedTimesTime) {
  ShownScroller s(300, 30);
  s.gap(20000, Qt::red);  // long enough that no item change interferes
  s.gap(20000, Qt::blue);
  std::int64_t now = 1'000'000'000;
  s.scroller.setFrameClock([&] { return now; });
  s.scroller.setSmoothScrolling(true);
  s.shot();
  const struct {
    TScrollSpeed speed;
    std::int64_t frameNs;
  } cases[] = {
      {speed7_VeryFast, 16'666'667},  // 60 frames a second: 120 px a second
      {speed7_VeryFast, 6'944'444},   // 144 frames a second
      {speed1_VerySlow, 16'666'667},  // 9.09 px a second: most frames move nothing
      {speed10_VeryFast, 33'000'000}, // a slow display, 180 px a second
  };
  for (const auto& c : cases)
    for (const auto direction : {sdRightLeft, sdLeftRight}) {
      s.scroller.setActive(false);
      s.scroller.setDirection(direction);
      s.scroller.setScrollSpeed(c.speed);
      s.scroller.setActive(true);
      ASSERT_TRUE(s.scroller.framesRunning());
      EXPECT_FALSE(s.scroller.scrollTimerRunning());
      const std::int64_t start = now;
      const Hit before = *s.scroller.HitTest(150);
      for (int frame = 1; frame <= 90; ++frame) {
        now = start + frame * c.frameNs;
        s.scroller.smoothFrame(now);
        const double exact = pixelsPerSecond(c.speed) * ((now - start) / 1e9);
        const Hit after = *s.scroller.HitTest(150);
        ASSERT_EQ(after.index, before.index);
        const int moved = (direction == sdRightLeft ? before.left - after.left : after.left - before.left) - 1;
        ASSERT_LE(moved, exact + 1e-6) << speedPosition(c.speed) << " frame " << frame;
        ASSERT_GT(moved, exact - 1) << speedPosition(c.speed) << " frame " << frame;
      }
    }
  s.scroller.setActive(false);
  EXPECT_FALSE(s.scroller.framesRunning());
}

// Pause and resume in both modes: a paused band stays where it is however
// long the pause, and goes on from there at its speed (the smooth one with
// its first pixel at once, as the stepped one takes its first step at once
// when shown).
TEST(TQxScrollerSmooth, APauseHoldsTheBandAndResumingGoesOnFromThereInBothModes) {
  for (const bool smooth : {true, false}) {
    ShownScroller s(300, 30);
    s.gap(20000, Qt::red);
    s.gap(20000, Qt::blue);
    std::int64_t now = 5'000'000'000;
    s.scroller.setFrameClock([&] { return now; });
    s.scroller.setSmoothScrolling(smooth);
    s.scroller.setScrollSpeed(speed7_VeryFast);
    s.shot();
    s.scroller.setActive(true);
    EXPECT_EQ(s.scroller.framesRunning(), smooth);
    EXPECT_EQ(s.scroller.scrollTimerRunning(), !smooth);
    // Half a second of motion: 10 steps of 6 px, or 30 frames of 1/60 s.
    auto run = [&](int fiftieths) {
      for (int k = 1; k <= 10 * fiftieths; ++k) {
        now += 5'000'000;
        if (smooth) s.scroller.smoothFrame(now);
        else if (k % 10 == 0) s.scroller.scrollTimerTick();
      }
    };
    const int left0 = s.scroller.HitTest(150)->left;
    run(10);
    const int left1 = s.scroller.HitTest(150)->left;
    const int atOnce = smooth ? 1 : 0;
    EXPECT_EQ(left0 - left1, 60 + atOnce) << (smooth ? "smooth" : "stepped");
    s.scroller.setActive(false);
    EXPECT_FALSE(s.scroller.framesRunning());
    EXPECT_FALSE(s.scroller.scrollTimerRunning());
    now += 30'000'000'000;  // half a minute paused
    if (smooth) s.scroller.smoothFrame(now);
    else s.scroller.scrollTimerTick();
    EXPECT_EQ(s.scroller.HitTest(150)->left, left1);
    s.scroller.setActive(true);
    run(5);
    EXPECT_EQ(left1 - s.scroller.HitTest(150)->left, 30 + atOnce) << (smooth ? "smooth" : "stepped");
    s.scroller.setActive(false);
  }
}

// Shown and moving smoothly, the display's first frame may come before the
// control's first paint (the window is not on the screen yet), as it may after
// Reset: that frame begins the band with item 0 and moves it, and what is
// painted next shows it moved. Nothing waits for a later frame to move.
TEST(TQxScrollerSmooth, TheFirstFrameBeginsAndMovesTheBandBeforeAnyPaint) {
  for (const auto direction : {sdRightLeft, sdLeftRight}) {
    TQxScroller scroller;
    scroller.setBorderStyle(TBorderStyle::bsNone);
    scroller.resize(300, 30);
    // A red item 150 wide at the edge the band starts from (right to left it
    // starts with item 0 on the left, left to right with the last item on
    // the right), a long blue one beside it.
    const std::pair<int, QColor> red{150, Qt::red}, blue{10000, Qt::blue};
    for (const auto& [margin, color] : direction == sdRightLeft ? std::array{red, blue} : std::array{blue, red}) {
      TScrollerItem* item = scroller.Items().Add();
      item->setMargin(static_cast<quint16>(margin));
      item->setBackground(color);
    }
    const int redIndex = direction == sdRightLeft ? 0 : 1;
    std::int64_t now = 2'000'000'000;
    scroller.setFrameClock([&] { return now; });
    scroller.setSmoothScrolling(true);
    scroller.setScrollSpeed(speed7_VeryFast);
    scroller.setDirection(direction);
    int started = 0;
    scroller.OnStartScroll = [&](TQxScroller*) { ++started; };
    scroller.setActive(true);
    scroller.show();  // no events handled yet: nothing painted
    ASSERT_TRUE(scroller.framesRunning());
    ASSERT_EQ(scroller.band().headIndex(), -1);

    now += 16'666'667;
    scroller.smoothFrame(now);
    // 120 px a second for 1/60 s, and the pixel a started band moves at once.
    const int moved = 3;
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(scroller.HitTest(0).has_value()) << "the frame began the band";
    // Where the red item is now, and the first pixel past its inner edge.
    const Hit redNow = direction == sdRightLeft ? Hit{redIndex, -moved} : Hit{redIndex, 150 + moved};
    const int edge = direction == sdRightLeft ? 150 - moved : 150 + moved;
    EXPECT_EQ(*scroller.HitTest(direction == sdRightLeft ? 0 : 299), redNow);
    EXPECT_EQ(scroller.HitTest(edge)->index, direction == sdRightLeft ? 1 : redIndex);
    EXPECT_EQ(scroller.HitTest(edge - 1)->index, direction == sdRightLeft ? redIndex : 0);
    QApplication::processEvents();
    const QImage shot = scroller.grab().toImage();
    EXPECT_EQ(shot.pixelColor(edge - 1, 15), direction == sdRightLeft ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(edge, 15), direction == sdRightLeft ? QColor(Qt::blue) : QColor(Qt::red));
    EXPECT_EQ(started, 1);
    scroller.setActive(false);
  }
}

// The frames come from the window system: a shown, moving, smooth scroller
// moves with the event loop alone, and a hidden one asks for no frames.
TEST(TQxScrollerSmooth, TheWindowSystemsFramesMoveTheBand) {
  ShownScroller s(300, 30);
  s.gap(20000, Qt::red);
  s.gap(20000, Qt::blue);
  s.scroller.setSmoothScrolling(true);
  s.scroller.setScrollSpeed(speed10_VeryFast);
  s.shot();
  const int left0 = s.scroller.HitTest(150)->left;
  s.scroller.setActive(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.scroller.HitTest(150)->left <= left0 - 3; }, 5000));
  s.scroller.hide();
  EXPECT_FALSE(s.scroller.framesRunning());
  s.scroller.show();
  EXPECT_TRUE(s.scroller.framesRunning());
  s.scroller.setActive(false);
}

TEST(TQxScrollerMotion, TheItemDelayTimerKeepsItsIntervalAndStartsTheBand) {
  TQxScroller scroller;
  EXPECT_EQ(scroller.NextItemDelay(), 0u);
  scroller.setNextItemDelay(4000);
  EXPECT_EQ(scroller.NextItemDelay(), 4000u);
  EXPECT_FALSE(scroller.itemDelayTimerActive());
  scroller.itemDelayTimerTick();
  EXPECT_TRUE(scroller.Active());
  EXPECT_FALSE(scroller.itemDelayTimerActive());
  scroller.setActive(false);
}

void enter(TQxScroller& scroller) {
  QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&scroller, &e);
}

TEST(TQxScrollerOptions, DefaultsAndTheOpenHandCursorRule) {
  TQxScroller scroller;
  EXPECT_EQ(scroller.Options(), TScrollerOption::opActiveMouse | TScrollerOption::opDrawFocus);
  EXPECT_FALSE(scroller.Active());
  EXPECT_EQ(scroller.Direction(), sdRightLeft);
  EXPECT_EQ(scroller.ScrollSpeed(), speed3_Normal);
  EXPECT_FALSE(scroller.ShowHyperlinkHint());
  EXPECT_EQ(scroller.Color(), QColor(Qt::black));
  // The open hand comes with the pointer's first visit, not before.
  EXPECT_FALSE(scroller.testAttribute(Qt::WA_SetCursor));
  enter(scroller);
  EXPECT_TRUE(scroller.cursor() == openHandCursor());

  scroller.setOptions(TScrollerOption::opDrawFocus);
  EXPECT_EQ(scroller.cursor().shape(), Qt::ArrowCursor);
  scroller.setOptions(TScrollerOption::opActiveMouse);
  EXPECT_TRUE(scroller.cursor() == openHandCursor());

  // A cursor of the caller's own survives removing the option.
  scroller.setCursor(Qt::IBeamCursor);
  scroller.setOptions({});
  EXPECT_EQ(scroller.cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(scrollerCursor(kHoldingHandCursorId) == holdingHandCursor());

  // Options changed or a cursor set before the first visit decide at that visit.
  TQxScroller plain;
  plain.setOptions(TScrollerOption::opDrawFocus);
  enter(plain);
  EXPECT_EQ(plain.cursor().shape(), Qt::ArrowCursor);
  TQxScroller own;
  own.setCursor(Qt::IBeamCursor);
  enter(own);
  EXPECT_EQ(own.cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
}  // namespace tavo::ticker
