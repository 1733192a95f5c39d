// SPDX-License-Identifier: Apache-2.0
#include "ticker/TQxScroller.h"

#include <QDir>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <chrono>
#include <climits>
#include <qdrawutil.h>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/StartupTrace.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "ticker/ScrollerCursors.h"
#include "ticker/band/ScrolledFrame.h"

namespace tavo::ticker {

namespace {

constexpr int kSingleBorder = 2;  // width of the sunken edge

}  // namespace

TQxScroller::TQxScroller(QWidget* parent, platform::Shell* shell)
    : QWidget(parent), shell_(shell), items_(std::make_unique<TScrollerCollection>(this)) {
  // Every paint covers the whole client area itself; in direct mode what a
  // pass does not cover stays as it was.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setContentsMargins(kSingleBorder, kSingleBorder, kSingleBorder, kSingleBorder);
  resize(240, 32);
  // The open hand is drawn and set when the pointer first comes over the band
  // (applyFirstOpenHand): making a cursor from a picture is not needed for the
  // band's first frames.

  scrollTimer_.setTimerType(Qt::PreciseTimer);
  scrollTimer_.setInterval(kCreationTickMs);
  connect(&scrollTimer_, &QTimer::timeout, this, &TQxScroller::scrollTimerTick);
  itemDelayTimer_.setInterval(0);
  connect(&itemDelayTimer_, &QTimer::timeout, this, &TQxScroller::itemDelayTimerTick);
  frames_.onFrame = [this](std::int64_t nowNs) { smoothFrame(nowNs); };

  itemHeight_ = ClientHeight();
  // The band asks for the widths of the items it needs, as they come near.
  band_.setWidthSource(
      [this](int index) {
        const TScrollerItem* item = items_->Items(index);
        return item ? item->GraphicWidth() : 0;
      },
      0);
  band_.setViewWidth(ClientWidth());
  band_.reset();
}

TQxScroller::~TQxScroller() {
  restoreScreenCursor();
  if (copyWindow_) copyWindow_->removeEventFilter(this);
}

// ---- properties -----------------------------------------------------------------

bool TQxScroller::Active() const { return active_; }

void TQxScroller::setActive(bool on) {
  active_ = on;
  syncScrollTimer();
}

void TQxScroller::syncScrollTimer() {
  const bool run = active_ && isVisible();
  if (smooth_) {
    scrollTimer_.stop();
    if (run && !frames_.running())
      startFrames();
    else if (!run && frames_.running())
      stopFrames();
    return;
  }
  if (frames_.running()) stopFrames();
  if (run == scrollTimer_.isActive()) return;
  if (run)
    scrollTimer_.start();
  else
    scrollTimer_.stop();
}

void TQxScroller::setBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  const int edge = style == TBorderStyle::bsSingle ? kSingleBorder : 0;
  setContentsMargins(edge, edge, edge, edge);
  clientSizeChanged();
}

void TQxScroller::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  requestPaint();
}

void TQxScroller::setItems(const TScrollerCollection& items) {
  items_->Assign(items);
  requestPaint();
}

void TQxScroller::setNextItemDelay(quint32 milliseconds) {
  nextItemDelay_ = milliseconds;
  itemDelayTimer_.setInterval(static_cast<int>(std::min<quint32>(milliseconds, INT_MAX)));
}

void TQxScroller::setOptions(TScrollerOptions options) {
  const bool had = options_.testFlag(TScrollerOption::opActiveMouse);
  const bool has = options.testFlag(TScrollerOption::opActiveMouse);
  options_ = options;
  // Before the pointer first comes over the band, the options then decide.
  if (!openHandPending_) {
    if (has && !had && cursor() != openHandCursor()) setCursor(openHandCursor());
    if (!has && had && cursor() == openHandCursor()) unsetCursor();
  }
  requestPaint();
}

void TQxScroller::setScrollSpeed(TScrollSpeed speed) {
  speed_ = speed;
  applyTickInterval();
  if (frames_.running()) motion_.start(frames_.now(), speed_);  // on from here at the new speed
}

