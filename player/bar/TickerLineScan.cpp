// SPDX-License-Identifier: Apache-2.0
#include "player/bar/TickerLineScan.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

#include "format/TickerText.h"

namespace tavo::player {

TickerLineScan::TickerLineScan(QWidget* ticker, QObject* parent) : QObject(parent), ticker_(ticker) {
  ticker_->installEventFilter(this);
}

void TickerLineScan::start(TickerLineIndex* index, std::function<void()> done) {
  stop();
  if (!index || index->scanned()) {
    if (done) done();
    return;
  }
  index_ = index;
  done_ = std::move(done);
  // Once the bar is on the screen, a channel's scan goes on at once.
  if (painted_)
    scanning();
  else
    latest_.start(kLatestStartMs, this);
}

void TickerLineScan::stop() {
  index_ = nullptr;
  done_ = nullptr;
  latest_.stop();
  pieces_.stop();
}

void TickerLineScan::scanning() {
  latest_.stop();
  pieces_.start(0, this);
}

bool TickerLineScan::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ticker_ && event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    ticker_->removeEventFilter(this);
    // The timer's first turn comes after this paint has reached the screen.
    if (index_) scanning();
  }
  return QObject::eventFilter(watched, event);
}

void TickerLineScan::timerEvent(QTimerEvent* event) {
  if (event->timerId() == latest_.timerId()) {
    scanning();
    return;
  }
  if (event->timerId() != pieces_.timerId()) return QObject::timerEvent(event);
  if (!index_ || !index_->scanMore(kPieceBytes)) return;
  const std::function<void()> done = std::move(done_);
  stop();
  if (done) done();
}

}  // namespace tavo::player
