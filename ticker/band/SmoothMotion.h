// SPDX-License-Identifier: Apache-2.0
#pragma once
// The smooth motion of a band: instead of a step every tick, the band moves at
// every display frame as far as its speed takes it in the time since the
// motion started, in whole pixels, so that it keeps the speed the steps give
// (speed 7: 6 px every 50 ms, 120 px a second) whatever the frame rate, and
// frames that come late or early only move it more or less.

#include <cstdint>

#include "ticker/band/ScrollTypes.h"

namespace tavo::ticker {

// Pixels a second of a speed: its step over its tick.
constexpr double pixelsPerSecond(TScrollSpeed speed) {
  const SpeedEntry entry = speedEntry(speed);
  return entry.step * 1000.0 / entry.tickMs;
}

class SmoothMotion {
 public:
  // The motion starts (again) at `nowNs` at the given speed: after a pause,
  // a speed change or a new direction, the band goes on from where it is.
  // With `firstPixelAtOnce` the first frame moves the band by a pixel at
  // least (as the stepped motion takes its first step at once), and from
  // there on speed × time.
  void start(std::int64_t nowNs, TScrollSpeed speed, bool firstPixelAtOnce = false);
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // The whole pixels the band moves in a frame shown at `nowNs`: after any
  // number of frames the band has moved speed × time since the start, less
  // the fraction of a pixel that the next frame carries on. Nothing while
  // stopped, nor for a time before the last frame. A frame more than
  // kLongestFrameNs after the last one (the program was held up) moves the
  // band as far as kLongestFrameNs would, so that it does not leap.
  int advance(std::int64_t nowNs);
  static constexpr std::int64_t kLongestFrameNs = 100'000'000;

  // Pixels moved since the start.
  std::int64_t moved() const { return moved_; }

 private:
  bool running_ = false;
  std::int64_t startNs_ = 0;  // moved_ counts from here (moved on past hold-ups)
  std::int64_t lastNs_ = 0;
  std::int64_t moved_ = 0;
  int step_ = 0;
  std::int64_t tickNs_ = 1;
};

}  // namespace tavo::ticker
