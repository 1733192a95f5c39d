// SPDX-License-Identifier: Apache-2.0
// The band model: advance and wrap in both directions, the start event,
// composition, skip, hit test, drag and throw, the speed table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ticker/band/ScrolledFrame.h"
#include "ticker/band/SmoothMotion.h"
#include "ticker/band/TickerBand.h"

namespace tavo::ticker {
namespace {

using enum TScrollDirection;
using enum TScrollSpeed;

std::vector<Placement> sorted(std::vector<Placement> frame) {
  std::sort(frame.begin(), frame.end(), [](const Placement& a, const Placement& b) { return a.x < b.x; });
  return frame;
}

// The items that reach into a view of width `view`, laid out endlessly with
// item 0's left edge at `item0Left` (any cycle): worked out from the widths
// alone, as a reference for the band's own bookkeeping.
std::vector<Placement> layoutWithItem0At(const std::vector<int>& widths, long long item0Left, int view) {
  long long total = 0;
  for (int w : widths) total += w;
  long long x = item0Left % total;
  if (x > 0) x -= total;
  std::vector<Placement> out;
  for (int i = 0; x < view; i = (i + 1) % int(widths.size())) {
    if (widths[i] > 0 && x + widths[i] > 0) out.push_back({i, int(x)});
    x += widths[i];
  }
  return out;
}

TickerBand paintedBand(std::vector<int> widths, int view) {
  TickerBand band;
  band.setViewWidth(view);
  band.setWidths(std::move(widths));
  band.reset();
  band.beginPaint();
  return band;
}

TEST(SpeedTable, GivesTickAndStepForEveryPosition) {
  const struct {
    TScrollSpeed speed;
    int tickMs, step;
  } cases[] = {
      {speed1_VerySlow, 110, 1}, {speed2_Slow, 50, 1},      {speed3_Normal, 50, 2},    {speed4_Fast, 50, 3},
      {speed5_VeryFast, 50, 4},  {speed6_VeryFast, 50, 5},  {speed7_VeryFast, 50, 6},  {speed8_VeryFast, 50, 7},
      {speed9_VeryFast, 50, 8},  {speed10_VeryFast, 50, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(speedEntry(c.speed).tickMs, c.tickMs) << speedPosition(c.speed);
    EXPECT_EQ(speedEntry(c.speed).step, c.step) << speedPosition(c.speed);
    EXPECT_EQ(speedAtPosition(speedPosition(c.speed)), c.speed);
  }
  EXPECT_EQ(speedAtPosition(-3), speed1_VerySlow);
  EXPECT_EQ(speedAtPosition(12), speed10_VeryFast);
}

// Pass after pass the band shows exactly the layout that has moved by
// step × passes, whichever item currently leads; it wraps endlessly.
TEST(TickerBandAdvance, EveryPassShowsTheBandMovedByStepInBothDirections) {
  const struct {
    const char* name;
    std::vector<int> widths;
    int view, step;
  } cases[] = {
      {"wider than the view", {50, 30, 20, 90}, 120, 2},
      {"narrower than the view, repeated", {7, 3, 5}, 40, 2},
      {"fast over short items", {9, 12, 10}, 100, 9},
      {"step larger than a 1-pixel gap", {1, 40, 30}, 60, 9},
      {"one item", {25}, 60, 3},
      {"zero-width picture among others", {0, 30, 20}, 70, 4},
  };
  for (const auto& c : cases) {
    long long total = 0;
    for (int w : c.widths) total += w;
    const int passes = int(3 * total / c.step) + 5;  // three times round
    for (const auto direction : {sdRightLeft, sdLeftRight}) {
      TickerBand band = paintedBand(c.widths, c.view);
      // Right to left starts with item 0 at the left edge; left to right with
      // the last item ending at the right edge.
      const long long item0Start = direction == sdRightLeft ? 0 : c.view - total;
      std::vector<Placement> frame;
      for (int k = 0; k < passes; ++k) {
        const auto result = band.pass(direction, true, c.step, frame);
        ASSERT_TRUE(result.drawn);
        const long long moved = (long long)k * c.step;
        const long long item0 = direction == sdRightLeft ? item0Start - moved : item0Start + moved;
        ASSERT_EQ(sorted(frame), layoutWithItem0At(c.widths, item0, c.view))
            << c.name << (direction == sdRightLeft ? " right-to-left" : " left-to-right") << " pass " << k;
        ASSERT_LE(band.offset(), 0);
      }
    }
  }
}

TEST(TickerBandAdvance, AStoppedBandRedrawsInPlace) {
  TickerBand band = paintedBand({50, 30, 20}, 120);
  std::vector<Placement> first, again;
  band.pass(sdRightLeft, false, 5, first);
  for (int k = 0; k < 3; ++k) band.pass(sdRightLeft, false, 5, again);
  EXPECT_EQ(again, first);
  EXPECT_EQ(band.offset(), 0);
}

TEST(TickerBandAdvance, ChangingDirectionKeepsThePicture) {
  for (const auto first : {sdRightLeft, sdLeftRight}) {
    TickerBand band = paintedBand({50, 30, 20, 45}, 130);
    std::vector<Placement> frame, turned;
    for (int k = 0; k < 37; ++k) band.pass(first, true, 3, frame);
    band.pass(first, false, 3, frame);
    const auto other = first == sdRightLeft ? sdLeftRight : sdRightLeft;
    band.pass(other, false, 3, turned);
    EXPECT_EQ(sorted(turned), sorted(frame));
  }
}

// A move (the smooth motion's) shows the band that many pixels on from where
// the last pass showed it, also when the view has grown wider since the band
// was reset: left to right the band then ends at the new right edge first.
TEST(TickerBandAdvance, AMoveGoesOnFromWhereThePassShowsTheBand) {
  const std::vector<int> widths{50, 30, 20, 90};
  const long long total = 190;
  for (const auto direction : {sdRightLeft, sdLeftRight})
    for (const int view : {120, 170}) {
      TickerBand band = paintedBand(widths, 120);
      band.setViewWidth(view);
      std::vector<Placement> frame;
      for (const int pixels : {1, 3, 7}) {
        band.move(direction, pixels);
        band.pass(direction, false, 0, frame);
      }
      const long long item0 = direction == sdRightLeft ? -11 : view - total + 11;
      EXPECT_EQ(sorted(frame), layoutWithItem0At(widths, item0, view))
          << (direction == sdRightLeft ? "right-to-left" : "left-to-right") << " in a view of " << view;
    }
}

// A frame moved by whole pixels is shown by moving the view's contents and
// drawing the columns that came in: on the right when the band moves left,
// on the left when it moves right; in device pixels at a whole pixel ratio.
// A move as wide as the view, none, or a ratio below 1 is drawn whole.
TEST(ScrolledFrame, MovesTheViewAndDrawsOnlyTheColumnsThatCameIn) {
  const struct {
    TScrollDirection direction;
    int pixels, view, scale;
    std::optional<ScrolledFrame> expected;
  } cases[] = {
      {sdRightLeft, 2, 1916, 1, ScrolledFrame{-2, 1914, 2}},
      {sdLeftRight, 2, 1916, 1, ScrolledFrame{2, 0, 2}},
      {sdRightLeft, 3, 1916, 2, ScrolledFrame{-6, 3826, 6}},
      {sdLeftRight, 3, 1916, 2, ScrolledFrame{6, 0, 6}},
      {sdRightLeft, 99, 100, 1, ScrolledFrame{-99, 1, 99}},
      {sdRightLeft, 100, 100, 1, std::nullopt},
      {sdLeftRight, 250, 100, 2, std::nullopt},
      {sdRightLeft, 0, 100, 1, std::nullopt},
      {sdLeftRight, 1, 100, 0, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scrolledFrame(c.direction, c.pixels, c.view, c.scale), c.expected)
        << c.pixels << " px in " << c.view << " at " << c.scale;
}

TEST(TickerBandAdvance, NothingHappensBeforeTheFirstPaintOrWithoutItems) {
  TickerBand band;
  band.setViewWidth(100);
  band.setWidths({40, 40});
  band.reset();
  std::vector<Placement> frame{{1, 1}};
  EXPECT_FALSE(band.pass(sdRightLeft, true, 2, frame).drawn);
  EXPECT_TRUE(frame.empty());
  EXPECT_EQ(band.headIndex(), -1);
  EXPECT_EQ(band.offset(), 0);

  TickerBand empty;
  empty.setViewWidth(100);
  empty.reset();
  EXPECT_FALSE(empty.beginPaint());
  EXPECT_FALSE(empty.pass(sdLeftRight, true, 2, frame).drawn);
}

TEST(TickerBandCompose, RepeatsNarrowItemsToFillTheViewAndSetsTheOtherEnd) {
  TickerBand band = paintedBand({10, 20}, 100);
  std::vector<Placement> frame;
  ASSERT_TRUE(band.pass(sdRightLeft, false, 1, frame).drawn);
  const std::vector<Placement> expected{{0, 0}, {1, 10}, {0, 30}, {1, 40}, {0, 60}, {1, 70}, {0, 90}};
  EXPECT_EQ(frame, expected);
  // The item that ends exactly at the right edge does not pass beyond it: the
  // next one (at x 100, not visible) is the tail.
  EXPECT_EQ(band.tailIndex(), 1);
  EXPECT_EQ(band.rightEnd(), 120);

  TickerBand leftToRight = paintedBand({30, 50}, 100);
  ASSERT_TRUE(leftToRight.pass(sdLeftRight, false, 1, frame).drawn);
  const std::vector<Placement> fromTheRight{{1, 50}, {0, 20}, {1, -30}};
  EXPECT_EQ(frame, fromTheRight);
  EXPECT_EQ(leftToRight.headIndex(), 1);
  EXPECT_EQ(leftToRight.offset(), -30);
}

TEST(TickerBandCompose, ABandWithoutWidthDrawsNothingAndEnds) {
  for (const auto direction : {sdRightLeft, sdLeftRight}) {
    TickerBand band = paintedBand({0, 0, 0}, 100);
    std::vector<Placement> frame;
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(band.pass(direction, true, 4, frame).drawn);
    EXPECT_TRUE(frame.empty());
    EXPECT_FALSE(band.hitTest(10).has_value());
  }
}

// OnStartScroll: once at the first paint after a reset, then each time item 0
// becomes the head again (every cycle of 90 pixels here), never on a left-to-right band.
TEST(TickerBandStartScroll, RaisedAtFirstPaintAndEachTimeItem0LeadsAgain) {
  for (const int step : {1, 3, 9}) {
    TickerBand band;
    band.setViewWidth(50);
    band.setWidths({30, 30, 30});
    band.reset();
    EXPECT_TRUE(band.beginPaint());
    EXPECT_FALSE(band.beginPaint()) << "a second paint does not start over";
    std::vector<int> startedAt;
    std::vector<Placement> frame;
    for (int k = 1; k <= 4 * 90 / step; ++k)
      if (band.pass(sdRightLeft, true, step, frame).startScroll) startedAt.push_back(k);
    // Item 2's right edge passes 0 once the band has moved more than 90 px
    // before the pass: pass floor(90 m / step) + 2 of cycle m.
    std::vector<int> expected;
    for (int m = 1; m <= 3; ++m) expected.push_back(90 * m / step + 2);
    EXPECT_EQ(startedAt, expected) << "step " << step;
    band.reset();
    EXPECT_TRUE(band.beginPaint()) << "again after a reset";

    int leftToRight = 0;
    for (int k = 0; k < 400; ++k) leftToRight += band.pass(sdLeftRight, true, step, frame).startScroll;
    EXPECT_EQ(leftToRight, 0);
  }
}

TEST(TickerBandSkip, JumpsOneItemAndWrapsAtTheLast) {
  const struct {
    TScrollDirection direction;
    int skips;
    int head, tail;
    bool lastStarted;
  } cases[] = {
      {sdRightLeft, 1, 1, 2, false},
      {sdRightLeft, 2, 2, 2, false},
      {sdRightLeft, 3, 0, 2, true},  // past the last item: item 0 and the start event
      {sdLeftRight, 1, 0, 1, false},
      {sdLeftRight, 3, 0, 2, false},  // below item 0: the last item, no event
  };
  for (const auto& c : cases) {
    TickerBand band = paintedBand({40, 50, 60}, 100);
    bool started = false;
    for (int k = 0; k < c.skips; ++k) started = band.skipItem(c.direction);
    EXPECT_EQ(band.headIndex(), c.head);
    EXPECT_EQ(band.tailIndex(), c.tail);
    EXPECT_EQ(started, c.lastStarted);
    EXPECT_EQ(band.offset(), 0);
    EXPECT_EQ(band.rightEnd(), 100);
  }
  TickerBand unpainted;
  unpainted.setWidths({10});
  EXPECT_FALSE(unpainted.skipItem(sdRightLeft));
  EXPECT_EQ(unpainted.headIndex(), -1);
}

TEST(TickerBandHitTest, FindsTheItemUnderXAcrossTheWrap) {
  // Head item 1 at -10: 1 [-10,20), 2 [20,40), 0 [40,90), 1 [90,120), ... period 100.
  TickerBand band = paintedBand({50, 30, 20}, 120);
  band.skipItem(sdRightLeft);
  std::vector<Placement> frame;
  for (int k = 0; k < 5; ++k) band.pass(sdRightLeft, true, 2, frame);
  ASSERT_EQ(band.headIndex(), 1);
  ASSERT_EQ(band.offset(), -10);
  const struct {
    int x;
    Hit hit;
  } cases[] = {
      {-25, {1, -10}}, {-10, {1, -10}}, {19, {1, -10}}, {20, {2, 20}},   {39, {2, 20}},      {40, {0, 40}},
      {89, {0, 40}},   {90, {1, 90}},   {119, {1, 90}}, {1000, {1, 990}}, {100005, {1, 99990}},
  };
  for (const auto& c : cases) EXPECT_EQ(band.hitTest(c.x), c.hit) << "x " << c.x;
}

TEST(TickerBandDrag, RedrawsAroundTheGrabbedItemAndMovesOnFromThere) {
  TickerBand band = paintedBand({50, 30, 20}, 120);
  band.press(60);
  band.startGrab(60);  // item 1 at [50, 80), 10 px from its left edge
  EXPECT_TRUE(band.dragging());
  EXPECT_EQ(band.grabbedIndex(), 1);
  EXPECT_EQ(band.grabOffset(), 10);

  const struct {
    int x;
    std::vector<Placement> frame;  // sorted by x
    int head, offset, tail, rightEnd;
  } cases[] = {
      {75, {{2, -5}, {0, 15}, {1, 65}, {2, 95}, {0, 115}}, 2, -5, 0, 165},
      {10, {{1, 0}, {2, 30}, {0, 50}, {1, 100}}, 1, 0, 1, 130},  // grabbed item at the left edge: it leads
      {-25, {{2, -5}, {0, 15}, {1, 65}, {2, 95}, {0, 115}}, 1, -35, 0, 165},  // grabbed item out of view
      {100010, {{1, 0}, {2, 30}, {0, 50}, {1, 100}}, 1, 0, 1, 230},  // far off: whole cycles skipped
  };
  for (const auto& c : cases) {
    std::vector<Placement> frame;
    band.dragTo(c.x, frame);
    EXPECT_EQ(sorted(frame), c.frame) << "x " << c.x;
    EXPECT_EQ(band.headIndex(), c.head) << "x " << c.x;
    EXPECT_EQ(band.offset(), c.offset) << "x " << c.x;
    EXPECT_EQ(band.tailIndex(), c.tail) << "x " << c.x;
    EXPECT_EQ(band.rightEnd(), c.rightEnd) << "x " << c.x;
    // Either direction carries on from the dragged picture without a jump.
    for (const auto direction : {sdRightLeft, sdLeftRight}) {
      TickerBand copy = band;
      std::vector<Placement> next;
      copy.pass(direction, false, 2, next);
      EXPECT_EQ(sorted(next), c.frame) << "x " << c.x;
    }
  }
}

TEST(TickerBandDrag, ADragWithoutAGrabDrawsNothing) {
  TickerBand band = paintedBand({50, 30}, 120);
  std::vector<Placement> frame;
  band.press(20);
  band.dragTo(40, frame);
  EXPECT_TRUE(frame.empty());
  EXPECT_EQ(band.offset(), 0);
  EXPECT_TRUE(band.isClickAt(20));
  EXPECT_FALSE(band.isClickAt(21));
  band.releasePress();
  EXPECT_FALSE(band.isClickAt(20));
}

// ---- a band that asks for its widths -----------------------------------------

// Items of varied widths, made up from their index, that note each index the
// band asks for (a source that would read and measure the item then).
struct AskedSource {
  int count;
  std::vector<int> asked;
  static int widthOf(int i) { return 16 + (i * 37) % 90; }
  TickerBand::WidthSource source() {
    return [this](int i) {
      asked.push_back(i);
      return widthOf(i);
    };
  }
  std::vector<int> widths() const {
    std::vector<int> w(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) w[static_cast<std::size_t>(i)] = widthOf(i);
    return w;
  }
};

// The distance from a to b going forward round a band of n items.
int forward(int a, int b, int n) { return ((b - a) % n + n) % n; }

// True when every index asked lies between `before` items before the head
// and `after` items after the tail, going round the band.
::testing::AssertionResult askedNearTheView(const std::vector<int>& asked, const TickerBand& band, int margin) {
  const int n = band.count();
  const int span = forward(band.headIndex(), band.tailIndex(), n);
  for (int i : asked) {
    const int from = forward(band.headIndex(), i, n);
    if (from <= span + margin || n - from <= margin) continue;
    return ::testing::AssertionFailure() << "item " << i << " asked with head " << band.headIndex() << " and tail "
                                         << band.tailIndex();
  }
  return ::testing::AssertionSuccess();
}

TickerBand bandFrom(AskedSource& items, int view) {
  TickerBand band;
  band.setViewWidth(view);
  band.setWidthSource(items.source(), items.count);
  band.reset();
  band.beginPaint();
  return band;
}

// Reading ahead asks for the items just beyond both ends of the view, round
// the wrap too, and for nothing else; the frame is the one the widths give.
TEST(TickerBandLazy, ReadingAheadAsksForTheItemsBeyondBothEndsOnly) {
  AskedSource items{100000, {}};
  TickerBand band = bandFrom(items, 300);
  std::vector<Placement> frame;
  ASSERT_TRUE(band.pass(sdRightLeft, true, 6, frame).drawn);
  EXPECT_EQ(sorted(frame), layoutWithItem0At(items.widths(), 0, 300));
  EXPECT_EQ(band.totalWidth(), -1);
  items.asked.clear();
  band.readAhead(8);
  std::vector<int> expected;
  for (int k = 1; k <= 8; ++k) expected.push_back(band.tailIndex() + k);
  for (int k = 1; k <= 8; ++k) expected.push_back(100000 - k);  // before item 0: the band's end
  EXPECT_EQ(items.asked, expected);

  // The same from a left-to-right band that has moved on for a while.
  for (int k = 0; k < 500; ++k) band.pass(sdLeftRight, true, 9, frame);
  items.asked.clear();
  band.readAhead(8);
  EXPECT_EQ(items.asked.size(), 16u);
  EXPECT_TRUE(askedNearTheView(items.asked, band, 8));
}

// layoutWithItem0At for a long band: the first item in view found by its
// place in the cycle instead of a walk from item 0.
std::vector<Placement> longLayoutWithItem0At(const std::vector<long long>& starts, long long item0Left, int view) {
  const long long total = starts.back();
  const int n = static_cast<int>(starts.size()) - 1;
  long long base = item0Left % total;
  if (base > 0) base -= total;
  int i = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), -base) - starts.begin()) - 1;
  std::vector<Placement> out;
  for (long long x = base + starts[static_cast<std::size_t>(i)]; x < view; i = (i + 1) % n) {
    const long long w = starts[static_cast<std::size_t>(i) + 1] - starts[static_cast<std::size_t>(i)];
    if (w > 0 && x + w > 0) out.push_back({i, int(x)});
    x += w;
  }
  return out;
}

// A fast band runs across thousands of items in both directions: every frame
// is the one the widths give, and every pass asks only for items at the view.
TEST(TickerBandLazy, AThrowAcrossThousandsOfItemsAsksOnlyNearTheView) {
  AskedSource items{50000, {}};
  std::vector<long long> starts{0};
  for (int w : items.widths()) starts.push_back(starts.back() + w);
  TickerBand band = bandFrom(items, 1920);
  std::vector<Placement> frame;
  long long item0 = 0;
  for (const auto direction : {sdRightLeft, sdLeftRight}) {
    // A turn shows the last frame once more, then moves the other way.
    if (direction == sdLeftRight) item0 += 9;
    for (int k = 0; k < 30000; ++k) {  // 270,000 pixels: about 4,500 items
      items.asked.clear();
      ASSERT_TRUE(band.pass(direction, true, 9, frame).drawn);
      band.readAhead(8);
      ASSERT_EQ(sorted(frame), longLayoutWithItem0At(starts, item0, 1920)) << "pass " << k;
      ASSERT_TRUE(askedNearTheView(items.asked, band, 8)) << "pass " << k;
      item0 += direction == sdRightLeft ? -9 : 9;
    }
  }
}

// The items change in the middle of a grab and a throw (a channel switch):
// the old items are never asked for again, the grab drags nothing, and the
// band starts over with the new items.
TEST(TickerBandLazy, ANewSetOfItemsInTheMiddleOfAThrowStartsOverCleanly) {
  AskedSource before{40000, {}};
  TickerBand band = bandFrom(before, 600);
  std::vector<Placement> frame;
  for (int k = 0; k < 4000; ++k) band.pass(sdRightLeft, true, 9, frame);
  band.press(300);
  band.startGrab(300);
  ASSERT_GT(band.grabbedIndex(), 100);
  band.dragTo(200, frame);

  AskedSource after{6, {}};
  before.asked.clear();
  band.setWidthSource(after.source(), after.count);
  band.reset();
  EXPECT_EQ(band.grabbedIndex(), -1);
  band.dragTo(100, frame);
  EXPECT_TRUE(frame.empty());
  const Motion thrown = band.endGrab(100, {sdRightLeft, speed3_Normal});
  EXPECT_EQ(thrown, (Motion{sdRightLeft, speed8_VeryFast}));  // 200 px along the band
  EXPECT_TRUE(band.beginPaint());
  for (int k = 0; k < 300; ++k) {
    ASSERT_TRUE(band.pass(thrown.direction, true, 8, frame).drawn);
    for (const Placement& p : frame) ASSERT_LT(p.index, after.count);
  }
  EXPECT_TRUE(before.asked.empty());
}

// A hit far along a long band, after many skips: the item under the mouse
// is found from the items at the view alone.
TEST(TickerBandLazy, AHitFarAlongTheBandAsksOnlyForTheItemsAtTheView) {
  AskedSource items{200000, {}};
  TickerBand band = bandFrom(items, 500);
  std::vector<Placement> frame;
  for (int k = 0; k < 150000; ++k) band.skipItem(sdRightLeft);
  band.pass(sdRightLeft, false, 2, frame);
  items.asked.clear();
  const auto hit = band.hitTest(250);
  ASSERT_TRUE(hit);
  int left = 0, i = 150000;
  while (left + AskedSource::widthOf(i) <= 250) left += AskedSource::widthOf(i++);
  EXPECT_EQ(*hit, (Hit{i, left}));
  EXPECT_TRUE(askedNearTheView(items.asked, band, 0));
}

// A source whose items have no width draws nothing and ends every walk.
TEST(TickerBandLazy, ASourceWithoutWidthDrawsNothingAndEnds) {
  TickerBand band;
  band.setViewWidth(100);
  band.setWidthSource([](int) { return 0; }, 5);
  band.reset();
  band.beginPaint();
  std::vector<Placement> frame;
  for (const auto direction : {sdRightLeft, sdLeftRight}) EXPECT_FALSE(band.pass(direction, true, 3, frame).drawn);
  EXPECT_FALSE(band.hitTest(10));
  band.press(10);
  band.startGrab(10);
  band.dragTo(40, frame);
  EXPECT_TRUE(frame.empty());
}

// The smooth motion keeps the speed of the steps (step pixels per tick)
// whatever the frames: uneven, late, early or repeated.
TEST(SmoothMotion, MovesSpeedTimesTimeInWholePixelsWhateverTheFrames) {
  EXPECT_DOUBLE_EQ(pixelsPerSecond(speed7_VeryFast), 120.0);
  EXPECT_DOUBLE_EQ(pixelsPerSecond(speed1_VerySlow), 1000.0 / 110);
  EXPECT_DOUBLE_EQ(pixelsPerSecond(speed10_VeryFast), 180.0);
  const std::int64_t gaps[] = {16'666'667, 3'000'000, 40'000'000, 0, 16'000'000, 1, 100'000'000, 7'777'777};
  for (const auto speed : {speed1_VerySlow, speed3_Normal, speed7_VeryFast, speed10_VeryFast}) {
    SmoothMotion motion;
    EXPECT_EQ(motion.advance(123), 0) << "not started";
    const std::int64_t start = 7'000'000'000;
    motion.start(start, speed);
    std::int64_t now = start, moved = 0;
    for (int frame = 0; frame < 400; ++frame) {
      now += gaps[frame % 8];
      const int step = motion.advance(now);
      ASSERT_GE(step, 0);
      moved += step;
      // Whole pixels, never ahead, never a whole pixel behind.
      const double exact = pixelsPerSecond(speed) * ((now - start) / 1e9);
      ASSERT_LE(moved, exact + 1e-6) << speedPosition(speed) << " frame " << frame;
      ASSERT_GT(moved, exact - 1) << speedPosition(speed) << " frame " << frame;
    }
    EXPECT_EQ(motion.advance(now - 50'000'000), 0) << "a time before the last frame";
    // Held up for two seconds: the band moves as far as a tenth of a second takes it.
    const int afterHoldUp = motion.advance(now + 2'000'000'000);
    EXPECT_LE(afterHoldUp, pixelsPerSecond(speed) / 10 + 1);
    EXPECT_GE(afterHoldUp, pixelsPerSecond(speed) / 10 - 1);

    // Started with the first pixel at once: a pixel at the next frame,
    // however soon, then speed × time on top of it.
    motion.start(start, speed, true);
    EXPECT_EQ(motion.advance(start + 1), 1);
    EXPECT_EQ(motion.advance(start + 2), 0);
    int more = 0;
    for (std::int64_t t = 10'000'000; t <= 1'000'000'000; t += 10'000'000) more += motion.advance(start + t);
    EXPECT_LE(1 + more, pixelsPerSecond(speed) + 1 + 1e-6);
    EXPECT_GT(1 + more, pixelsPerSecond(speed));
    motion.stop();
    EXPECT_EQ(motion.advance(now + 1'000'000'000), 0) << "stopped";
  }
}

TEST(ThrowRule, SetsDirectionAndSpeedFromTheThrow) {
  const struct {
    Motion before;
    int downX, upX;
    Motion after;
  } cases[] = {
      // the cases users meet
      {{sdRightLeft, speed3_Normal}, 200, 140, {sdRightLeft, speed3_Normal}},      // 60 px left
      {{sdRightLeft, speed3_Normal}, 100, 120, {sdLeftRight, speed1_VerySlow}},    // 20 px right reverses
      {{sdLeftRight, speed1_VerySlow}, 100, 400, {sdLeftRight, speed10_VeryFast}}, // 300 px right
      {{sdRightLeft, speed7_VeryFast}, 80, 80, {sdRightLeft, speed7_VeryFast}},    // released in place
      {{sdLeftRight, speed2_Slow}, 80, 80, {sdLeftRight, speed2_Slow}},
      // along the motion: 25 px per step
      {{sdRightLeft, speed5_VeryFast}, 300, 299, {sdRightLeft, speed1_VerySlow}},
      {{sdRightLeft, speed5_VeryFast}, 300, 275, {sdRightLeft, speed1_VerySlow}},
      {{sdRightLeft, speed5_VeryFast}, 300, 274, {sdRightLeft, speed2_Slow}},
      {{sdRightLeft, speed5_VeryFast}, 300, 250, {sdRightLeft, speed2_Slow}},
      {{sdRightLeft, speed5_VeryFast}, 300, 249, {sdRightLeft, speed3_Normal}},
      {{sdRightLeft, speed1_VerySlow}, 300, 75, {sdRightLeft, speed9_VeryFast}},   // 225
      {{sdRightLeft, speed1_VerySlow}, 300, 74, {sdRightLeft, speed10_VeryFast}},  // 226
      {{sdLeftRight, speed9_VeryFast}, 0, 51, {sdLeftRight, speed3_Normal}},
      {{sdLeftRight, speed9_VeryFast}, 0, 2000000000, {sdLeftRight, speed10_VeryFast}},
      // against the motion: three gentle speeds
      {{sdLeftRight, speed10_VeryFast}, 300, 275, {sdRightLeft, speed1_VerySlow}},
      {{sdLeftRight, speed10_VeryFast}, 300, 274, {sdRightLeft, speed2_Slow}},
      {{sdLeftRight, speed10_VeryFast}, 300, 250, {sdRightLeft, speed2_Slow}},
      {{sdLeftRight, speed10_VeryFast}, 300, 249, {sdRightLeft, speed3_Normal}},
      {{sdLeftRight, speed10_VeryFast}, 1000, -2000, {sdRightLeft, speed3_Normal}},
      {{sdRightLeft, speed1_VerySlow}, 0, 26, {sdLeftRight, speed2_Slow}},
      {{sdRightLeft, speed1_VerySlow}, 0, 51, {sdLeftRight, speed3_Normal}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(throwMotion(c.before, c.downX, c.upX), c.after) << c.downX << " -> " << c.upX;
    TickerBand band = paintedBand({40, 40}, 100);
    band.press(c.downX);
    band.startGrab(c.downX);
    EXPECT_EQ(band.endGrab(c.upX, c.before), c.after);
    EXPECT_FALSE(band.dragging());
  }
}

}  // namespace
}  // namespace tavo::ticker
