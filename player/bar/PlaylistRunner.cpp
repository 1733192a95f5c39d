// SPDX-License-Identifier: Apache-2.0
#include "player/bar/PlaylistRunner.h"

#include <QDateTime>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <chrono>

#include "format/Playlist.h"
#include "format/ReadMode.h"
#include "platform/QtText.h"
#include "player/bar/TFmMain.h"

namespace tavo::player {

// The run is handed this object twice: once as the playlist::Timer it drives and once as the
// playlist::Windows it acts on. Base classes are built before members, so both references point at
// live bases when run_ is made.
PlaylistRunner::PlaylistRunner(TFmMain& bar, VideoWindowPort* video, QObject* parent)
    : QObject(parent), bar_(bar), video_(video), run_(*this, *this) {
  // Stays empty when the variable is unset, and an empty name turns trace off.
  traceFile_ = qEnvironmentVariable("TAVO_PLAYLIST_TRACE");
  // A coarse timer may end a 2-second item up to 100 ms early.
  bar_.TimerPlayList->setTimerType(Qt::PreciseTimer);
  // Each expiry of the bar's timer ends the current item through TimerPlayListTimer.
  connect(bar_.TimerPlayList, &QTimer::timeout, this, &PlaylistRunner::TimerPlayListTimer);
  // Single-shot and started again by every event that moves the run. prepareVideo therefore runs
  // once, kPrepareAheadMs after the last such event; a newer event pushes it back, because start
  // on a running QTimer restarts it.
  prepareTimer_ = new QTimer(this);
  prepareTimer_->setSingleShot(true);
  prepareTimer_->setInterval(kPrepareAheadMs);
  connect(prepareTimer_, &QTimer::timeout, this, &PlaylistRunner::prepareVideo);
}

PlaylistRunner::~PlaylistRunner() = default;

// folder_ is set after the load so that a later prepareVideo sends the new channel's folder with
// its request. Any readied video belongs to the channel left behind and is dropped before the
// prepare timer is set.
void PlaylistRunner::loadPlaylist(const std::string& subscriberFolder) {
  run_.load(subscriberFolder, readPlaylist(subscriberFolder, ReadMode::Player), playlistExists(subscriberFolder));
  folder_ = subscriberFolder;
  if (video_) video_->dropPrepared();  // the other channel's
  prepareTimer_->start();
}

void PlaylistRunner::start() {
  run_.start();
  prepareTimer_->start();
}

// The pending prepare is cancelled before the run stops, so nothing is readied for a run that no
// longer goes on.
void PlaylistRunner::stop() {
  prepareTimer_->stop();
  run_.stop();
  if (video_) video_->dropPrepared();
}

// "end" is traced before the tick, so the logged index is the item that ends. The prepare timer
// then looks at whatever item the tick reached.
void PlaylistRunner::TimerPlayListTimer() {
  trace("end");
  run_.timerTick();
  prepareTimer_->start();
}

void PlaylistRunner::prepareVideo() {
  // Example: the current item 3 is a picture and item 4 is a video with no play time. With the run
  // Running, item 4 is readied. If item 4 has a play time, or the run is paused, the readied video
  // is dropped instead.
  if (!video_ || video_->isVisible()) return;  // a Play restarts what shows
  const std::vector<PlaylistItem>& items = run_.items();
  // An index outside the item list never counts as a video. With `untimed` set, a video item
  // counts only when its timing has no play time.
  const auto video = [&](int index, bool untimed) {
    if (index < 0 || index >= static_cast<int>(items.size())) return false;
    const PlaylistItem& item = items[static_cast<std::size_t>(index)];
    return playlist::playsInVideoWindow(item.item) && (!untimed || !playlist::itemTiming(item).hasPlayTime);
  };
  int index = run_.currentIndex();
  if (!video(index, false)) {
    ++index;
    if (run_.state() != playlist::PlaylistRun::State::Running || !video(index, true)) {
      video_->dropPrepared();
      return;
    }
  }
  const PlaylistItem& item = items[static_cast<std::size_t>(index)];
  // An item without options sends the syncFileName of a default PlaylistOptions.
  video_->prepare({item.item, item.options.value_or(PlaylistOptions{}).syncFileName, folder_, soundOn()});
}

// Any close of the video window takes its text off the bar before the run hears of it, then
// schedules the next preparation.
void PlaylistRunner::videoClosed() {
  bar_.EndVideoText();
  run_.videoClosed();
  prepareTimer_->start();
}

void PlaylistRunner::videoEnded() {
  // An end that comes while the run is not on a video item changes nothing.
  if (!run_.playingVideoItem()) return;
  bar_.EndVideoText();
  run_.videoEnded();
  prepareTimer_->start();
}

// The file is opened in append mode for each event and closed when `f` goes out of scope. A file
// that cannot be opened drops the line without a word. Each line reads "event index nanoseconds",
// for example "end 4 1700000000123456789".
void PlaylistRunner::trace(const char* event) {
  if (traceFile_.isEmpty()) return;
  QFile f(traceFile_);
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  f.write(QString("%1 %2 %3\n").arg(event).arg(run_.currentIndex()).arg(ns).toUtf8());
}

// ---- TimerPlayList ------------------------------------------------------------

void PlaylistRunner::setInterval(int ms) { bar_.TimerPlayList->setInterval(ms); }
void PlaylistRunner::enable() {
  bar_.TimerPlayList->start();
  // Traced after the timer starts, so the timestamp is no earlier than the item's timing.
  trace("start");
}
void PlaylistRunner::disable() { bar_.TimerPlayList->stop(); }

// ---- the bar and the windows ----------------------------------------------------

bool PlaylistRunner::executeLink(const std::string& link, bool keepOpen) {
  // Every link gets PlaylistMark, and KeepOpenMark only when asked for. The window the dispatcher
  // reports right after this link is what the item's end will close.
  const bool done =
      bar_.ExecuteLink(platform::fromFileText(link), {}, PlaylistMark | (keepOpen ? KeepOpenMark : NoLinkFlags));
  switch (bar_.PlaylistOpenWindow()) {
    case PlaylistWindow::Slideshow:
      itemWindow_ = playlist::OpenWindow::Slideshow;
      break;
    case PlaylistWindow::Thumbnails:
      itemWindow_ = playlist::OpenWindow::Thumbnails;
      break;
    case PlaylistWindow::None:
      itemWindow_ = playlist::OpenWindow::None;
      break;
  }
  return done;
}

playlist::OpenWindow PlaylistRunner::openWindow() const { return itemWindow_; }

// Both the runner's own record and the bar's are cleared, so neither still points at a window the
// item opened.
void PlaylistRunner::clearOpenWindow() {
  itemWindow_ = playlist::OpenWindow::None;
  bar_.SetPlaylistOpenWindow(PlaylistWindow::None);
}
void PlaylistRunner::showMediaControls() { bar_.ShowPlaylistControls(); }
void PlaylistRunner::hideMediaControls() { bar_.ShowPlayButton(); }
void PlaylistRunner::hideStartButton() { bar_.BtnStartPlayList->hide(); }
void PlaylistRunner::setFastForwardHint(const std::string& hint) {
  bar_.BtnFFPlaylist->setToolTip(QString::fromStdString(hint));
}
void PlaylistRunner::setBarVisible(bool visible) {
  // Only a real change calls setVisible.
  if (visible == bar_.isVisible()) return;
  bar_.setVisible(visible);
}

void PlaylistRunner::redockBar() {
  const QScreen* screen = bar_.screen();
  if (!screen) return;
  // Only a bar whose bottom edge sits on the screen's bottom edge is placed again. For example, on
  // a screen 1080 high a bar 30 high at y 1050 is placed again; the same bar at y 0 is left alone.
  if (bar_.y() == screen->geometry().height() - bar_.height()) {
    bar_.PlaceBar();
    bar_.update();
  }
}

// Sound is on while the bar offers "Sound Off".
bool PlaylistRunner::soundOn() const { return !bar_.BtnMute->isHidden(); }

bool PlaylistRunner::slideshowVisible() const {
  // The slideshow and thumbnail calls do nothing while the bar has no such peer.
  return bar_.peers().slideshow && bar_.peers().slideshow->isVisible();
}
void PlaylistRunner::closeSlideshow() {
  if (bar_.peers().slideshow) bar_.peers().slideshow->close();
}
void PlaylistRunner::pauseSlideshow() {
  if (bar_.peers().slideshow) bar_.peers().slideshow->pause();
}
void PlaylistRunner::resumeSlideshow() {
  if (bar_.peers().slideshow) bar_.peers().slideshow->resumeCycle();
}
void PlaylistRunner::closeThumbnails() {
  if (bar_.peers().thumbnails) bar_.peers().thumbnails->close();
}

bool PlaylistRunner::videoVisible() const { return video_ && video_->isVisible(); }
// Without a video window every video call does nothing.
void PlaylistRunner::startVideo(const playlist::VideoRequest& request) {
  if (video_) video_->startItem(request);
}
void PlaylistRunner::restartVideo() {
  if (video_) video_->restart();
}
void PlaylistRunner::pauseVideo() {
  if (video_) video_->pause();
}
void PlaylistRunner::doubleVideoRate() {
  if (video_) video_->doubleRate();
}
void PlaylistRunner::videoBackTenSeconds() {
  if (video_) video_->backTenSeconds();
}
void PlaylistRunner::closeVideo() {
  if (video_) video_->closeVideo();
}

}  // namespace tavo::player
