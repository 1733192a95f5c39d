// SPDX-License-Identifier: Apache-2.0
#pragma once
// The player's own video window: plays the current playlist item when the
// user presses the bar's Play control. A small black window that sizes itself
// to the video once it is open, centres itself on the screen, plays silently
// when the bar's sound is off, and pauses, plays at double rate and goes back
// 10 seconds on the runner's request. Below the picture a strip holds
// play/pause, the position with its time, and the volume.
//
// While a file plays, its synchronized lines come due with the playback
// position; each due line is offered to the bar (BarMessage::QuestionPrompt),
// which shows the question panel for a web address or page file.
//
// The window is made on the first Play; the media engine (from the media
// plugin, common/media/MediaFactory.h) with its picture area on the first start.

#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "player/bar/BarMessage.h"
#include "player/bar/BarPeers.h"
#include "player/logic/PlaylistRun.h"
#include "common/media/MediaFactory.h"

class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace tavo::player {

class TFmVideoPlayerSmall : public QWidget, public VideoWindowPort {
  Q_OBJECT

 public:
  // The window's size before a file has opened (and when one cannot be opened).
  static constexpr QSize kDesignSize{480, 320};
  static constexpr QSize kPromptPanelSize{301, 101};

  // `media` makes the window's engine on the first start; it outlives the window.
  explicit TFmVideoPlayerSmall(media::MediaFactory& media, QWidget* parent = nullptr);
  ~TFmVideoPlayerSmall() override;

  // Receives the window's notices (question prompt, open the prompt's link,
  // end of video); the bar's BarMessageReceived.
  void setMainWindow(std::function<int(BarMessage)> notify) { notify_ = std::move(notify); }

  // ---- VideoWindowPort ----
  bool isVisible() const override { return QWidget::isVisible(); }
  void startItem(const playlist::VideoRequest& request) override;
  void restart() override;
  void pause() override;
  void doubleRate() override;
  void backTenSeconds() override;
  void closeVideo() override;
  // Readies the request's file while the window is hidden (the engine and its
  // picture area are made for it); a start of that file then shows its first
  // picture at once. Nothing is readied while the window shows a file.
  void prepare(const playlist::VideoRequest& request) override;
  void dropPrepared() override;
  QString promptLink() const override;
  QString promptText() const override;
  QString promptHotlink() const override;
  QSize windowSize() const override { return size(); }
  QSize promptPanelSize() const override;
  void showPromptPanel(QPoint topLeft, const QString& question) override;
  void hidePromptPanel() override;
  void giveFocus() override;
  void bringToFront() override;

  // ---- state ----
  std::string ItemFile;
  std::string SyncFileName;
  std::string SubscriberFolder;  // with trailing separator
  bool SoundOn = true;
  bool Playing = false;
  bool Activated = false;
  bool Opened = false;
  // The "further display" of the control: the picture area, shown for every
  // file but an MP3.
  bool FurtherDisplay = false;

  // The media engine and its picture area, null until the first start.
  media::MediaEngine* engine() const { return engine_.get(); }
  QWidget* videoArea() const { return video_; }
  QFrame* Panel1 = nullptr;
  QLabel* LbQuestion = nullptr;
  // Says why a file cannot be played, in place of the picture; hidden otherwise.
  QLabel* LbFailure = nullptr;
  QPushButton* BtnYes = nullptr;
  QPushButton* BtnNo = nullptr;

  // Milliseconds from the last startItem to its first video frame on screen,
  // or -1 while none has been shown.
  qint64 firstFrameMs() const { return firstFrameMs_; }

 signals:
  // The window closed, by the runner or by its own close box.
  void closed();
  // The file has opened and the window has its size (ActiveMovie1OpenComplete).
  void openComplete();
  void firstFrameShown();
  // The file could not be opened or played.
  void failed(const QString& why);
  // The file has played to its end.
  void ended();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ensureMedia();
  void loadSyncLines();
  // The request's file inside its folder, or nothing when it names none there.
  std::optional<std::string> requestFile(const playlist::VideoRequest& request) const;
  void OpenComplete(QSize videoSize);
  // Nothing plays; the window keeps its design size and says why.
  void playbackFailed(const QString& why);
  void positionChanged(qint64 ms);
  void followDuration();
  void updateStrip();
  void notify(BarMessage message);
  void applyVolume();

  void playOrPause();

  media::MediaFactory& media_;
  std::function<int(BarMessage)> notify_;
  std::unique_ptr<media::MediaEngine> engine_;
  QWidget* video_ = nullptr;
  QWidget* strip_ = nullptr;
  QToolButton* playPause_ = nullptr;
  QSlider* position_ = nullptr;
  QLabel* time_ = nullptr;
  QSlider* volume_ = nullptr;
  playlist::SyncCursor sync_;
  std::string lineText_, lineRemainder_;
  QElapsedTimer sinceStart_;
  qint64 firstFrameMs_ = -1;
  bool sliderHeld_ = false;
};

}  // namespace tavo::player
