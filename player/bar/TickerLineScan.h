// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rest of a long ticker text's line scan, done in the event loop's idle
// turns once the ticker is on the screen: the bar shows a channel's first
// ticker lines as soon as the first part of its file is scanned
// (TickerLineIndex), and the scan of the rest, a few milliseconds for a file
// of 200,000 lines, neither holds up the bar's first frame nor blocks the
// window at any moment, a piece at a time between two frames.

#include <QBasicTimer>
#include <QObject>
#include <cstdint>
#include <functional>

class QWidget;

namespace tavo {
class TickerLineIndex;
}

namespace tavo::player {

class TickerLineScan : public QObject {
 public:
  // What the first frames need, many times over: the first lines of the text.
  static constexpr std::uint64_t kFirstBytes = std::uint64_t{256} << 10;
  // A piece of the rest, scanned between two turns of the event loop.
  static constexpr std::uint64_t kPieceBytes = std::uint64_t{512} << 10;
  // The scan starts at the ticker's first paint, or after this long if the
  // ticker is not painted (hidden behind the panel, a minimized start).
  static constexpr int kLatestStartMs = 500;

  TickerLineScan(QWidget* ticker, QObject* parent);

  // Scans `index` on to its end, then calls `done`. The index must live
  // until the scan is done or stopped. Replaces a scan under way.
  void start(TickerLineIndex* index, std::function<void()> done);
  void stop();
  bool running() const { return index_ != nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void scanning();

  QWidget* ticker_;
  TickerLineIndex* index_ = nullptr;
  std::function<void()> done_;
  bool painted_ = false;    // the ticker was painted since the bar was made
  QBasicTimer latest_;      // the latest start, while waiting for a paint
  QBasicTimer pieces_;      // a piece at every idle turn
};

}  // namespace tavo::player
