// SPDX-License-Identifier: Apache-2.0
#pragma once
// The programs' way to the media plugin (common/media/MediaFactory.h): loaded
// the first time a video or a sound is played, never at start-up. When it
// cannot be loaded nothing plays, and the user is told so where the sound or
// video was asked for.
//
// LazySoundPlayer is a sound player that asks the plugin for the real one on
// the first sound it opens.

#include <QString>
#include <memory>

#include "common/media/SoundPlayer.h"

namespace tavo::platform {
class Messages;
}

namespace tavo::media {

class MediaFactory;

class MediaPluginLoader {
 public:
  // What the plugin is loaded for, which says who hears of a failure:
  // - Video: a video the user plays; told each time, and the next request
  //   tries again.
  // - Sound: a sound a presentation plays by itself with every picture a set
  //   shows; told once, and silent without a word more after that.
  // - Quiet: something nobody asked for by itself (a video readied before its
  //   Play, which tells; a wizard step's help sound, an accompaniment of the
  //   page's own text): only the error output says why.
  enum class Use { Video, Sound, Quiet };

  // `pluginFile`: the plugin's full path, normally pluginBeside(the folder the
  // player's files are in).
  MediaPluginLoader(platform::Messages& messages, QString pluginFile);

  static QString pluginBeside(const QString& folder);

  // The plugin's factory, loading the plugin on the first call; null when it
  // cannot be loaded. After one failed load only a Video request tries again.
  MediaFactory* factory(Use use);

 private:
  platform::Messages& messages_;
  QString pluginFile_;
  MediaFactory* factory_ = nullptr;  // the plugin's root object; it stays loaded for the run
  bool failed_ = false;
};

class LazySoundPlayer : public SoundPlayer {
 public:
  // `use`: Sound or Quiet, whether a plugin that cannot be loaded is told.
  explicit LazySoundPlayer(MediaPluginLoader& loader, MediaPluginLoader::Use use = MediaPluginLoader::Use::Sound)
      : loader_(loader), use_(use) {}
  ~LazySoundPlayer() override;

  void open(const QString& path) override;
  void play() override;
  void pause() override;
  void resume() override;
  void close() override;

  // The real sound player, once made (null before the first open and when the
  // plugin could not be loaded).
  SoundPlayer* made() const { return made_.get(); }

 private:
  MediaPluginLoader& loader_;
  MediaPluginLoader::Use use_;
  std::unique_ptr<SoundPlayer> made_;
};

}  // namespace tavo::media
