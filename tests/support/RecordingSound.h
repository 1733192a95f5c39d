// SPDX-License-Identifier: Apache-2.0
#pragma once
// A sound player that records what it is asked to do, for the tests of the
// windows that play sounds (the player's picture windows, the creator's
// wizard steps).

#include <QStringList>

#include "common/media/SoundPlayer.h"

namespace tavo::test {

class RecordingSound : public media::SoundPlayer {
 public:
  void open(const QString& path) override { calls << "open " + path.section('/', -1); }
  void play() override { calls << "play"; }
  void pause() override { calls << "pause"; }
  void resume() override { calls << "resume"; }
  void close() override { calls << "close"; }
  // The sound reaches its end.
  void end() {
    if (onEnded) onEnded();
  }
  QStringList calls;
};

}  // namespace tavo::test
