// SPDX-License-Identifier: Apache-2.0
#pragma once
// TQxScroller: the scrolling marquee of the player's bar. An endless, seamless
// band of items (texts, pictures, blank gaps) moves sideways through the
// control and wraps from the last item to the first; it can be grabbed,
// dragged and thrown with the mouse (which sets direction and speed), and a
// click on an item executes the item's hyperlink.
//
// Where the band stands is decided by the plain band model (TickerBand); this
// control keeps the items' images, runs the timers, draws the band's frames and
// handles the mouse and the links.
//
// Drawing. Each scroll-timer tick runs one draw pass: the band advances, the
// frame is composed from the items' images (an item's text image is rendered
// the first time it enters the band after a change, then kept within the
// collection's memory budget) and painted at once, in the same wake-up:
// only the control's client area is repainted, and unless opDirectDraw is
// set the frame is filled with Color and each graphic centred vertically,
// drawn straight into the window's backing store (which is the off-screen
// bitmap: no buffer of the control's own, no copy between buffers). With
// opDirectDraw the graphics go straight onto the control at the top, without
// filling. A pass never lets other events run in its middle, so the band state
// is always consistent. A paint of the control (Paint) fills it with Color,
// starts the band over after Reset and runs a pass too, so a repaint of a
// moving band moves it one step, as a tick does.
//
// The band spans the client area, inside the border: its width is the client
// width and items are as high as the client height.
//
// The item-delay timer: NextItemDelay is its interval and when it expires it
// switches itself off and sets Active; nothing in the control starts it, so no
// pause between items happens.
//
// Smooth scrolling (SmoothScrolling, off unless asked for): instead of the
// scroll timer's steps, the band moves at every frame of the display, as far
// as its speed takes it in the time since the last frame (SmoothMotion). The
// frames follow the display (DisplayFrames: one wake-up a frame, at the
// screen's refresh rate). A frame that would move the band by no pixel draws
// nothing. Grab, drag, throw,
// pause, skip and links work as in the stepped motion. Started or resumed,
// the band moves a pixel at the display's next frame, and from there at its
// speed.
//
// Events are std::function members; each mouse handler raises the ordinary
// mouse event first. Positions given to them are client coordinates.

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ticker/DisplayFrames.h"
#include "ticker/X11BandCopy.h"
#include "ticker/TScrollerCollection.h"
#include "ticker/TScrollerItem.h"
#include "ticker/band/ScrollTypes.h"
#include "ticker/band/SmoothMotion.h"
#include "ticker/band/TickerBand.h"

namespace tavo::platform {
class Shell;
}

namespace tavo::ticker {

enum class TBorderStyle { bsNone, bsSingle };

enum class TScrollerOption : unsigned {
  opActiveMouse = 0x1,        // the band can be grabbed, dragged and thrown; open-hand cursor
  opDirectDraw = 0x2,         // draw straight onto the control instead of through the buffer
  opDrawFocus = 0x4,          // outline the grabbed item at a grab
  opExecuteHyperlinks = 0x8,  // a click on an item executes its hyperlink
};
using TScrollerOptions = QFlags<TScrollerOption>;

class TQxScroller : public QWidget {
  Q_OBJECT

 public:
  // Links of the kinds the control opens itself ("http://", "mailto:", "exec:")
  // go through `shell`; without one the control opens nothing.
  explicit TQxScroller(QWidget* parent = nullptr, platform::Shell* shell = nullptr);
  ~TQxScroller() override;

  void setShell(platform::Shell* shell) { shell_ = shell; }
  platform::Shell* shell() const { return shell_; }