void TQxScroller::setSmoothScrolling(bool on) {
  if (on == smooth_) return;
  smooth_ = on;
  stepAfterPass_ = 0;
  syncScrollTimer();
}

// ---- smooth scrolling ---------------------------------------------------------------

void TQxScroller::startFrames() {
  // The band moves at the display's next frame, as the stepped band takes
  // its first step at once.
  motion_.start(frames_.now(), speed_, true);
  frames_.start();
}

void TQxScroller::stopFrames() {
  motion_.stop();
  frames_.stop();
}

void TQxScroller::smoothFrame(std::int64_t nowNs) {
  const int pixels = motion_.advance(nowNs);
  if (pixels <= 0) return;  // nothing moves in this frame: nothing to draw
  band_.setViewWidth(ClientWidth());
  // The display's first frame may come before the control's first paint
  // (just shown, or after Reset): the band begins with item 0 here, so this
  // frame moves it and is the one the first paint shows, instead of waiting
  // for the paint and moving a display frame later.
  const bool started = band_.beginPaint();
  band_.move(direction_, pixels);
  stepAfterPass_ = 0;
  showPass(band_.pass(direction_, false, 0, frame_), true, pixels);
  if (started && OnStartScroll) OnStartScroll(this);
}

void TQxScroller::setCopyOnServer(bool on) {
  copyOnServer_ = on;
  if (!on) dropServerCopy();
}

void TQxScroller::dropServerCopy() {
  if (serverCopy_) serverCopy_->invalidate();
}

bool TQxScroller::copyFrameOnServer(int moved) {
  lastFrameCopied_ = false;
  if (!copyOnServer_) return false;
  if (!serverCopyTried_) {
    serverCopyTried_ = true;
    serverCopy_ = X11BandCopy::create();
  }
  if (!serverCopy_) return false;
  // Whatever Qt is about to paint, or an item drawn straight over the last
  // frame, goes the whole way through the backing store.
  const qreal ratio = devicePixelRatioF();
  const int scale = qRound(ratio);
  const QRect client = contentsRect();
  QWidget* native = internalWinId() ? this : nativeParentWidget();  // the widget of the X window
  QWindow* shown = native ? native->windowHandle() : nullptr;
  if (paintRequested_ || framePending_ || focusRect_ || options_.testFlag(TScrollerOption::opDirectDraw) ||
      !updatesEnabled() || scale != ratio || client.isEmpty() || !shown || !shown->isExposed() ||
      !visibleRegion().contains(client)) {
    dropServerCopy();
    return false;
  }
  followPixelRatio();
  if (shown != copyWindow_) {
    if (copyWindow_) copyWindow_->removeEventFilter(this);
    copyWindow_ = shown;
    shown->installEventFilter(this);
  }
  const auto window = static_cast<std::uintptr_t>(native->winId());
  const QPoint at = mapTo(native, client.topLeft()) * scale;
  const QSize size = client.size() * scale;
  // Draws the frame's columns [x, x + width) (device pixels) into copyImage_.
  const auto drawColumns = [&](int x, int width) {
    if (copyImage_.width() != width || copyImage_.height() != size.height())
      copyImage_ = QImage(width, size.height(), QImage::Format_RGB32);
    copyImage_.setDevicePixelRatio(scale);
    QPainter painter(&copyImage_);
    painter.translate(-x / scale, 0);
    drawFrameBuffered(painter);
  };
  const auto scrolled = scrolledFrame(direction_, moved, client.width(), scale);
  if (scrolled && serverCopy_->holds(window, at, size)) {
    drawColumns(scrolled->stripX, scrolled->stripWidth);
    serverCopy_->scroll(scrolled->dx, copyImage_, scrolled->stripX);
  } else {
    drawColumns(0, size.width());
    if (!serverCopy_->seed(window, at, copyImage_)) {
      serverCopy_.reset();  // this window's pixels are not ones the copy knows: Qt draws
      return false;
    }
  }
  lastFrameCopied_ = true;
  if (OnFrameShown) OnFrameShown(this);
  return true;
}

