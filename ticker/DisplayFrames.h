// SPDX-License-Identifier: Apache-2.0
#pragma once
// DisplayFrames: the frames of the display, for a widget that moves something
// smoothly (the ticker's band, the ticker panel's line). While it runs, it
// calls onFrame once per frame of the screen the widget is on, with the time
// of the frame. Where the platform answers an update request at the display's
// next frame (Wayland), each frame is asked for with QWindow::requestUpdate
// (an answer that comes sooner than the screen's refresh interval waits for
// it), and the window's update requests that it asked for are its own: it
// takes them, so that they do not repaint the rest of the window. Elsewhere
// (X11 answers an update request after a fixed few milliseconds, whatever the
// display does) one precise timer set to the screen's refresh rate is the
// single wake-up of each frame, kept to the screen's beat: a frame a little
// late does not put the next ones late too. One widget of a window runs its
// frames at a time.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>

class QWidget;
class QWindow;

namespace tavo::ticker {

class DisplayFrames : public QObject {
 public:
  explicit DisplayFrames(QWidget* widget);
  ~DisplayFrames() override;

  // The first frame comes at the display's next frame.
  void start();
  void stop();
  bool running() const { return running_; }

  // Called at every frame while running, with the frame's time on the clock.
  std::function<void(std::int64_t nowNs)> onFrame;

  // The clock in nanoseconds [a steady clock]; tests give their own.
  void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
  std::int64_t now() const { return clock_(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static bool platformPacesFrames();
  void request();
  void frame();
  std::int64_t intervalNs() const;

  QWidget* widget_;
  bool running_ = false;
  bool requested_ = false;       // a frame was asked of the window
  std::int64_t lastNs_ = 0;      // time of the last frame
  QTimer next_;                  // the next frame, when the platform does not pace them
  QPointer<QWindow> window_;     // the window whose update requests pace the frames
  std::function<std::int64_t()> clock_;
};

}  // namespace tavo::ticker