  // ---- properties (defaults in brackets) --------------------------------------
  // The band moves [false]. The scroll timer runs only while the control is
  // also visible: a hidden scroller costs nothing and goes on where it
  // stopped when it is shown again.
  bool Active() const;
  void setActive(bool on);
  // [bsSingle]: a sunken 2-pixel edge around the client area.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void setBorderStyle(TBorderStyle style);
  // Background of the control [black]; new items take it as their Background.
  QColor Color() const { return color_; }
  void setColor(const QColor& color);
  // [sdRightLeft]; the next pass simply works the other way.
  TScrollDirection Direction() const { return direction_; }
  void setDirection(TScrollDirection direction) { direction_ = direction; }
  // The items in band order [empty]. setItems copies the given collection and repaints.
  TScrollerCollection& Items() { return *items_; }
  const TScrollerCollection& Items() const { return *items_; }
  void setItems(const TScrollerCollection& items);
  // Interval of the item-delay timer in milliseconds [0].
  quint32 NextItemDelay() const { return nextItemDelay_; }
  void setNextItemDelay(quint32 milliseconds);
  // [opActiveMouse, opDrawFocus]. While opActiveMouse is in the set the
  // control's cursor is the open hand; removing it resets an open-hand cursor
  // to the default. Changing the options repaints.
  TScrollerOptions Options() const { return options_; }
  void setOptions(TScrollerOptions options);
  // Step and tick of the motion [speed3_Normal].
  TScrollSpeed ScrollSpeed() const { return speed_; }
  void setScrollSpeed(TScrollSpeed speed);
  // The control's hint follows the item under the mouse [false].
  bool ShowHyperlinkHint() const { return showHyperlinkHint_; }
  void setShowHyperlinkHint(bool on) { showHyperlinkHint_ = on; }
  // The folder the items' links belong to [none]: a relative "exec:" program
  // ("exec:tools/run.sh") is looked up there first, letter case ignored. A
  // bare name found nowhere there is left to the system's PATH.
  const QString& LinkFolder() const { return linkFolder_; }
  void setLinkFolder(const QString& folder) { linkFolder_ = folder; }

  // The band moves at every display frame instead of in the steps of the
  // scroll timer [false].
  bool SmoothScrolling() const { return smooth_; }
  void setSmoothScrolling(bool on);

  int ClientWidth() const;
  int ClientHeight() const;

  // ---- operations ---------------------------------------------------------------
  // The band back to its start: the next paint (or, moving smoothly, the next
  // display frame) begins again with item 0 and raises OnStartScroll. Call it
  // before refilling the items.
  void Reset();
  // Items the band reads ahead beyond each end of the view after every tick,
  // so that lazy items are made before they come into view either way.
  static constexpr int kReadAheadItems = 8;
  // Jumps the band by one item in its direction (the player's "Next Channel").
  // A stopped band is repainted at once.
  void SkipItem();
  // The item under client x and its left edge.
  std::optional<Hit> HitTest(int x) const { return band_.hitTest(x); }