bool TQxScroller::eventFilter(QObject* watched, QEvent* event) {
  // Qt shows an exposed window from its backing store, where the band is
  // not as the copy on the server left it: the band is painted there anew.
  if (watched == copyWindow_ && event->type() == QEvent::Expose && serverCopy_ && !paintRequested_) {
    dropServerCopy();
    requestPaint();
  }
  return QWidget::eventFilter(watched, event);
}

int TQxScroller::ClientWidth() const { return contentsRect().width(); }

int TQxScroller::ClientHeight() const { return contentsRect().height(); }

void TQxScroller::applyTickInterval() {
  // Setting the interval of a running timer restarts it: only on a change, or
  // frequent repaints would hold the band still.
  const int interval = speedEntry(speed_).tickMs;
  if (scrollTimer_.interval() != interval) scrollTimer_.setInterval(interval);
}

// ---- operations -------------------------------------------------------------------

void TQxScroller::Reset() {
  band_.setViewWidth(ClientWidth());
  band_.reset();
  stepAfterPass_ = 0;
}

void TQxScroller::SkipItem() {
  const bool started = band_.skipItem(direction_);
  stepAfterPass_ = 0;  // the band jumps by an item: the next frame is drawn whole
  dropServerCopy();
  if (!Active()) requestPaint();
  if (started && OnStartScroll) OnStartScroll(this);
}

// ---- the items tell the scroller ---------------------------------------------------

void TQxScroller::itemAdded(TScrollerItem*) { band_.setCount(items_->Count()); }

void TQxScroller::itemsCleared() {
  band_.setCount(items_->Count());
  frame_.clear();
  dropServerCopy();
}

void TQxScroller::itemChanged(TScrollerItem*) {
  // The band asks for the new width when it next needs it; a moving band
  // shows the change at its next tick anyway, drawn whole.
  dropServerCopy();
  if (!Active()) requestPaint();
}

void TQxScroller::lazyItemsChanged() {
  band_.setCount(items_->Count());
  dropServerCopy();
  if (!Active()) requestPaint();
}

// ---- drawing ----------------------------------------------------------------------

void TQxScroller::requestPaint() {
  paintRequested_ = true;
  dropServerCopy();
  update();
}

void TQxScroller::requestFrame(bool paintNow) {
  framePending_ = true;
  // A frame changes the client area only, not the border. A moving band's
  // frame is painted at once, in the wake-up that moved it, rather than in
  // another turn of the event loop.
  if (paintNow && isVisible() && updatesEnabled())
    repaint(contentsRect());
  else
    update(contentsRect());
}

void TQxScroller::clientSizeChanged() {
  band_.setViewWidth(ClientWidth());
  if (ClientHeight() != itemHeight_) {
    itemHeight_ = ClientHeight();
    items_->adoptItemHeight();  // items are as high as the client area
  }
  requestPaint();
}

void TQxScroller::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  clientSizeChanged();
}

void TQxScroller::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  syncScrollTimer();
  requestPaint();
  // A moving band takes its first step as soon as its first frame is on the
  // screen, not one tick later (see paintEvent).
  firstStepPending_ = true;
}

void TQxScroller::takeFirstStep() {
  firstStepPending_ = false;
  if (!Active() || smooth_) return;  // smooth frames start with the display's next frame
  QTimer::singleShot(0, this, [this] {
    if (!Active() || !isVisible()) return;
    scrollTimerTick();
    scrollTimer_.start();  // the regular ticks follow a whole interval later
  });
}

void TQxScroller::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  cancelGrab();
  scrollTimer_.stop();  // until it is shown again
  if (frames_.running()) stopFrames();
  dropServerCopy();
}

void TQxScroller::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) cancelGrab();
}

