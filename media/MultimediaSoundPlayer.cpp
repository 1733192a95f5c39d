// SPDX-License-Identifier: Apache-2.0
#include "media/MultimediaSoundPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace tavo::media {

MultimediaSoundPlayer::MultimediaSoundPlayer() = default;

MultimediaSoundPlayer::~MultimediaSoundPlayer() {
  if (player_) player_->stop();
}

void MultimediaSoundPlayer::open(const QString& path) {
  // The player and its audio output are made on the first open and reused for every later file.
  if (!player_) {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus s) {
      // onEnded runs only when playback reaches the end of the source, not on stop or pause, and
      // is skipped while unset.
      if (s == QMediaPlayer::EndOfMedia && onEnded) onEnded();
    });
  }
  // Stopping first ends any sound still playing before the new source takes its place.
  player_->stop();
  player_->setSource(QUrl::fromLocalFile(path));
}

void MultimediaSoundPlayer::play() {
  if (!player_) return;
  // play always starts from the beginning; resume continues from where pause left off.
  player_->setPosition(0);
  player_->play();
}

void MultimediaSoundPlayer::pause() {
  // pause and resume act only in the matching state, so resume never restarts a stopped sound.
  if (player_ && player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
}

void MultimediaSoundPlayer::resume() {
  if (player_ && player_->playbackState() == QMediaPlayer::PausedState) player_->play();
}

void MultimediaSoundPlayer::close() {
  if (!player_) return;
  player_->stop();
  // An empty source lets go of the file but keeps the player for the next open.
  player_->setSource(QUrl());
}

}  // namespace tavo::media
