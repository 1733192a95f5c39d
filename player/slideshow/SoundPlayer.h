#pragma once
// The background sound of a picture window. The player's sound players come
// from the media plugin (player/media), which is loaded when the first sound is
// opened, never before: a presentation that plays no sound never loads the
// multimedia back end.

#include <QString>
#include <functional>

namespace tavo::player::pictures {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Prepares `path` for playing; a file that cannot be played stays silent.
  virtual void open(const QString& path) = 0;
  virtual void play() = 0;    // from the start
  virtual void pause() = 0;
  virtual void resume() = 0;  // goes on where it was paused
  virtual void close() = 0;
  // Called when the sound has played to its end.
  std::function<void()> onEnded;
};

}  // namespace tavo::player::pictures