void TQxScroller::scrollTimerTick() {
  band_.setViewWidth(ClientWidth());
  // The pass shows the band where the last pass's step left it, which a
  // copy on the server shows by moving the last frame by that step.
  const int moved = stepDirection_ == direction_ ? stepAfterPass_ : 0;
  const auto result = band_.pass(direction_, Active(), step(), frame_);
  stepAfterPass_ = Active() ? step() : 0;
  stepDirection_ = direction_;
  showPass(result, true, moved);
}

void TQxScroller::showPass(const TickerBand::PassResult& result, bool paintNow, int moved) {
  // A hidden band moves on but draws nothing; showing it again repaints it.
  frameDrawn_ = result.drawn;
  if (result.drawn && isVisible()) {
    focusRect_.reset();
    if (moved <= 0 || !copyFrameOnServer(moved)) requestFrame(paintNow);
  }
  band_.readAhead(kReadAheadItems);
  if (result.startScroll && OnStartScroll) OnStartScroll(this);
}

void TQxScroller::itemDelayTimerTick() {
  itemDelayTimer_.stop();
  setActive(true);
}

void TQxScroller::followPixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == pixelRatio_) return;
  pixelRatio_ = ratio;
  items_->releaseTextImages();  // rendered again at the new ratio when drawn
}

void TQxScroller::drawFrameBuffered(QPainter& painter) {
  const int width = ClientWidth(), height = ClientHeight();
  if (width <= 0 || height <= 0) return;
  followPixelRatio();
  // The window's backing store is the off-screen bitmap: the frame is drawn
  // into it once, and the window system shows it without flicker. Color
  // fills only what the graphics leave uncovered: above and below the lower
  // ones, behind transparent ones and beside the band.
  int left = width, right = 0;
  for (const Placement& placement : frame_) {
    const TScrollerItem* item = items_->Items(placement.index);
    if (!item) continue;
    const int x = placement.x, w = item->GraphicWidth(), h = item->GraphicHeight();
    const int y = (height - h) / 2;
    left = std::min(left, x);
    right = std::max(right, x + w);
    if (!item->GraphicOpaque())
      painter.fillRect(x, 0, w, height, color_);
    else if (h < height) {
      painter.fillRect(x, 0, w, y, color_);
      painter.fillRect(x, y + h, w, height - y - h, color_);
    }
    item->drawGraphic(painter, x, y);
  }
  if (left >= right) {
    painter.fillRect(0, 0, width, height, color_);
    return;
  }
  if (left > 0) painter.fillRect(0, 0, left, height, color_);
  if (right < width) painter.fillRect(right, 0, width - right, height, color_);
}

void TQxScroller::drawFrameDirect(QPainter& painter) {
  followPixelRatio();
  for (const Placement& placement : frame_)
    if (const TScrollerItem* item = items_->Items(placement.index)) item->drawGraphic(painter, placement.x, 0);
}

void TQxScroller::showFrame(QPainter& painter) {
  if (!frameDrawn_) return;
  if (options_.testFlag(TScrollerOption::opDirectDraw))
    drawFrameDirect(painter);
  else
    drawFrameBuffered(painter);
}

void TQxScroller::Paint(QPainter& painter) {
  const QRect client(0, 0, ClientWidth(), ClientHeight());
  focusRect_.reset();
  frameDrawn_ = false;
  if (items_->Count() == 0) {
    painter.fillRect(client, color_);
    return;
  }
  applyTickInterval();
  band_.setViewWidth(ClientWidth());
  if (band_.beginPaint()) ++pendingStartScroll_;
  // Smooth frames move the band themselves; a paint in between shows it where it is.
  const auto result = band_.pass(direction_, Active() && !smooth_, step(), frame_);
  stepAfterPass_ = Active() && !smooth_ ? step() : 0;
  stepDirection_ = direction_;
  if (result.startScroll) ++pendingStartScroll_;
  frameDrawn_ = result.drawn;  // a band without width: nothing to copy
  // The client area is all Color first; a buffered frame fills what its
  // graphics leave uncovered itself.
  if (!frameDrawn_ || options_.testFlag(TScrollerOption::opDirectDraw)) painter.fillRect(client, color_);
  showFrame(painter);
}

