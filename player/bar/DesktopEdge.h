// SPDX-License-Identifier: Apache-2.0
#pragma once
// The bar's place on the desktop beyond what the bar itself lays out:
// - on X11 it is a panel: a dock window that reserves its strip of the screen
//   while it lies at the top or bottom edge, so that maximised windows end
//   where it begins ("Keep other windows clear of the bar"; off, it is a plain
//   frameless window that floats above the others);
// - it follows the screens: a change of the screen's size or work area, of
//   the primary screen, or a screen removed re-lays the bar out and puts it
//   back at its edge, a moment after the last change.

#include <QObject>
#include <QRect>
#include <functional>

class QScreen;
class QTimer;
class QWidget;

namespace tavo::player {

class DesktopEdge : public QObject {
  Q_OBJECT

 public:
  // `followScreens` is called (once, 200 ms after the last of a burst of
  // changes) when the screens change.
  DesktopEdge(QWidget& bar, std::function<void()> followScreens);
  ~DesktopEdge() override;

  // On (the default) the bar is a dock that reserves its strip; call before
  // the bar is first shown and whenever the preference changes.
  void setKeepClear(bool on);
  bool keepClear() const { return keepClear_; }

  // The work area the bar places itself in: `area` as the system reports it,
  // with the strip the bar itself reserves given back (the system subtracts
  // it, and the bar would otherwise step away from its own reservation).
  QRect withoutOwnStrip(const QRect& area) const;

  // The strip reserved now, in the bar's coordinates (empty: none).
  QRect reserved() const { return reserved_; }

  // The bar places itself (or the user moves it): a window manager's move
  // from now on is not undone.
  void placementRequested() { placeAgain_ = false; }

  // Sets the reservation for where the bar lies now (also called by itself
  // after the bar moved, resized or was shown).
  void update();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchScreen(QScreen* screen);
  void screensChanged();

  QWidget& bar_;
  std::function<void()> followScreens_;
  bool keepClear_ = true;
  bool typeSet_ = false;
  bool written_ = false;
  bool placeAgain_ = false;
  QPoint shownAt_;
  QRect reserved_;
  QTimer* updateTimer_ = nullptr;
  QTimer* screensTimer_ = nullptr;
};

}  // namespace tavo::player
