// SPDX-License-Identifier: Apache-2.0
#include "media/QtMediaEngine.h"

#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QPaintEngine>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>
#include <utility>

#include "media/MultimediaSoundPlayer.h"
#include "media/YuvToRgb.h"

namespace tavo::media {

namespace {

// A 4:2:0 picture (what decoders hand out), mapped for reading while it lives.
class MappedYuv {
 public:
  explicit MappedYuv(QVideoFrame& frame) : frame_(frame) {
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
    if ((!planar && format != QVideoFrameFormat::Format_NV12) || !frame.map(QVideoFrame::ReadOnly)) return;
    mapped_ = true;
    planes.width = frame.width();
    planes.height = frame.height();
    planes.y = frame.bits(0);
    planes.yStride = frame.bytesPerLine(0);
    const int u = format == QVideoFrameFormat::Format_YV12 ? 2 : 1;
    planes.u = frame.bits(u);
    planes.uStride = frame.bytesPerLine(u);
    if (planar) {
      planes.v = frame.bits(3 - u);
      planes.vStride = frame.bytesPerLine(3 - u);
    }
    matrix = frame.surfaceFormat().colorSpace() == QVideoFrameFormat::ColorSpace_BT709 ? YuvMatrix::Bt709
                                                                                        : YuvMatrix::Bt601;
  }
  ~MappedYuv() {
    if (mapped_) frame_.unmap();
  }
  MappedYuv(const MappedYuv&) = delete;
  MappedYuv& operator=(const MappedYuv&) = delete;

  bool valid() const { return mapped_; }
  YuvPlanes planes;
  YuvMatrix matrix = YuvMatrix::Bt601;

 private:
  QVideoFrame& frame_;
  bool mapped_ = false;
};

// The frame as an RGB image: 4:2:0 pictures are converted here into `reuse`
// when it has the size; any other kind by Qt.
QImage frameImage(QVideoFrame frame, QImage reuse) {
  const MappedYuv yuv(frame);
  if (!yuv.valid()) return frame.toImage();
  if (reuse.size() != frame.size() || reuse.format() != QImage::Format_RGB32)
    reuse = QImage(frame.size(), QImage::Format_RGB32);
  yuv420ToRgb32(yuv.planes, yuv.matrix, reinterpret_cast<std::uint32_t*>(reuse.bits()),
                static_cast<int>(reuse.bytesPerLine()));
  return reuse;
}

// Converts the 4:2:0 frame straight into the pixels `painter` paints on (the
// window's back buffer) at `target`, when they are plain 32-bit pixels, not
// scaled or turned by the painter, and the target lies inside them: the
// picture is then written once, with no image of its own to copy from, and a
// target smaller than the frame is converted at its own size. False when it
// cannot (then the caller draws an image of the frame).
bool convertInto(QPainter& painter, QVideoFrame frame, const QRect& target) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image || target.width() > frame.width() ||
      target.height() > frame.height())
    return false;
  auto* pixels = static_cast<QImage*>(device);
  if ((pixels->format() != QImage::Format_RGB32 && pixels->format() != QImage::Format_ARGB32_Premultiplied &&
       pixels->format() != QImage::Format_ARGB32) ||
      pixels->devicePixelRatio() != 1.0 || painter.deviceTransform().type() > QTransform::TxTranslate)
    return false;
  const QRect at = painter.deviceTransform().mapRect(target);
  if (!pixels->rect().contains(at)) return false;
  const MappedYuv yuv(frame);
  if (!yuv.valid()) return false;
  auto* out = reinterpret_cast<std::uint32_t*>(pixels->scanLine(at.y())) + at.x();
  const int outStride = static_cast<int>(pixels->bytesPerLine());
  if (target.size() == frame.size())
    yuv420ToRgb32(yuv.planes, yuv.matrix, out, outStride);
  else
    yuv420ToRgb32Scaled(yuv.planes, yuv.matrix, out, outStride, at.width(), at.height());
  return true;
}

}  // namespace