void TQxScroller::paintEvent(QPaintEvent* event) {
  // What Qt paints here reaches the screen from the backing store, over
  // what a copy on the server showed.
  dropServerCopy();
  lastFrameCopied_ = false;
  {
    QPainter painter(this);
    // The border is drawn only when the paint reaches it: most paints show a
    // new frame of the band, and drawing the edge costs more than the frame.
    if (borderStyle_ == TBorderStyle::bsSingle && !contentsRect().contains(event->region().boundingRect()))
      qDrawWinPanel(&painter, rect(), palette(), true);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    const bool full = paintRequested_ || !framePending_;
    const bool tickFrame = framePending_;
    paintRequested_ = framePending_ = false;
    if (full)
      Paint(painter);
    else
      showFrame(painter);
    if (tickFrame && items_->Count() > 0) trace::mark("first ticker frame");
    if (tickFrame && Active() && OnFrameShown) OnFrameShown(this);
    if (firstStepPending_ && full) takeFirstStep();
    if (focusRect_) {
      // A dotted outline that inverts what lies below it, visible on any colour.
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(focusRect_->adjusted(0, 0, -1, -1));
    }
  }
  for (; pendingStartScroll_ > 0; --pendingStartScroll_)
    if (OnStartScroll) OnStartScroll(this);
}

// ---- the mouse --------------------------------------------------------------------

QPoint TQxScroller::clientPoint(const QMouseEvent* event) const {
  return event->position().toPoint() - contentsRect().topLeft();
}

void TQxScroller::applyFirstOpenHand() {
  if (!openHandPending_) return;
  openHandPending_ = false;
  // A cursor the caller set itself stays.
  if (options_.testFlag(TScrollerOption::opActiveMouse) && !testAttribute(Qt::WA_SetCursor))
    setCursor(openHandCursor());
}

void TQxScroller::enterEvent(QEnterEvent* event) {
  applyFirstOpenHand();
  QWidget::enterEvent(event);
}

void TQxScroller::mousePressEvent(QMouseEvent* event) {
  applyFirstOpenHand();
  const QPoint at = clientPoint(event);
  if (OnMouseDown) {
    const QPointer<TQxScroller> alive(this);
    OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
    if (!alive) return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Every press is remembered, so that a click on a stopped band works too;
  // only a press on a moving band grabs it.
  band_.press(at.x());
  if (!Active() || !options_.testFlag(TScrollerOption::opActiveMouse)) return;
  band_.startGrab(at.x());
  setActive(false);
  if (options_.testFlag(TScrollerOption::opDrawFocus) && band_.grabbedIndex() >= 0) {
    focusRect_ = QRect(at.x() - band_.grabOffset(), 0, band_.width(band_.grabbedIndex()), ClientHeight());
    requestFrame();
  }
  setCursor(holdingHandCursor());
  if (!screenCursorSet_) {
    QGuiApplication::setOverrideCursor(holdingHandCursor());
    screenCursorSet_ = true;
  }
}

void TQxScroller::mouseMoveEvent(QMouseEvent* event) {
  applyFirstOpenHand();
  const QPoint at = clientPoint(event);
  if (OnMouseMove) {
    const QPointer<TQxScroller> alive(this);
    OnMouseMove(this, event->buttons(), event->modifiers(), at.x(), at.y());
    if (!alive) return;
  }
  if (showHyperlinkHint_) {
    if (const auto hit = band_.hitTest(at.x()))
      if (const TScrollerItem* item = items_->Items(hit->index))
        if (toolTip() != item->Hint()) setToolTip(item->Hint());
  }
  if (band_.dragging() && band_.grabbedIndex() >= 0 && options_.testFlag(TScrollerOption::opActiveMouse)) {
    band_.dragTo(at.x(), frame_);
    frameDrawn_ = true;
    focusRect_.reset();
    requestFrame();
  }
}

void TQxScroller::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = clientPoint(event);
  const QPointer<TQxScroller> alive(this);
  if (OnMouseUp) {
    OnMouseUp(this, event->button(), event->modifiers(), at.x(), at.y());
    if (!alive) return;
  }
  if (event->button() != Qt::LeftButton) return;
  const bool pressed = band_.pressed();
  const bool click = band_.isClickAt(at.x()) && !doubleClickPress_;
  doubleClickPress_ = false;
  band_.releasePress();
  if (click && options_.testFlag(TScrollerOption::opExecuteHyperlinks)) {
    executeHyperlinkAt(at.x());
    if (!alive) return;
  }
  if (band_.dragging()) endGrab(at.x());
  if (pressed && OnClick && rect().contains(event->position().toPoint())) OnClick(this);
}

