#include "player/media/QtMediaEngine.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPalette>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "player/media/MultimediaSoundPlayer.h"

namespace tavo::player::media {

QtMediaEngine::QtMediaEngine(QWidget* parent) : QObject(parent), parent_(parent) {}

QtMediaEngine::~QtMediaEngine() {
  if (player_) player_->stop();
}

// The audio output and the picture area are made once, with the first engine use.
QWidget* QtMediaEngine::videoArea() {
  if (!video_) {
    audio_ = new QAudioOutput(this);
    video_ = new QVideoWidget(parent_);
    video_->setObjectName("ActiveMovie1");
    QPalette pal = video_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    video_->setPalette(pal);
    video_->setAutoFillBackground(true);
    connect(video_->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      if (frame.isValid() && !opened_) reportOpened(frame.size());
    });
  }
  return video_;
}

// Each file gets a media player of its own, since a pipeline used before can
// refuse a file started again ("Internal data stream error" on the third start
// of the same clip).
void QtMediaEngine::open(const QString& file) {
  videoArea();
  if (player_) {
    player_->disconnect(this);
    player_->stop();
    player_->setVideoOutput(nullptr);
    player_->deleteLater();
  }
  opened_ = false;
  rate_ = 1.0;
  player_ = new QMediaPlayer(this);
  player_->setAudioOutput(audio_);
  player_->setVideoOutput(video_);
  connectPlayer();
  player_->setSource(QUrl::fromLocalFile(file));
  player_->play();
}

void QtMediaEngine::connectPlayer() {
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // A file without pictures opens without a frame.
    if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && !opened_ &&
        player_->hasAudio() && !player_->hasVideo())
      reportOpened(QSize());
    if (status == QMediaPlayer::InvalidMedia) reportFailure(player_->errorString());
    if (status == QMediaPlayer::EndOfMedia && events_.ended) events_.ended();
  });
  connect(player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { reportFailure(text); });
  connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
    if (events_.positionChanged) events_.positionChanged(ms);
  });
  connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
    if (events_.durationChanged) events_.durationChanged(ms);
  });
  connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState) {
    if (events_.stateChanged) events_.stateChanged(state());
  });
}

void QtMediaEngine::reportOpened(QSize videoSize) {
  opened_ = true;
  if (events_.opened) events_.opened(videoSize);
}

void QtMediaEngine::reportFailure(const QString& text) {
  player_->stop();
  opened_ = false;
  if (events_.failed) events_.failed("cannot play " + player_->source().toLocalFile() + ": " + text);
}

void QtMediaEngine::play() {
  if (player_) player_->play();
}

void QtMediaEngine::pause() {
  if (player_) player_->pause();
}

void QtMediaEngine::stop() {
  if (player_) player_->stop();
}

MediaEngine::State QtMediaEngine::state() const {
  if (!player_) return State::Stopped;
  switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
      return State::Playing;
    case QMediaPlayer::PausedState:
      return State::Paused;
    default:
      return State::Stopped;
  }
}

qint64 QtMediaEngine::position() const { return player_ ? player_->position() : 0; }
qint64 QtMediaEngine::duration() const { return player_ ? player_->duration() : 0; }

void QtMediaEngine::setPosition(qint64 ms) {
  if (player_) player_->setPosition(ms);
}

double QtMediaEngine::rate() const { return player_ ? player_->playbackRate() : rate_; }

void QtMediaEngine::setRate(double rate) {
  rate_ = rate;
  if (player_) player_->setPlaybackRate(rate);
}

float QtMediaEngine::volume() const { return audio_ ? audio_->volume() : 1.0f; }

void QtMediaEngine::setVolume(float volume) {
  videoArea();
  audio_->setVolume(volume);
}

bool QtMediaEngine::muted() const { return audio_ && audio_->isMuted(); }

void QtMediaEngine::setMuted(bool muted) {
  videoArea();
  audio_->setMuted(muted);
}

// The media back end the player plays with (see the README): GStreamer, unless
// the user's environment names another. It must be chosen before the first
// media object exists.
QtMediaFactory::QtMediaFactory() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

pictures::SoundPlayer* QtMediaFactory::createSoundPlayer() { return new MultimediaSoundPlayer; }

}  // namespace tavo::player::media
