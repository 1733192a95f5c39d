// SPDX-License-Identifier: Apache-2.0
#pragma once
// A sound played in the background: a picture window's sound in the player,
// a wizard step's help sound in the creator. The real players come from the
// media plugin (common/media/MediaFactory.h), which is loaded when the first
// sound is opened, never before: a run that plays no sound never loads the
// multimedia back end.

#include <QString>
#include <functional>

namespace tavo::media {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Prepares `path` for playing; a file that cannot be played stays silent.
  virtual void open(const QString& path) = 0;
  virtual void play() = 0;    // from the start
  virtual void pause() = 0;
  virtual void resume() = 0;  // goes on where it was paused
  // Stops and lets go of the file; play() does nothing until the next open().
  virtual void close() = 0;
  // Called when the sound has played to its end.
  std::function<void()> onEnded;
};

}  // namespace tavo::media
