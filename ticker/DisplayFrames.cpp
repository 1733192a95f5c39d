// SPDX-License-Identifier: Apache-2.0
#include "ticker/DisplayFrames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace tavo::ticker {

namespace {

// A frame offered this much before the screen's next one is taken as on time.
constexpr std::int64_t kFrameSlackNs = 2'000'000;

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int roundedMs(std::int64_t ns) { return static_cast<int>(std::max<std::int64_t>(0, ns + 500'000) / 1'000'000); }

}  // namespace

DisplayFrames::DisplayFrames(QWidget* widget) : widget_(widget), clock_(steadyNs) {
  next_.setSingleShot(true);
  next_.setTimerType(Qt::PreciseTimer);
  connect(&next_, &QTimer::timeout, this, &DisplayFrames::frame);
}

DisplayFrames::~DisplayFrames() {
  if (window_) window_->removeEventFilter(this);
}

bool DisplayFrames::platformPacesFrames() {
  static const bool paced = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return paced;
}

void DisplayFrames::start() {
  if (running_) return;
  running_ = true;
  lastNs_ = clock_() - intervalNs();  // the first frame is due now
  request();
}

void DisplayFrames::stop() {
  running_ = false;
  requested_ = false;
  next_.stop();
}

std::int64_t DisplayFrames::intervalNs() const {
  const QScreen* on = widget_->screen();
  const double hz = on && on->refreshRate() >= 20 ? on->refreshRate() : 60.0;
  return static_cast<std::int64_t>(1e9 / hz);
}

void DisplayFrames::request() {
  if (!running_) return;
  if (!platformPacesFrames()) {
    next_.start(roundedMs(lastNs_ + intervalNs() - clock_()));
    return;
  }
  QWindow* shown = widget_->window()->windowHandle();
  if (!shown) return;  // not on a screen yet: showing it starts the frames again
  if (shown != window_) {
    if (window_) window_->removeEventFilter(this);
    window_ = shown;
    shown->installEventFilter(this);
  }
  requested_ = true;
  shown->requestUpdate();
}

bool DisplayFrames::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && running_ && requested_) {
    if (event->type() == QEvent::UpdateRequest) {
      requested_ = false;
      frame();
      // A widget window answers an update request by repainting the whole
      // window; the frame repainted what it moved itself.
      return true;
    }
    if (event->type() == QEvent::Expose) request();  // a window that was not exposed may have dropped it
  }
  return QObject::eventFilter(watched, event);
}

void DisplayFrames::frame() {
  if (!running_) return;
  const std::int64_t now = clock_();
  const std::int64_t interval = intervalNs();
  const std::int64_t due = lastNs_ + interval;
  if (now < due - kFrameSlackNs) {
    // Offered sooner than the screen shows its next frame: wait for it.
    next_.start(roundedMs(due - now));
    return;
  }
  lastNs_ = !platformPacesFrames() && now - due < interval ? due : now;
  if (onFrame) onFrame(now);
  request();
}

}  // namespace tavo::ticker
