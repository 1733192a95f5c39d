// SPDX-License-Identifier: Apache-2.0
#include "ticker/band/SmoothMotion.h"

#include <limits>

namespace tavo::ticker {

void SmoothMotion::start(std::int64_t nowNs, TScrollSpeed speed, bool firstPixelAtOnce) {
  running_ = true;
  const SpeedEntry entry = speedEntry(speed);
  step_ = entry.step;
  tickNs_ = std::int64_t{entry.tickMs} * 1'000'000;
  // Counted from the time the first pixel took, that pixel is due now.
  const std::int64_t onePixelNs = (tickNs_ + step_ - 1) / step_;
  startNs_ = firstPixelAtOnce ? nowNs - onePixelNs : nowNs;
  lastNs_ = nowNs;
  moved_ = 0;
}

int SmoothMotion::advance(std::int64_t nowNs) {
  if (!running_ || nowNs <= lastNs_) return 0;
  // After the program was held up, the band takes up where it was.
  if (nowNs - lastNs_ > kLongestFrameNs) startNs_ += nowNs - lastNs_ - kLongestFrameNs;
  lastNs_ = nowNs;
  // Whole pixels of step pixels per tick, counted exactly in integers.
  const std::int64_t reached = static_cast<std::int64_t>((static_cast<__int128>(nowNs - startNs_) * step_) / tickNs_);
  if (reached <= moved_) return 0;
  const std::int64_t pixels = reached - moved_;
  moved_ = reached;
  return pixels > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(pixels);
}

}  // namespace tavo::ticker
