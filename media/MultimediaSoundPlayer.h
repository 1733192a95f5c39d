// SPDX-License-Identifier: Apache-2.0
#pragma once
// A picture window's background sound on Qt Multimedia. The media player
// behind it is created when the first sound is opened.

#include <memory>

#include "common/media/SoundPlayer.h"

class QMediaPlayer;
class QAudioOutput;

namespace tavo::media {

class MultimediaSoundPlayer : public SoundPlayer {
 public:
  MultimediaSoundPlayer();
  ~MultimediaSoundPlayer() override;
  void open(const QString& path) override;
  void play() override;
  void pause() override;
  void resume() override;
  void close() override;
  // Whether the multimedia player exists yet (it is made by the first open).
  bool created() const { return player_ != nullptr; }

 private:
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace tavo::media
