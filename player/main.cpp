// TavoPlayer: shows a presentation as a bar docked to the screen edge.

#include <QApplication>
#include <QFileInfo>
#include <memory>

#include "common/StartupTrace.h"
#include "platform/QtText.h"
#include "player/bar/Glyphs.h"
#include "player/bar/LazyBrowserWindow.h"
#include "player/bar/LazySetWindows.h"
#include "player/bar/LazyVideoWindow.h"
#include "common/media/MediaPluginLoader.h"
#include "player/bar/PlaylistRunner.h"
#include "player/bar/TFmMain.h"
#include "player/setup/SetupWizard.h"
#include "player/preferences/TFmOptions.h"
#include "player/slideshow/BarHost.h"
#include "player/slideshow/TFmSlideshow.h"
#include "player/thumbnails/TFmThumbViewer.h"
#include "player/video/TFmVideoPlayerSmall.h"
#include "platform/FontWarmUp.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"

int main(int argc, char* argv[]) {
  tavo::trace::mark("main");
  const std::jthread fonts = tavo::platform::warmUpFontConfiguration();
  QApplication app(argc, argv);
  tavo::trace::setQuitHook([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
  tavo::trace::mark("qt ready");
  const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  QApplication::setApplicationName(title);
  QApplication::setWindowIcon(tavo::player::glyphs::applicationIcon());

  tavo::platform::QtPlatform qt(title, "TavoPlayer");
  tavo::platform::Platform& platform = qt.platform();

  if (!platform.instance.acquire()) {
    platform.messages.showInfo("TavoPlayer is already open.");
    return 0;
  }

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  tavo::player::TFmMain bar(platform, arguments);
  tavo::trace::mark("bar constructed");
  tavo::player::PreferencesDialog preferences(tavo::PlayerSettings(platform.registry),
                                              tavo::platform::toPath(platform.programFolder), platform.shell);
  tavo::player::LazyBrowserWindow browser(platform.messages,
                                          tavo::player::LazyBrowserWindow::pluginBeside(platform.programFolder));
  // Everything that plays media comes from the media plugin, loaded on the
  // first video or sound played.
  tavo::media::MediaPluginLoader mediaPlugin(platform.messages,
                                             tavo::media::MediaPluginLoader::pluginBeside(platform.programFolder));
  // The picture windows: each made once, when a link first opens it, and then
  // kept hidden between showings. Their sound players load the media plugin
  // only when a set has a sound.
  tavo::player::pictures::BarHost pictureHost(bar);
  tavo::media::LazySoundPlayer slideshowSound(mediaPlugin), viewerSound(mediaPlugin);
  std::unique_ptr<tavo::player::pictures::TFmSlideshow> slideshow;
  std::unique_ptr<tavo::player::pictures::TFmThumbViewer> thumbnails;
  tavo::player::LazySlideshowWindow lazySlideshow([&]() -> tavo::player::SlideshowWindowPort& {
    slideshow = std::make_unique<tavo::player::pictures::TFmSlideshow>(platform, pictureHost, slideshowSound);
    return slideshow->port();
  });
  tavo::player::LazyThumbnailViewer lazyThumbnails([&]() -> tavo::player::ThumbnailViewerPort& {
    thumbnails = std::make_unique<tavo::player::pictures::TFmThumbViewer>(platform, pictureHost, viewerSound);
    return thumbnails->port();
  });
  // The video window is made on the first Play, and its media engine when it
  // first opens a file; the runner drives it and the slideshow and thumbnail
  // windows.
  std::unique_ptr<tavo::player::TFmVideoPlayerSmall> videoWindow;
  tavo::player::PlaylistRunner* runner = nullptr;
  tavo::player::LazyVideoWindow video(
      [&](bool ahead) -> tavo::player::VideoWindowPort* {
        tavo::media::MediaFactory* media = mediaPlugin.factory(ahead ? tavo::media::MediaPluginLoader::Use::Quiet
                                                                     : tavo::media::MediaPluginLoader::Use::Video);
        if (!media) return nullptr;
        videoWindow = std::make_unique<tavo::player::TFmVideoPlayerSmall>(*media);
        videoWindow->setMainWindow([&bar](tavo::player::BarMessage m) { return bar.BarMessageReceived(m); });
        QObject::connect(videoWindow.get(), &tavo::player::TFmVideoPlayerSmall::closed, runner,
                         &tavo::player::PlaylistRunner::videoClosed);
        return videoWindow.get();
      },
      [&] { runner->videoClosed(); });
  tavo::player::PlaylistRunner playlist(bar, &video);
  runner = &playlist;
  tavo::player::BarPeers peers = bar.peers();
  peers.slideshow = &lazySlideshow;
  peers.thumbnails = &lazyThumbnails;
  // The setup wizard copies this very program beside the presentation it installs;
  // its window is made only when the link asks for it.
  tavo::player::SetupWizard setup(platform, tavo::platform::toPath(QCoreApplication::applicationFilePath()), &bar);
  peers.setup = &setup;
  peers.playlist = &playlist;
  peers.video = &video;
  peers.preferences = &preferences;
  // Without the built-in browser (the author may publish without it) pages open in the desktop's browser.
  if (QFileInfo::exists(tavo::player::LazyBrowserWindow::pluginBeside(platform.programFolder))) peers.browser = &browser;
  bar.setPeers(peers);
  if (!bar.FormCreate()) return 0;
  tavo::trace::mark("bar dressed");
  bar.show();
  tavo::trace::mark("shown");
  return QApplication::exec();
}