void TQxScroller::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OnDblClick) {
    const QPointer<TQxScroller> alive(this);
    OnDblClick(this);
    if (!alive) return;
  }
  mousePressEvent(event);  // the second press of a double click is a press too
  // ... but the click on the item was the first one: one click, one link.
  if (event->button() == Qt::LeftButton) doubleClickPress_ = true;
}

void TQxScroller::cancelGrab() {
  if (!band_.dragging()) return;
  band_.releasePress();
  endGrab(band_.downX());
  focusRect_.reset();
}

void TQxScroller::endGrab(int x) {
  const Motion motion = band_.endGrab(x, {direction_, speed_});
  restoreScreenCursor();
  if (options_.testFlag(TScrollerOption::opActiveMouse))
    setCursor(openHandCursor());
  else if (cursor() == holdingHandCursor())
    unsetCursor();
  direction_ = motion.direction;
  setScrollSpeed(motion.speed);
  setActive(true);
}

void TQxScroller::restoreScreenCursor() {
  if (!screenCursorSet_) return;
  screenCursorSet_ = false;
  QGuiApplication::restoreOverrideCursor();
}

// ---- hyperlinks ---------------------------------------------------------------------

void TQxScroller::executeHyperlinkAt(int x) {
  const auto hit = band_.hitTest(x);
  if (!hit) return;
  const TScrollerItem* item = items_->Items(hit->index);
  if (!item) return;
  QString link = item->Hyperlink().trimmed();
  if (link.isEmpty()) return;
  bool execute = true;
  if (OnHyperlinkClick) {
    const QPointer<TQxScroller> alive(this);
    OnHyperlinkClick(this, link, execute);
    if (!alive) return;
  }
  if (execute) openHyperlink(link.trimmed());
}

void TQxScroller::openHyperlink(const QString& link) {
  if (link.isEmpty() || !shell_) return;
  // Addresses go to the system as they are, one argument each; nothing here
  // builds a command line.
  if (link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
      link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    shell_->openDocument(link);
  if (link.startsWith(QLatin1String("exec:"), Qt::CaseInsensitive)) {
    // The rest names a program, started in its own folder, without arguments.
    // "exec:" starts any program it names: that is what the link class is for.
    const QString program = link.mid(5).trimmed();
    if (program.isEmpty()) return;
    std::string path = platform::toPath(program);
    if (!QDir::isAbsolutePath(program)) {
      const bool hasFolder = program.contains('/') || program.contains('\\');
      std::string inFolder;
      if (!linkFolder_.isEmpty())
        inFolder = resolveName(withTrailingSeparator(platform::toPath(linkFolder_)), platform::toFileText(program));
      if (!inFolder.empty() && isFile(inFolder))
        path = inFolder;
      else if (hasFolder)
        return;  // a relative path names nothing beside the link: there is nothing to start
    }
    shell_->startProgram(platform::fromPath(path), {}, platform::fromPath(folderOf(path)));
  }
}

}  // namespace tavo::ticker
