// SPDX-License-Identifier: Apache-2.0
#pragma once
// The seam between the programs and the media back end. Everything that needs
// Qt Multimedia (playing a video file into the player's video window, the
// background sound of its picture windows, the creator's help sounds) lives in
// a plugin of its own (TavoMedia.so, built from media/ and shipped beside
// the player program), loaded the first time something is played, so that
// neither program's start loads the media libraries (GStreamer, the sound
// server's client, the network stack they pull in). The plugin's root object
// implements MediaFactory; the programs find it with QPluginLoader
// (common/media/MediaPluginLoader.h).
//
// The interfaces use Qt's core and widget types only.

#include <QSize>
#include <QString>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace tavo::media {

class SoundPlayer;

// Plays one file at a time into a picture area and the sound output. Each
// open() starts from a fresh pipeline and begins playing by itself once the
// file is open.
class MediaEngine {
 public:
  enum class State { Stopped, Playing, Paused };
  // What the engine reports; any of them may be empty. Called on the GUI thread.
  struct Events {
    // The file opened: the size of its first picture, shown now, or an
    // invalid size for a file with sound only. Once per open().
    std::function<void(QSize videoSize)> opened;
    // The first picture of the file has been painted on screen. Once per open().
    std::function<void()> firstPictureShown;
    // The file cannot be opened or played; the text says why.
    std::function<void(const QString& why)> failed;
    std::function<void(qint64 ms)> positionChanged;
    std::function<void(qint64 ms)> durationChanged;
    std::function<void(State)> stateChanged;
    // Played to its end.
    std::function<void()> ended;
  };

  virtual ~MediaEngine() = default;
  virtual void setEvents(Events events) = 0;
  // The picture area: a child widget of the parent the engine was made for.
  virtual QWidget* videoArea() = 0;

  virtual void open(const QString& file) = 0;
  // Readies `file` ahead of its open(): a pipeline of its own opens it and
  // holds its first picture, paused, unseen and unheard. An open() of the same
  // file then starts from there, with that picture at once; an open() of
  // another file, stop() and dropPrepared() let it go. A file that cannot be
  // prepared is simply not ready: its open() reports why.
  virtual void prepare(const QString& file) = 0;
  virtual void dropPrepared() = 0;
  // The file prepared and not yet opened, or empty.
  virtual QString preparedFile() const = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  // Stops and lets go of the file (and of a prepared one); play() does nothing
  // until the next open().
  virtual void stop() = 0;
  virtual State state() const = 0;
  virtual qint64 position() const = 0;
  virtual qint64 duration() const = 0;
  virtual void setPosition(qint64 ms) = 0;
  virtual double rate() const = 0;
  virtual void setRate(double rate) = 0;
  // Volume 0..1 and muting of the sound output.
  virtual float volume() const = 0;
  virtual void setVolume(float volume) = 0;
  virtual bool muted() const = 0;
  virtual void setMuted(bool muted) = 0;
};

class MediaFactory {
 public:
  virtual ~MediaFactory() = default;
  // A new engine whose picture area is a child of `parent`; the caller owns it.
  virtual MediaEngine* createEngine(QWidget* parent) = 0;
  // A new sound player; the caller owns it.
  virtual SoundPlayer* createSoundPlayer() = 0;
};

inline constexpr const char* kMediaPluginFileName = "TavoMedia.so";

}  // namespace tavo::media

#define TavoMediaFactory_iid "org.tavo.MediaFactory/1.0"
Q_DECLARE_INTERFACE(tavo::media::MediaFactory, TavoMediaFactory_iid)
