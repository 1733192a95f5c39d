// SPDX-License-Identifier: Apache-2.0
#pragma once
// The playlist runner on the bar: the rules of player/logic/PlaylistRun.h
// wired to the bar's TimerPlayList, its link dispatcher and media controls,
// the slideshow and thumbnail windows, and the video window.
//
// It is a class of its own beside TFmMain rather than members of it, so that
// the bar keeps only the calls into PlaylistRunnerPort.
//
// With TAVO_PLAYLIST_TRACE naming a file, every item start and end appends
// "<start|end> <index> <nanoseconds since the epoch>" to it (read by the
// item-timing benchmark).

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>

#include "player/bar/BarPeers.h"
#include "player/logic/PlaylistRun.h"

namespace tavo::player {

class TFmMain;

class PlaylistRunner : public QObject,
                       public PlaylistRunnerPort,
                       private playlist::Timer,
                       private playlist::Windows {
  Q_OBJECT

 public:
  // `video` may be null (no video window: Play then does nothing visible).
  PlaylistRunner(TFmMain& bar, VideoWindowPort* video, QObject* parent = nullptr);
  ~PlaylistRunner() override;

  // ---- PlaylistRunnerPort ----
  void loadPlaylist(const std::string& subscriberFolder) override;
  void start() override;
  void stop() override;
  void play() override { run_.play(); }
  void pause() override { run_.pause(); }
  void fastForward() override { run_.fastForward(); }
  void rewind() override { run_.rewind(); }
  void setVideoMode(bool on) override { run_.setVideoMode(on); }

  // The video window closed (by any route).
  void videoClosed();
  // The video window's clip played to its end or could not be played.
  void videoEnded();
  // TimerPlayListTimer.
  void TimerPlayListTimer();

  const playlist::PlaylistRun& run() const { return run_; }

  // How long after the runner reaches a video item (a channel activated, Start,
  // an item's end) the video window readies it, so that its Play shows the
  // first picture at once. Well after the bar's first frame, and a pause long
  // enough for the user's own clicks to come first.
  static constexpr int kPrepareAheadMs = 1000;
  // Readies the file the video window plays next: the current item's when it
  // is a video (a Play plays it), else, while the run goes on, the next item's
  // when that is a video without a play time (its turn plays it). Lets go of a
  // readied one when there is none (the prepare timer's handler).
  void prepareVideo();

 private:
  // playlist::Timer
  void setInterval(int ms) override;
  void enable() override;
  void disable() override;
  // playlist::Windows
  bool executeLink(const std::string& link, bool keepOpen) override;
  playlist::OpenWindow openWindow() const override;
  void clearOpenWindow() override;
  void showMediaControls() override;
  void hideMediaControls() override;
  void hideStartButton() override;
  void setFastForwardHint(const std::string& hint) override;
  void setBarVisible(bool visible) override;
  void redockBar() override;
  bool soundOn() const override;
  bool slideshowVisible() const override;
  void closeSlideshow() override;
  void pauseSlideshow() override;
  void resumeSlideshow() override;
  void closeThumbnails() override;
  bool videoVisible() const override;
  void startVideo(const playlist::VideoRequest& request) override;
  void restartVideo() override;
  void pauseVideo() override;
  void doubleVideoRate() override;
  void videoBackTenSeconds() override;
  void closeVideo() override;

  void trace(const char* event);

  TFmMain& bar_;
  VideoWindowPort* video_;
  playlist::PlaylistRun run_;
  QString traceFile_;
  QTimer* prepareTimer_;
  std::string folder_;
  // The window the running item opened, as the dispatcher reported it for the
  // item's own link: the item's end closes it, whatever other links (a click
  // on the bar, a caption) opened or closed meanwhile.
  playlist::OpenWindow itemWindow_ = playlist::OpenWindow::None;
};

}  // namespace tavo::player
