// SPDX-License-Identifier: Apache-2.0
#include "ticker/band/TickerBand.h"

#include <algorithm>
#include <limits>

namespace tavo::ticker {

namespace {

int clampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Watches a walk along the band: once more items than the band has went by
// in a row without width, the band has none, and the walk would never end.
class NoWidthGuard {
 public:
  explicit NoWidthGuard(int count) : count_(count) {}
  bool endless(int width) {
    if (width > 0) {
      run_ = 0;
      return false;
    }
    return ++run_ > count_;
  }

 private:
  int count_;
  int run_ = 0;
};

}  // namespace

int TickerBand::width(int index) const {
  if (!inRange(index)) return 0;
  if (source_) return std::max(source_(index), 0);
  return widths_[static_cast<std::size_t>(index)];
}

void TickerBand::setWidths(std::vector<int> widths) {
  source_ = nullptr;
  widths_ = std::move(widths);
  total_ = 0;
  for (int& w : widths_) {
    w = std::max(w, 0);
    total_ += w;
  }
  count_ = static_cast<int>(widths_.size());
}

void TickerBand::setWidth(int index, int width) {
  if (source_ || !inRange(index)) return;
  width = std::max(width, 0);
  total_ += width - widths_[static_cast<std::size_t>(index)];
  widths_[static_cast<std::size_t>(index)] = width;
}

void TickerBand::appendItem(int width) {
  if (source_) return;
  width = std::max(width, 0);
  widths_.push_back(width);
  total_ += width;
  count_ = static_cast<int>(widths_.size());
}

void TickerBand::clearItems() {
  widths_.clear();
  total_ = 0;
  count_ = 0;
}

void TickerBand::setWidthSource(WidthSource source, int count) {
  widths_.clear();
  total_ = 0;
  source_ = std::move(source);
  count_ = source_ ? std::max(count, 0) : 0;
}

void TickerBand::reset() {
  // A grab in progress keeps going (its release still throws), but the item
  // it held may be gone: nothing is dragged until the next grab.
  grabbed_ = -1;
  grabOffset_ = 0;
  head_ = -1;
  tail_ = -1;
  offset_ = 0;
  rightEnd_ = viewWidth_;
}

bool TickerBand::beginPaint() {
  if (count() == 0) return false;
  bool started = false;
  if (!inRange(head_)) {
    head_ = 0;
    started = true;
  }
  if (!inRange(tail_)) tail_ = count() - 1;
  return started;
}

void TickerBand::place(std::vector<Placement>& frame, int index, std::int64_t x, int w) const {
  if (w > 0 && x < viewWidth_ && x + w > 0) frame.push_back({index, static_cast<int>(x)});
}

TickerBand::PassResult TickerBand::pass(TScrollDirection direction, bool active, int step,
                                        std::vector<Placement>& frame) {
  frame.clear();
  PassResult result;
  const int n = count();
  if (n == 0 || !inRange(head_)) return result;

  if (direction == TScrollDirection::sdRightLeft) {
    // The head item has left the view completely: the next one leads.
    const int w = width(head_);
    if (offset_ + w < 0) {
      offset_ += w;
      if (++head_ > n - 1) {
        head_ = 0;
        result.startScroll = true;
      }
    }
    result.drawn = composeRightLeft(frame);
    if (active) offset_ -= step;
  } else {
    if (!inRange(tail_)) tail_ = n - 1;  // items were removed since the last paint
    const int w = width(tail_);
    if (rightEnd_ < viewWidth_) rightEnd_ = viewWidth_;
    // The tail item has left the view on the right: the one before it ends the band.
    if (rightEnd_ - w > viewWidth_) {
      tail_ = previous(tail_);
      rightEnd_ -= w;
    }
    result.drawn = composeLeftRight(frame);
    if (active) rightEnd_ += step;
  }
  return result;
}

bool TickerBand::composeRightLeft(std::vector<Placement>& frame) {
  // A band without width would never fill the view.
  if (knownEmpty()) return false;
  int i = head_;
  std::int64_t x = offset_;
  // Whole cycles left of the view draw nothing; the same item starts the next one.
  const std::int64_t total = knownTotal();
  if (total > 0 && x + total <= 0) x += (-x / total) * total;
  NoWidthGuard guard(count());
  for (;;) {
    const int w = width(i);
    if (guard.endless(w)) {
      frame.clear();
      return false;
    }
    place(frame, i, x, w);
    x += w;
    if (x > viewWidth_) break;
    i = next(i);
  }
  tail_ = i;
  rightEnd_ = clampToInt(x);
  return true;
}

bool TickerBand::composeLeftRight(std::vector<Placement>& frame) {
  if (knownEmpty()) return false;
  int i = tail_;
  std::int64_t x = rightEnd_;
  const std::int64_t total = knownTotal();
  if (total > 0 && x - total >= viewWidth_) x -= ((x - viewWidth_) / total) * total;
  NoWidthGuard guard(count());
  for (;;) {
    const int w = width(i);
    if (guard.endless(w)) {
      frame.clear();
      return false;
    }
    x -= w;
    place(frame, i, x, w);
    if (x < 0) break;
    i = previous(i);
  }
  head_ = i;
  offset_ = clampToInt(x);
  return true;
}

void TickerBand::move(TScrollDirection direction, int pixels) {
  if (count() == 0 || !inRange(head_)) return;
  if (direction == TScrollDirection::sdRightLeft)
    offset_ = clampToInt(std::int64_t(offset_) - pixels);
  else  // from the right edge of the view at least, where a pass puts a band that ends short of it
    rightEnd_ = clampToInt(std::int64_t(std::max(rightEnd_, viewWidth_)) + pixels);
}

bool TickerBand::skipItem(TScrollDirection direction) {
  const int n = count();
  if (n == 0 || !inRange(head_)) return false;
  if (direction == TScrollDirection::sdRightLeft) {
    if (++head_ > n - 1) {
      head_ = 0;
      return true;
    }
    return false;
  }
  tail_ = inRange(tail_) ? previous(tail_) : n - 1;
  return false;
}

std::optional<Hit> TickerBand::hitTest(int x) const {
  if (count() == 0 || !inRange(head_) || knownEmpty()) return std::nullopt;
  int i = head_;
  int w = width(i);
  std::int64_t right = std::int64_t(offset_) + w;
  const std::int64_t total = knownTotal();
  if (total > 0 && x - right >= total) right += ((x - right) / total) * total;  // the same item, whole cycles on
  NoWidthGuard guard(count());
  guard.endless(w);
  while (right <= x) {
    i = next(i);
    w = width(i);
    if (guard.endless(w)) return std::nullopt;
    right += w;
  }
  return Hit{i, clampToInt(right - w)};
}

void TickerBand::readAhead(int items) const {
  const int n = count();
  if (n == 0 || !inRange(head_) || !inRange(tail_)) return;
  items = std::min(items, n);
  for (int k = 0, i = tail_; k < items; ++k) width(i = next(i));
  for (int k = 0, i = head_; k < items; ++k) width(i = previous(i));
}

void TickerBand::press(int x) {
  pressed_ = true;
  downX_ = x;
}

void TickerBand::startGrab(int x) {
  dragging_ = true;
  downX_ = x;
  pressed_ = true;
  if (const auto hit = hitTest(x)) {
    grabbed_ = hit->index;
    grabOffset_ = x - hit->left;
  } else {
    grabbed_ = -1;
    grabOffset_ = 0;
  }
}

void TickerBand::dragTo(int x, std::vector<Placement>& frame) {
  frame.clear();
  if (!dragging_ || !inRange(grabbed_) || knownEmpty()) return;
  const std::int64_t start = std::int64_t(x) - grabOffset_;
  const std::int64_t total = knownTotal();

  // Leftwards: the items before the grabbed one, until one reaches the left edge.
  int i = grabbed_;
  std::int64_t p = start;
  if (total > 0 && p - total >= viewWidth_) p -= ((p - viewWidth_) / total) * total;
  if (total > 0 && p + total <= 0) p += (-p / total) * total;
  NoWidthGuard leftwards(count());
  while (p > 0) {
    i = previous(i);
    const int w = width(i);
    if (leftwards.endless(w)) {
      frame.clear();
      return;
    }
    p -= w;
    place(frame, i, p, w);
  }
  const int head = i;
  const std::int64_t offset = p;

  // Rightwards: the grabbed item and those after it, until one reaches the right edge.
  i = grabbed_;
  p = start;
  if (total > 0 && p + total <= 0) p += (-p / total) * total;
  if (total > 0 && p - total >= viewWidth_) p -= ((p - viewWidth_) / total) * total;
  NoWidthGuard rightwards(count());
  for (;;) {
    const int w = width(i);
    if (rightwards.endless(w)) {
      frame.clear();
      return;
    }
    place(frame, i, p, w);
    p += w;
    if (p >= viewWidth_) break;
    i = next(i);
  }
  head_ = head;
  offset_ = clampToInt(offset);
  tail_ = i;
  rightEnd_ = clampToInt(p);
}

Motion TickerBand::endGrab(int upX, Motion before) {
  dragging_ = false;
  return throwMotion(before, downX_, upX);
}

}  // namespace tavo::ticker
