// SPDX-License-Identifier: Apache-2.0
#include "player/pictures/SetSound.h"

#include "common/PresentationPath.h"
#include "platform/QtText.h"
#include "common/media/SoundPlayer.h"

namespace tavo::player::pictures {

// Any earlier sound is stopped first; an empty or missing path leaves active_ false, so pause,
// resume and ended then do nothing.
void SetSound::start(const QString& path) {
  stop();
  if (path.isEmpty() || !isFile(platform::toPath(path))) return;
  active_ = true;
  player_.onEnded = [this] { ended(); };
  player_.open(path);
  repetition_.started();
  player_.play();
}

void SetSound::pause() {
  if (!active_) return;
  repetition_.paused();
  player_.pause();
}

void SetSound::resume() {
  if (!active_) return;
  repetition_.resumed();
  player_.resume();
}

// The repetition rule is told of the close before the active check, so it hears of it even when no
// sound was started.
void SetSound::stop() {
  repetition_.closed();
  if (!active_) return;
  active_ = false;
  player_.close();
}

// Plays again only while the sound is active and the repetition rule allows another round.
void SetSound::ended() {
  if (active_ && repetition_.ended()) player_.play();
}

}  // namespace tavo::player::pictures
