// SPDX-License-Identifier: Apache-2.0
#include "player/app/PlayerApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "format/PlayerSettings.h"
#include "platform/QtText.h"
#include "player/app/PlayerCommandLine.h"
#include "player/slideshow/TFmSlideshow.h"
#include "player/thumbnails/TFmThumbViewer.h"
#include "player/video/TFmVideoPlayerSmall.h"

namespace tavo::player {

namespace {
// How long the video window shows why a clip cannot be played before the
// playlist goes on.
constexpr int kFailureShownMs = 5000;
}  // namespace

PlayerApplication::PlayerApplication(platform::Platform& platform, const QStringList& arguments,
                                     const QString& programPath)
    : platform_(platform),
      bar_(platform, arguments),
      preferences_(PlayerSettings(platform.registry), platform::toPath(platform.programFolder), platform.shell),
      browser_(platform.messages, LazyBrowserWindow::pluginBeside(platform.programFolder)),
      mediaPlugin_(platform.messages, media::MediaPluginLoader::pluginBeside(platform.programFolder)),
      pictureHost_(bar_),
      slideshowSound_(mediaPlugin_),
      viewerSound_(mediaPlugin_),
      lazySlideshow_([this]() -> SlideshowWindowPort& {
        slideshow_ = std::make_unique<pictures::TFmSlideshow>(platform_, pictureHost_, slideshowSound_);
        return slideshow_->port();
      }),
      lazyThumbnails_([this]() -> ThumbnailViewerPort& {
        thumbnails_ = std::make_unique<pictures::TFmThumbViewer>(platform_, pictureHost_, viewerSound_);
        return thumbnails_->port();
      }),
      video_([this](bool ahead) { return makeVideoWindow(ahead); }, [this] { runner_->videoClosed(); }),
      playlist_(bar_, &video_),
      setup_(platform, platform::toPath(programPath), &bar_) {
  runner_ = &playlist_;
  // Preferences' "Start TavoPlayer when I log in" starts this program on what it shows now.
  preferences_.setLoginStart(
      {&platform.shortcuts, programPath, argumentText(withAbsoluteFolders(arguments, QDir::currentPath()))});
  BarPeers peers = bar_.peers();
  peers.slideshow = &lazySlideshow_;
  peers.thumbnails = &lazyThumbnails_;
  peers.setup = &setup_;
  peers.playlist = &playlist_;
  peers.video = &video_;
  peers.preferences = &preferences_;
  // Without the built-in browser (the author may publish without it) pages open in the desktop's browser.
  if (QFileInfo::exists(LazyBrowserWindow::pluginBeside(platform.programFolder))) peers.browser = &browser_;
  bar_.setPeers(peers);
}

PlayerApplication::~PlayerApplication() = default;

VideoWindowPort* PlayerApplication::makeVideoWindow(bool ahead) {
  media::MediaFactory* media =
      mediaPlugin_.factory(ahead ? media::MediaPluginLoader::Use::Quiet : media::MediaPluginLoader::Use::Video);
  if (!media) return nullptr;
  videoWindow_ = std::make_unique<TFmVideoPlayerSmall>(*media);
  videoWindow_->setMainWindow([this](BarMessage m) { return bar_.BarMessageReceived(m); });
  QObject::connect(videoWindow_.get(), &TFmVideoPlayerSmall::closed, runner_, &PlaylistRunner::videoClosed);
  // A playlist's clip that ends (or cannot be played) lets the playlist go on.
  QObject::connect(videoWindow_.get(), &TFmVideoPlayerSmall::ended, runner_, &PlaylistRunner::videoEnded);
  // One that cannot be played says why in the window; the playlist goes on
  // once there was time to read it.
  QObject::connect(videoWindow_.get(), &TFmVideoPlayerSmall::failed, runner_,
                   [this] { QTimer::singleShot(kFailureShownMs, runner_, &PlaylistRunner::videoEnded); });
  return videoWindow_.get();
}

}  // namespace tavo::player