  // ---- events -----------------------------------------------------------------
  // A click on an item with a hyperlink, before the control opens it: the
  // handler may change the link and clear `execute`.
  std::function<void(TQxScroller* sender, QString& hyperlink, bool& execute)> OnHyperlinkClick;
  // The band starts over with the first item: at the first paint (or smooth
  // frame) after Reset and each time item 0 leads again (right to left).
  // Raised once the pass is drawn, so a handler that changes the items affects
  // the next pass.
  std::function<void(TQxScroller* sender)> OnStartScroll;
  std::function<void(TQxScroller* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>
      OnMouseDown, OnMouseUp;
  std::function<void(TQxScroller* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y)>
      OnMouseMove;
  std::function<void(TQxScroller* sender)> OnClick, OnDblClick;
  // A frame of the moving band is on its way to the screen (painted, or
  // copied on the X server); for measurements of the frames.
  std::function<void(TQxScroller* sender)> OnFrameShown;

  // ---- timers (public so that tests and benchmarks can drive them) ------------
  // The scroll timer's handler: one draw pass in the current direction.
  void scrollTimerTick();
  // The item-delay timer's handler: switches the timer off and sets Active.
  void itemDelayTimerTick();
  int scrollTimerInterval() const { return scrollTimer_.interval(); }
  bool itemDelayTimerActive() const { return itemDelayTimer_.isActive(); }
  bool scrollTimerRunning() const { return scrollTimer_.isActive(); }

  // Smooth scrolling: one display frame at time `nowNs` (of frameClock):
  // the band moves as far as its speed takes it since the last frame.
  void smoothFrame(std::int64_t nowNs);
  // The clock of the smooth motion in nanoseconds [a steady clock]; tests
  // give their own.
  void setFrameClock(std::function<std::int64_t()> clock) { frames_.setClock(std::move(clock)); }
  bool framesRunning() const { return frames_.running(); }

  // The device pixel ratio the band's images are drawn at: the screen's.
  qreal framePixelRatio() const { return pixelRatio_; }

  // On X11, a frame (smooth or stepped) moves what the screen already shows
  // on the X server and draws only the columns that came into view [true];
  // off, every frame is painted whole through the window's backing store, as
  // on other platforms and whenever the band is not simply moving (a grab, a
  // skip, a change of its items, size or colour, a paint or expose of the
  // window, a pixel ratio that is not a whole number, another widget over
  // the band).
  bool CopyOnServer() const { return copyOnServer_; }
  void setCopyOnServer(bool on);
  // The last frame was shown by a copy on the X server.
  bool lastFrameCopiedOnServer() const { return lastFrameCopied_; }

  const TickerBand& band() const { return band_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TScrollerCollection;
  void itemAdded(TScrollerItem* item);
  void itemsCleared();
  void itemChanged(TScrollerItem* item);
  void lazyItemsChanged();

  void Paint(QPainter& painter);
  void runPass(QPainter* painter);
  // After a tick's or a frame's pass: the frame composed and painted (at
  // once with `paintNow`), the items ahead read, the start event raised.
  // `moved`: the pixels the band moved since the frame before, which a
  // frame may show by a copy on the X server (copyFrameOnServer).
  void showPass(const TickerBand::PassResult& result, bool paintNow, int moved = 0);
  bool copyFrameOnServer(int moved);
  void dropServerCopy();
  void drawFrameDirect(QPainter& painter);
  void drawFrameBuffered(QPainter& painter);
  void showFrame(QPainter& painter);
  void requestPaint();
  void requestFrame(bool paintNow = false);
  void applyTickInterval();
  void clientSizeChanged();
  int step() const { return speedEntry(speed_).step; }
  QPoint clientPoint(const QMouseEvent* event) const;

  void executeHyperlinkAt(int x);
  void openHyperlink(const QString& link);
  void endGrab(int x);
  // Ends a grab the user can no longer finish (the control was hidden, its
  // window lost the focus) as a release where it was pressed: the band moves
  // on as before and the screen's cursor is restored.
  void cancelGrab();
  void syncScrollTimer();
  void startFrames();
  void stopFrames();
  void restoreScreenCursor();
  void takeFirstStep();

  platform::Shell* shell_;
  std::unique_ptr<TScrollerCollection> items_;
  TickerBand band_;
  std::vector<Placement> frame_;  // the last composed frame
  bool frameDrawn_ = false;       // frame_ holds a pass that drew
  std::optional<QRect> focusRect_;

  QTimer scrollTimer_;
  bool smooth_ = false;
  SmoothMotion motion_;
  DisplayFrames frames_{this};  // the display's frames for the smooth motion
  QTimer itemDelayTimer_;
  bool active_ = false;
  // The press being handled is the second one of a double click: its release
  // is no second click on the item's hyperlink.
  bool doubleClickPress_ = false;
  bool firstStepPending_ = false;  // shown, and the first frame not yet painted

  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  QColor color_{Qt::black};
  TScrollDirection direction_ = TScrollDirection::sdRightLeft;
  quint32 nextItemDelay_ = 0;
  TScrollerOptions options_{TScrollerOption::opActiveMouse, TScrollerOption::opDrawFocus};
  TScrollSpeed speed_ = TScrollSpeed::speed3_Normal;
  bool showHyperlinkHint_ = false;
  QString linkFolder_;

  int itemHeight_ = 0;          // client height the items' images were made for
  qreal pixelRatio_ = 1.0;      // device pixel ratio the items' images were made for
  void followPixelRatio();
  bool paintRequested_ = true;  // the next paint is a full Paint
  bool framePending_ = false;   // a pass or drag composed a frame to show
  // The smooth frames' copy on the X server (X11BandCopy), made when they
  // first run; the window it draws into is watched for exposes.
  bool copyOnServer_ = true;
  bool lastFrameCopied_ = false;
  std::unique_ptr<X11BandCopy> serverCopy_;
  bool serverCopyTried_ = false;
  QPointer<QWindow> copyWindow_;
  QImage copyImage_;  // the columns drawn for the copy
  // What the last stepped pass moved the band by after drawing it, and which way.
  int stepAfterPass_ = 0;
  TScrollDirection stepDirection_ = TScrollDirection::sdRightLeft;
  int pendingStartScroll_ = 0;  // raised after the paint that found it
  bool screenCursorSet_ = false;
  // The open hand waits for the pointer's first visit (applyFirstOpenHand).
  bool openHandPending_ = true;
  void applyFirstOpenHand();
};

}  // namespace tavo::ticker

Q_DECLARE_OPERATORS_FOR_FLAGS(tavo::ticker::TScrollerOptions)
