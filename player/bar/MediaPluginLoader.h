#pragma once
// The player's way to the media plugin (player/media/MediaFactory.h): loaded
// the first time a video or a sound is played, never at start-up. When it
// cannot be loaded the user is told so, and nothing plays.
//
// LazySoundPlayer is a picture window's sound player that asks the plugin for
// the real one on the first sound it opens.

#include <QString>
#include <memory>

#include "player/slideshow/SoundPlayer.h"

namespace tavo::platform {
class Messages;
}

namespace tavo::player {

class MediaFactory;

class MediaPluginLoader {
 public:
  // Ahead: a video readied before it is played; a failure is told by the Play.
  enum class Use { Video, Sound, Ahead };

  // `pluginFile`: the plugin's full path, normally pluginBeside(the program folder).
  MediaPluginLoader(platform::Messages& messages, QString pluginFile);

  static QString pluginBeside(const QString& programFolder);

  // The plugin's factory, loading the plugin on the first call; null when it
  // cannot be loaded. A video request that fails tells the user each time and
  // tries again the next time. Sounds play by themselves with every picture a
  // set shows, so after one failed load they stay silent without a word more.
  MediaFactory* factory(Use use);

 private:
  platform::Messages& messages_;
  QString pluginFile_;
  MediaFactory* factory_ = nullptr;  // the plugin's root object; it stays loaded for the run
  bool failed_ = false;
};

class LazySoundPlayer : public pictures::SoundPlayer {
 public:
  explicit LazySoundPlayer(MediaPluginLoader& loader) : loader_(loader) {}
  ~LazySoundPlayer() override;

  void open(const QString& path) override;
  void play() override;
  void pause() override;
  void resume() override;
  void close() override;

  // The real sound player, once made (null before the first open and when the
  // plugin could not be loaded).
  pictures::SoundPlayer* made() const { return made_.get(); }

 private:
  MediaPluginLoader& loader_;
  std::unique_ptr<pictures::SoundPlayer> made_;
};

}  // namespace tavo::player
