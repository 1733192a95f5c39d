// SPDX-License-Identifier: Apache-2.0
#include "common/media/MediaPluginLoader.h"

#include <QPluginLoader>

#include "common/QxMisc.h"
#include "common/media/MediaFactory.h"
#include "platform/Messages.h"
#include "platform/QtText.h"

namespace tavo::media {

MediaPluginLoader::MediaPluginLoader(platform::Messages& messages, QString pluginFile)
    : messages_(messages), pluginFile_(std::move(pluginFile)) {}

// The plugin's file name joined to the folder, with a separator between them.
QString MediaPluginLoader::pluginBeside(const QString& folder) {
  return platform::fromPath(withTrailingSeparator(platform::toPath(folder)) + kMediaPluginFileName);
}

MediaFactory* MediaPluginLoader::factory(Use use) {
  // The factory is cached, so every later call returns it without loading again.
  if (factory_) return factory_;
  // After a failure, Sound and Quiet get null without a new try or message, so a Sound failure is
  // told only once; Video tries again and is told again.
  if (failed_ && use != Use::Video) return nullptr;
  QPluginLoader loader(pluginFile_);
  QObject* root = loader.instance();
  // A file that loads but whose root object lacks the MediaFactory interface also fails, with its
  // own reason.
  factory_ = qobject_cast<MediaFactory*>(root);
  if (factory_) return factory_;
  failed_ = true;
  const QString reason = root ? QString("it is not the Tavo media player") : loader.errorString();
  // Quiet writes only to the warning output.
  if (use == Use::Quiet) {
    qWarning("The Tavo media player could not be started: %s", qPrintable(reason));
    return nullptr;
  }
  messages_.showInfo("The Tavo media player could not be started: " + reason + "\nThe " +
                     (use == Use::Video ? "video" : "sound") +
                     " was not played. Reinstalling the player restores the media player (" +
                     QString(kMediaPluginFileName) + " beside the program).");
  return nullptr;
}

LazySoundPlayer::~LazySoundPlayer() = default;

void LazySoundPlayer::open(const QString& path) {
  if (!made_) {
    MediaFactory* media = loader_.factory(use_);
    if (!media) return;
    // Made on the first open that gets a factory; while it cannot be made, play, pause, resume and
    // close do nothing.
    made_.reset(media->createSoundPlayer());
    // The lambda reads onEnded when the sound ends, so a handler set after this open is still
    // called.
    made_->onEnded = [this] {
      if (onEnded) onEnded();
    };
  }
  made_->open(path);
}

void LazySoundPlayer::play() {
  if (made_) made_->play();
}

void LazySoundPlayer::pause() {
  if (made_) made_->pause();
}

void LazySoundPlayer::resume() {
  if (made_) made_->resume();
}

void LazySoundPlayer::close() {
  if (made_) made_->close();
}

}  // namespace tavo::media
