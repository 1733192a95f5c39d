// SPDX-License-Identifier: Apache-2.0
// TavoPlayer: shows a presentation as a bar docked to the screen edge.

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "common/AuthorTest.h"
#include "common/StartupTrace.h"
#include "platform/QtText.h"
#include "platform/CommandLine.h"
#include "platform/Log.h"
#include "player/app/PlayerApplication.h"
#include "player/app/PlayerCommandLine.h"
#include "player/logic/DisplayChoice.h"
#include "player/bar/Glyphs.h"
#include "player/bar/TFmMain.h"
#include "platform/FontWarmUp.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"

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
  // The bar and the windows it reaches, made on first use.
  tavo::player::PlayerApplication player(platform, arguments, QCoreApplication::applicationFilePath());
  tavo::player::TFmMain& bar = player.bar();
  // A test run of the author's own presentation, started by the creator.
  if (qEnvironmentVariableIsSet(tavo::kAuthorTestVariable)) {
    bar.SetAuthorTest(tavo::platform::toPath(qEnvironmentVariable(tavo::kAuthorTestVariable)));
    qunsetenv(tavo::kAuthorTestVariable);
  }
  tavo::trace::mark("bar constructed");
  // The bar measures its first text while it loads the channel.
  fonts->wait();
  if (!player.start()) return 0;
  platform.instance.listen([&bar](const QStringList& handed) { bar.OpenPresentations(handed); });
  tavo::trace::mark("bar dressed");
  bar.show();
  tavo::trace::mark("shown");
  return QApplication::exec();
}