// The picture area: paints the newest frame, at its own size when the area
// has it (the window sizes itself to the video) and scaled to fit, centred on
// black, otherwise. Frames come from the current player's video sink; one is
// converted only when it is painted, so frames that come faster than the
// screen shows them cost nothing. At its own size or smaller a frame is
// converted straight into the window's back buffer.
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
    image_ = QImage();
    painted_ = false;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QSize picture = frame_.isValid() ? frame_.size() : image_.size();
    if (picture.isEmpty()) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
    QRect target(QPoint(0, 0), picture.scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    if (target != rect()) {
      // The bands beside a picture that does not fill the area.
      const QRegion bands = QRegion(rect()).subtracted(target);
      for (const QRect& band : bands) painter.fillRect(band, Qt::black);
    }
    if (!frame_.isValid() || !convertInto(painter, frame_, target)) {
      if (!converted_) {
        // The previous picture's pixels are reused for the next of its size.
        image_ = frameImage(frame_, std::move(image_));
        converted_ = true;
      }
      if (target.size() == image_.size())
        painter.drawImage(target.topLeft(), image_);
      else
        painter.drawImage(target, image_);
    }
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
  if (prepared_) prepared_->stop();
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
QMediaPlayer* QtMediaEngine::makePlayer(const QString& file) {
  auto* player = new QMediaPlayer(this);
  player->setAudioOutput(new QAudioOutput(player));
  player->setVideoSink(new QVideoSink(player));
  player->setSource(QUrl::fromLocalFile(file));
  return player;
}

void QtMediaEngine::open(const QString& file) {
  videoArea();
  release();
  rate_ = 1.0;
  QVideoFrame first;
  if (prepared_ && preparedFile_ == file) {
    // Readied ahead: its pipeline is open and holds the first picture.
    player_ = std::exchange(prepared_, nullptr);
    player_->disconnect(this);
    player_->videoSink()->disconnect(this);
    first = preparedFrame_;
    dropPrepared();
  } else {
    dropPrepared();
    player_ = makePlayer(file);
  }
  audio_ = player_->audioOutput();
  audio_->setVolume(volume_);
  audio_->setMuted(muted_);
  connect(player_->videoSink(), &QVideoSink::videoFrameChanged, this, &QtMediaEngine::frameArrived);
  connectPlayer();
  // A readied pipeline learnt its duration before anyone listened.
  if (player_->duration() > 0 && events_.durationChanged) events_.durationChanged(player_->duration());
  if (first.isValid())
    frameArrived(first);
  else
    reportOpenedWithoutPicture(player_->mediaStatus());
  player_->play();
}

// The pipeline goes to pause, which opens the file and hands its first picture
// to the sink, and stays there until open() takes it.
void QtMediaEngine::prepare(const QString& file) {
  if (prepared_ && preparedFile_ == file) return;
  dropPrepared();
  prepared_ = makePlayer(file);
  preparedFile_ = file;
  prepared_->audioOutput()->setMuted(true);
  connect(prepared_->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    if (frame.isValid() && !preparedFrame_.isValid()) preparedFrame_ = frame;
  });
  connect(prepared_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
    qInfo("media: %s not prepared: %s", qPrintable(preparedFile_), qPrintable(text));
    dropPrepared();
  });
  prepared_->pause();
}

// Deleted later, since this may run inside one of its signals.
void QtMediaEngine::dropPrepared() {
  preparedFrame_ = QVideoFrame();
  preparedFile_.clear();
  if (!prepared_) return;
  QMediaPlayer* old = std::exchange(prepared_, nullptr);
  old->disconnect(this);
  old->videoSink()->disconnect(this);
  old->stop();
  old->deleteLater();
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
    reportOpenedWithoutPicture(status);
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

void QtMediaEngine::reportOpenedWithoutPicture(QMediaPlayer::MediaStatus status) {
  if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && !opened_ &&
      player_->hasAudio() && !player_->hasVideo())
    reportOpened(QSize());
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

void QtMediaEngine::stop() {
  release();
  dropPrepared();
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

SoundPlayer* QtMediaFactory::createSoundPlayer() { return new MultimediaSoundPlayer; }

}  // namespace tavo::media
