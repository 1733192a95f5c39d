// SPDX-License-Identifier: Apache-2.0
// TavoPlayer: shows a presentation as a bar docked to the screen edge.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <memory>

#include "common/AuthorTest.h"
#include "common/StartupTrace.h"
#include "platform/QtText.h"
#include "platform/CommandLine.h"
#include "platform/Log.h"
#include "player/app/PlayerCommandLine.h"
#include "player/logic/DisplayChoice.h"
#include "player/bar/Glyphs.h"
#include "player/bar/LazyBrowserWindow.h"
#include "player/bar/LazySetWindows.h"
#include "player/bar/LazyVideoWindow.h"
#include "common/media/MediaPluginLoader.h"
#include "player/bar/PlaylistRunner.h"
#include "player/bar/TFmMain.h"
#include "player/setup/SetupWizard.h"
#include "player/preferences/TFmOptions.h"
#include "player/pictures/BarHost.h"
#include "player/slideshow/TFmSlideshow.h"
#include "player/thumbnails/TFmThumbViewer.h"
#include "player/video/TFmVideoPlayerSmall.h"
#include "platform/FontWarmUp.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"

namespace {
// How long the video window shows why a clip cannot be played before the
// playlist goes on.
constexpr int kFailureShownMs = 5000;
}  // namespace

int main(int argc, char* argv[]) {
  tavo::trace::mark("main");
  // Read before the window system is touched: --help and --version work without a display.
  const tavo::platform::CommandLine commandLine =
      tavo::platform::parseCommandLine(tavo::platform::argumentsOf(argc, argv), tavo::player::playerCommandLineSyntax(TAVO_VERSION));
  if (commandLine.action != tavo::platform::CommandLine::Action::Run)
    return tavo::platform::answerCommandLine(commandLine);
  tavo::log::startLog("TavoPlayer", commandLine.verbose);
  // On a Wayland session the bar runs on XWayland, where it can dock and stay
  // above other windows (player/logic/DisplayChoice.h).
  const tavo::player::DisplayChoice display = tavo::player::chooseDisplay(
      {qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(), qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
       qEnvironmentVariable("DISPLAY").toStdString(), qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
       [&] {
         std::vector<std::string> out;
         for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
         return out;
       }()});
  if (!display.platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(display.platform));
  const auto fonts = tavo::platform::warmUpFontConfiguration();
  QApplication app(argc, argv);
  // Programs the player starts choose their own platform.
  if (!display.platform.empty()) qunsetenv("QT_QPA_PLATFORM");
  qCInfo(tavo::log::screen) << "window system:" << QGuiApplication::platformName();
  tavo::trace::setQuitHook([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
  tavo::trace::mark("qt ready");
  const QString title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  QApplication::setApplicationName(title);
  QApplication::setApplicationVersion(TAVO_VERSION);
  QGuiApplication::setDesktopFileName("org.tavo.TavoPlayer");
  QApplication::setWindowIcon(tavo::player::glyphs::applicationIcon());

  tavo::platform::QtPlatform qt(title, "TavoPlayer");
  tavo::platform::Platform& platform = qt.platform();

  const QStringList arguments = tavo::player::presentationArgumentsOf(commandLine);
  if (!platform.instance.acquire()) {
    // A second start with presentations hands them to the running player.
    if (!arguments.isEmpty() &&
        platform.instance.handOver(tavo::player::withAbsoluteFolders(arguments, QDir::currentPath())))
      return 0;
    platform.messages.showInfo("TavoPlayer is already open.");
    return 0;
  }
  if (display.waylandOnly && QGuiApplication::platformName().startsWith("wayland")) {
    const tavo::PlayerSettings settings(platform.registry);
    if (!settings.waylandNoticeShown()) {
      settings.setWaylandNoticeShown();  // once, also when the box is left open
      platform.messages.showInfo(
          "This desktop runs Wayland without XWayland, where a program may not place its own windows.\n"
          "TavoPlayer opens as a normal window: it cannot dock at the edge of the screen or stay above "
          "other windows.\nInstalling XWayland (the xwayland package) lets the bar dock.");
    }
  }
  tavo::player::TFmMain bar(platform, arguments);
  // A test run of the author's own presentation, started by the creator.
  if (qEnvironmentVariableIsSet(tavo::kAuthorTestVariable)) {
    bar.SetAuthorTest(tavo::platform::toPath(qEnvironmentVariable(tavo::kAuthorTestVariable)));
    qunsetenv(tavo::kAuthorTestVariable);
  }
  tavo::trace::mark("bar constructed");
  tavo::player::PreferencesDialog preferences(tavo::PlayerSettings(platform.registry),
                                              tavo::platform::toPath(platform.programFolder), platform.shell);
  // Preferences' "Start TavoPlayer when I log in" starts this program on what it shows now.
  preferences.setLoginStart({&platform.shortcuts, QCoreApplication::applicationFilePath(),
                             tavo::player::argumentText(tavo::player::withAbsoluteFolders(arguments, QDir::currentPath()))});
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
        // A playlist's clip that ends (or cannot be played) lets the playlist go on.
        QObject::connect(videoWindow.get(), &tavo::player::TFmVideoPlayerSmall::ended, runner,
                         &tavo::player::PlaylistRunner::videoEnded);
        // One that cannot be played says why in the window; the playlist goes
        // on once there was time to read it.
        QObject::connect(videoWindow.get(), &tavo::player::TFmVideoPlayerSmall::failed, runner, [&] {
          QTimer::singleShot(kFailureShownMs, runner, &tavo::player::PlaylistRunner::videoEnded);
        });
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
  // The bar measures its first text while it loads the channel.
  fonts->wait();
  if (!bar.FormCreate()) return 0;
  platform.instance.listen([&bar](const QStringList& handed) { bar.OpenPresentations(handed); });
  tavo::trace::mark("bar dressed");
  bar.show();
  tavo::trace::mark("shown");
  return QApplication::exec();
}
