// SPDX-License-Identifier: Apache-2.0
#pragma once
// The player's object graph, made and wired in one place: the bar and what it
// reaches through its peers (Preferences, the Tavo Browser, the slideshow and
// thumbnail windows, the video window and the playlist runner that drives it,
// the setup wizard) and the media plugin they share. Windows are made on
// first use. The program makes it on the real platform (main.cpp); a test can
// make the same graph on the test platform.

#include <QString>
#include <QStringList>
#include <memory>

#include "common/media/MediaPluginLoader.h"
#include "platform/Platform.h"
#include "player/bar/LazyBrowserWindow.h"
#include "player/bar/LazySetWindows.h"
#include "player/bar/LazyVideoWindow.h"
#include "player/bar/PlaylistRunner.h"
#include "player/bar/TFmMain.h"
#include "player/pictures/BarHost.h"
#include "player/preferences/TFmOptions.h"
#include "player/setup/SetupWizard.h"

namespace tavo::player {

namespace pictures {
class TFmSlideshow;
class TFmThumbViewer;
}  // namespace pictures
class TFmVideoPlayerSmall;

class PlayerApplication {
 public:
  // `arguments`: the presentations to show ("Path=FOLDER" each);
  // `programPath`: this program's file, which the setup wizard copies and
  // "Start TavoPlayer when I log in" starts.
  PlayerApplication(platform::Platform& platform, const QStringList& arguments, const QString& programPath);
  ~PlayerApplication();
  PlayerApplication(const PlayerApplication&) = delete;
  PlayerApplication& operator=(const PlayerApplication&) = delete;

  // Finds the presentations and dresses the bar; false when there is nothing
  // to show (the reason has been shown).
  bool start() { return bar_.FormCreate(); }
  TFmMain& bar() { return bar_; }
  // The windows made so far (none before their first use).
  pictures::TFmSlideshow* slideshow() const { return slideshow_.get(); }
  pictures::TFmThumbViewer* thumbnails() const { return thumbnails_.get(); }
  TFmVideoPlayerSmall* videoWindow() const { return videoWindow_.get(); }

 private:
  platform::Platform& platform_;
  TFmMain bar_;
  PreferencesDialog preferences_;
  LazyBrowserWindow browser_;
  // Everything that plays media comes from the media plugin, loaded on the
  // first video or sound played.
  media::MediaPluginLoader mediaPlugin_;
  // The picture windows: each made once, when a link first opens it, and then
  // kept hidden between showings. Their sound players load the media plugin
  // only when a set has a sound.
  pictures::BarHost pictureHost_;
  media::LazySoundPlayer slideshowSound_, viewerSound_;
  std::unique_ptr<pictures::TFmSlideshow> slideshow_;
  std::unique_ptr<pictures::TFmThumbViewer> thumbnails_;
  LazySlideshowWindow lazySlideshow_;
  LazyThumbnailViewer lazyThumbnails_;
  // The video window is made on the first Play, and its media engine when it
  // first opens a file; the runner drives it and the slideshow and thumbnail
  // windows.
  std::unique_ptr<TFmVideoPlayerSmall> videoWindow_;
  PlaylistRunner* runner_ = nullptr;
  LazyVideoWindow video_;
  PlaylistRunner playlist_;
  // The setup wizard copies this very program beside the presentation it
  // installs; its window is made only when the link asks for it.
  SetupWizard setup_;

  VideoWindowPort* makeVideoWindow(bool ahead);
};

}  // namespace tavo::player
