// SPDX-License-Identifier: Apache-2.0
#include "player/bar/DesktopEdge.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "platform/Log.h"
#include "platform/X11Panel.h"
#include "player/logic/PanelStrut.h"

namespace tavo::player {

namespace {

// Copies the QRect into the layout module's rectangle unchanged, in logical pixels, so that
// panelEdge can compare the bar with the screen.
layout::Rect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Rounds the edges to device pixels, not the size, so that rectangles that touch still touch after
// scaling. Example: x 1, width 3, ratio 1.5 gives left lround(1.5) = 2 and right lround(6) = 6, so
// the width is 4.
layout::Rect scaled(const QRect& r, qreal ratio) {
  const auto s = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
  return {s(r.x()), s(r.y()), s(r.x() + r.width()) - s(r.x()), s(r.y() + r.height()) - s(r.y())};
}

}  // namespace

// The object is a child of the bar, so it is destroyed with it. Both timers are single-shot:
// updateTimer_ folds a burst of bar events into one update, and screensTimer_ folds a burst of
// screen signals into one re-layout.
DesktopEdge::DesktopEdge(QWidget& bar, std::function<void()> followScreens)
    : QObject(&bar), bar_(bar), followScreens_(std::move(followScreens)) {
  updateTimer_ = new QTimer(this);
  updateTimer_->setSingleShot(true);
  // With a zero interval the update runs once control returns to the event loop, after every
  // queued move or resize has been applied.
  updateTimer_->setInterval(0);
  connect(updateTimer_, &QTimer::timeout, this, &DesktopEdge::update);
  screensTimer_ = new QTimer(this);
  screensTimer_->setSingleShot(true);
  // Each screensChanged restarts this timer, so the timeout fires only 200 ms after the last
  // change.
  screensTimer_->setInterval(200);
  connect(screensTimer_, &QTimer::timeout, this, [this] {
    qCInfo(log::screen) << "screens changed; primary" << (QGuiApplication::primaryScreen()
                                                                ? QGuiApplication::primaryScreen()->geometry()
                                                                : QRect());
    // The bar is re-laid out first, so the update that follows reserves the strip where the bar
    // now lies.
    if (followScreens_) followScreens_();
    update();
  });
  bar_.installEventFilter(this);
  // Screens added later are watched like the first ones; removed screens also trigger the
  // debounced re-layout.
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
    watchScreen(s);
    screensChanged();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DesktopEdge::screensChanged);
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &DesktopEdge::screensChanged);
  for (QScreen* s : QGuiApplication::screens()) watchScreen(s);
}

DesktopEdge::~DesktopEdge() = default;

void DesktopEdge::watchScreen(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, &DesktopEdge::screensChanged);
  connect(screen, &QScreen::availableGeometryChanged, this, &DesktopEdge::screensChanged);
}

void DesktopEdge::screensChanged() { screensTimer_->start(); }

// The first call always applies, even when `on` matches the default, because typeSet_ is still
// false. Until that call update() writes nothing. Off X11 only the flag changes.
void DesktopEdge::setKeepClear(bool on) {
  if (typeSet_ && on == keepClear_) return;
  keepClear_ = on;
  if (platform::x11::available()) {
    // Window managers read the type when the window is mapped.
    const bool shown = bar_.isVisible();
    // The bar is hidden and shown again around the type change, so that the window manager reads
    // the new type when the window is mapped again.
    if (shown) bar_.hide();
    platform::x11::setDockType(&bar_, on);
    // The window's position is the program's: window managers read it from
    // the size hints when the window is mapped.
    if (QWindow* window = bar_.windowHandle()) window->setPosition(bar_.pos());
    if (shown) bar_.show();
  }
  typeSet_ = true;
  // Writes a reservation for the new mode, or clears the old one.
  update();
}

// Gives the strip back only when it touches the area directly above or below. QRect bottoms are
// inclusive, hence the +1: with a strip over rows 0 to 29 and an area whose top is 30, the
// result's top becomes 0. A reservation that does not touch the area is left subtracted.
QRect DesktopEdge::withoutOwnStrip(const QRect& area) const {
  if (reserved_.isEmpty()) return area;
  QRect out = area;
  if (area.top() == reserved_.bottom() + 1 && reserved_.top() < area.top()) out.setTop(reserved_.top());
  if (area.bottom() == reserved_.top() - 1 && reserved_.bottom() > area.bottom()) out.setBottom(reserved_.bottom());
  return out;
}

// A strip is reserved only when keepClear is on and the bar is visible and not minimised; in every
// other case strut stays empty and the reservation is cleared. It is also empty when strutPartial
// finds the bar at no top or bottom edge.
void DesktopEdge::update() {
  if (!platform::x11::available() || !typeSet_) return;
  QRect strip;
  std::optional<layout::StrutPartial> strut;
  if (keepClear_ && bar_.isVisible() && !bar_.isMinimized()) {
    const QScreen* screen = bar_.screen();
    const QRect bar = bar_.frameGeometry();
    const layout::PanelEdge edge = screen ? layout::panelEdge(rectOf(bar), rectOf(screen->geometry()))
                                          : layout::PanelEdge::None;
    // The edge is found in logical pixels, but the strut is computed in device pixels against the
    // root window's height. reserved_ keeps the logical frame geometry.
    const qreal ratio = bar_.devicePixelRatioF();
    strut = layout::strutPartial(edge, scaled(bar, ratio), platform::x11::rootHeight(&bar_));
    if (strut) strip = bar;
  }
  // An unchanged strip is not written again. The first call always writes, which also clears any
  // strut left on the window.
  if (written_ && strip == reserved_) return;
  written_ = true;
  reserved_ = strip;
  platform::x11::setStrut(&bar_, strut);
}

// On Show the position is recorded, and for 2 seconds the first move elsewhere is undone once.
// placementRequested ends this early. Every listed event, this filter's own moves included,
// schedules one coalesced update.
bool DesktopEdge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &bar_) {
    // Some window managers (openbox) place a window that asks for 0,0 where
    // they like when it is mapped; the bar asks again once, at once.
    if (event->type() == QEvent::Show) {
      shownAt_ = bar_.pos();
      placeAgain_ = true;
      // After 2 seconds, moves by the window manager are left as they are.
      QTimer::singleShot(2000, this, [this] { placeAgain_ = false; });
    } else if (event->type() == QEvent::Move && placeAgain_ && bar_.pos() != shownAt_) {
      placeAgain_ = false;
      qCInfo(log::screen) << "the window manager moved the bar to" << bar_.pos() << "- back to" << shownAt_;
      const QPoint back = shownAt_;
      // The move back is queued so that it runs after the window manager's move has been
      // processed. The target is captured by value, so a later Show cannot change it.
      QTimer::singleShot(0, this, [this, back] { bar_.move(back); });
    }
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowStateChange:
        updateTimer_->start();
        break;
      default:
        break;
    }
  }
  // The base filter does not consume the event, so the bar still receives every event.
  return QObject::eventFilter(watched, event);
}

}  // namespace tavo::player
