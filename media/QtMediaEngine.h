// SPDX-License-Identifier: Apache-2.0
#pragma once
// The media engine on Qt Multimedia (GStreamer back end unless the user's
// environment names another): a QMediaPlayer per file, each with a video sink
// of its own, into one audio output and one picture area. Part of the
// TavoMedia plugin; tests and benchmarks link it directly.

#include <QMediaPlayer>
#include <QObject>
#include <QVideoFrame>
#include <QSize>

#include "common/media/MediaFactory.h"

class QAudioOutput;

namespace tavo::media {

class VideoSurface;

class QtMediaEngine : public QObject, public MediaEngine {
  Q_OBJECT

 public:
  explicit QtMediaEngine(QWidget* parent);
  ~QtMediaEngine() override;

  void setEvents(Events events) override { events_ = std::move(events); }
  QWidget* videoArea() override;
  void open(const QString& file) override;
  void prepare(const QString& file) override;
  void dropPrepared() override;
  QString preparedFile() const override { return prepared_ ? preparedFile_ : QString(); }
  // The prepared file's first picture has come.
  bool preparedPicture() const { return prepared_ && preparedFrame_.isValid(); }
  void play() override;
  void pause() override;
  void stop() override;
  State state() const override;
  qint64 position() const override;
  qint64 duration() const override;
  void setPosition(qint64 ms) override;
  double rate() const override;
  void setRate(double rate) override;
  float volume() const override;
  void setVolume(float volume) override;
  bool muted() const override;
  void setMuted(bool muted) override;

 private:
  QMediaPlayer* makePlayer(const QString& file);
  void connectPlayer();
  void release();
  void reportOpened(QSize videoSize);
  void reportOpenedWithoutPicture(QMediaPlayer::MediaStatus status);
  void frameArrived(const QVideoFrame& frame);
  void reportFailure(const QString& text);

  QWidget* parent_;
  QAudioOutput* audio_ = nullptr;
  VideoSurface* video_ = nullptr;
  QMediaPlayer* player_ = nullptr;
  // The pipeline readied by prepare(), its file and its first picture.
  QMediaPlayer* prepared_ = nullptr;
  QString preparedFile_;
  QVideoFrame preparedFrame_;
  Events events_;
  bool opened_ = false;
  double rate_ = 1.0;
  float volume_ = 1.0f;
  bool muted_ = false;
};

// The plugin's factory without the plugin: what TavoMedia.so hands out.
class QtMediaFactory : public MediaFactory {
 public:
  QtMediaFactory();
  MediaEngine* createEngine(QWidget* parent) override { return new QtMediaEngine(parent); }
  SoundPlayer* createSoundPlayer() override;
};

}  // namespace tavo::media
