#include "player/media/QtMediaEngine.h"

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

#include "player/media/MultimediaSoundPlayer.h"
#include "player/media/YuvToRgb.h"

namespace tavo::player::media {

namespace {

// The frame as an RGB image: 4:2:0 pictures (what decoders hand out) are
// converted here into `reuse` when it has the size; any other kind by Qt.
QImage frameImage(QVideoFrame frame, QImage reuse) {
  const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
  const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
  if ((!planar && format != QVideoFrameFormat::Format_NV12) || !frame.map(QVideoFrame::ReadOnly))
    return frame.toImage();
  YuvPlanes in;
  in.width = frame.width();
  in.height = frame.height();
  in.y = frame.bits(0);
  in.yStride = frame.bytesPerLine(0);
  const int u = format == QVideoFrameFormat::Format_YV12 ? 2 : 1;
  in.u = frame.bits(u);
  in.uStride = frame.bytesPerLine(u);
  if (planar) {
    in.v = frame.bits(3 - u);
    in.vStride = frame.bytesPerLine(3 - u);
  }
  if (reuse.size() != frame.size() || reuse.format() != QImage::Format_RGB32)
    reuse = QImage(frame.size(), QImage::Format_RGB32);
  const YuvMatrix matrix = frame.surfaceFormat().colorSpace() == QVideoFrameFormat::ColorSpace_BT709
                               ? YuvMatrix::Bt709
                               : YuvMatrix::Bt601;
  yuv420ToRgb32(in, matrix, reinterpret_cast<std::uint32_t*>(reuse.bits()), static_cast<int>(reuse.bytesPerLine()));
  frame.unmap();
  return reuse;
}

}  // namespace

// The picture area: paints the newest frame, at its own size when the area
// has it (the window sizes itself to the video) and scaled to fit, centred on
// black, otherwise. Frames come from the current player's video sink.
class VideoSurface : public QWidget {
 public:
  explicit VideoSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  // Called after the first paint of a picture since clear().
  std::function<void()> firstPainted;

  void setFrame(const QVideoFrame& frame) {
    frame_ = frame;
    converted_ = false;
    update();
  }
  void clear() {
    setFrame(QVideoFrame());
    painted_ = false;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!converted_) {
      // The previous picture's pixels are reused for the next of its size.
      image_ = frame_.isValid() ? frameImage(frame_, std::move(image_)) : QImage();
      converted_ = true;
    }
    if (image_.isNull()) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
    QRect target(QPoint(0, 0), image_.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    if (target != rect()) {
      // The bands beside a picture that does not fill the area.
      const QRegion bands = QRegion(rect()).subtracted(target);
      for (const QRect& band : bands) painter.fillRect(band, Qt::black);
    }
    if (target.size() == image_.size())
      painter.drawImage(target.topLeft(), image_);
    else
      painter.drawImage(target, image_);
    if (!painted_) {
      painted_ = true;
      if (firstPainted) firstPainted();
    }
  }

 private:
  QVideoFrame frame_;
  QImage image_;
  bool converted_ = true;
  bool painted_ = false;
};

QtMediaEngine::QtMediaEngine(QWidget* parent) : QObject(parent), parent_(parent) {}

QtMediaEngine::~QtMediaEngine() {
  if (player_) player_->stop();
}

// The picture area is made once, with the first engine use.
QWidget* QtMediaEngine::videoArea() {
  if (!video_) {
    video_ = new VideoSurface(parent_);
    video_->setObjectName("ActiveMovie1");
    video_->firstPainted = [this] {
      if (events_.firstPictureShown) events_.firstPictureShown();
    };
  }
  return video_;
}

// Each file gets a media player of its own, with a video sink and an audio
// output of its own, since a pipeline used before can refuse a file started
// again ("Internal data stream error").
void QtMediaEngine::open(const QString& file) {
  videoArea();
  release();
  rate_ = 1.0;
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(player_);
  audio_->setVolume(volume_);
  audio_->setMuted(muted_);
  player_->setAudioOutput(audio_);
  auto* sink = new QVideoSink(player_);
  connect(sink, &QVideoSink::videoFrameChanged, this, &QtMediaEngine::frameArrived);
  player_->setVideoSink(sink);
  connectPlayer();
  player_->setSource(QUrl::fromLocalFile(file));
  player_->play();
}

// Stopping lets go of the pipeline: a stopped GStreamer pipeline can still
// report an error while it settles ("Internal data stream error" after a stop
// on a machine without a sound device), which must not reach the next file.
// The player is deleted later, since this may run inside one of its signals.
void QtMediaEngine::release() {
  opened_ = false;
  if (video_) video_->clear();
  if (!player_) return;
  QMediaPlayer* old = player_;
  player_ = nullptr;
  audio_ = nullptr;
  old->disconnect(this);
  if (QVideoSink* sink = old->videoSink()) sink->disconnect(this);
  old->stop();
  old->deleteLater();  // with its outputs
}

void QtMediaEngine::frameArrived(const QVideoFrame& frame) {
  if (!frame.isValid()) return;
  video_->setFrame(frame);
  if (!opened_) reportOpened(frame.size());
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
  const QString why = "cannot play " + player_->source().toLocalFile() + ": " + text;
  release();
  if (events_.failed) events_.failed(why);
}

void QtMediaEngine::play() {
  if (player_) player_->play();
}

void QtMediaEngine::pause() {
  if (player_) player_->pause();
}

void QtMediaEngine::stop() { release(); }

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

float QtMediaEngine::volume() const { return audio_ ? audio_->volume() : volume_; }

void QtMediaEngine::setVolume(float volume) {
  volume_ = volume;
  if (audio_) audio_->setVolume(volume);
}

bool QtMediaEngine::muted() const { return audio_ ? audio_->isMuted() : muted_; }

void QtMediaEngine::setMuted(bool muted) {
  muted_ = muted;
  if (audio_) audio_->setMuted(muted);
}

// The media back end the player plays with (see the README): GStreamer, unless
// the user's environment names another. It must be chosen before the first
// media object exists.
QtMediaFactory::QtMediaFactory() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

pictures::SoundPlayer* QtMediaFactory::createSoundPlayer() { return new MultimediaSoundPlayer; }

}  // namespace tavo::player::media
