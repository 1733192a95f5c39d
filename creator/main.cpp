// SPDX-License-Identifier: Apache-2.0
// TavoCreator: builds presentations for TavoPlayer in its work area.

#include <QFileInfo>
#include <QIcon>
#include <cstdlib>

#include "common/PresentationPath.h"
#include "common/StartupTrace.h"
#include "common/media/MediaPluginLoader.h"
#include "creator/app/CreatorApplication.h"
#include "creator/app/QtCreatorDialogs.h"
#include "creator/logic/PublisherSettings.h"
#include "creator/logic/WorkArea.h"
#include "creator/main/TFmMain.h"
#include "creator/publish/PublisherWindow.h"
#include "platform/CommandLine.h"
#include "platform/Log.h"
#include "platform/FontWarmUp.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

tavo::platform::CommandLineSyntax creatorCommandLineSyntax() {
  tavo::platform::CommandLineSyntax syntax;
  syntax.program = "TavoCreator";
  syntax.version = TAVO_VERSION;
  syntax.description =
      "Builds presentations for TavoPlayer in its work area: $TAVO_CREATOR_HOME when it is set,\n"
      "else the program's own folder when it holds Projects, else $XDG_DATA_HOME/TavoCreator.";
  syntax.positionalName = "Debug";
  syntax.positionalDescription = "Shows the player's command line before each trial run.";
  syntax.positionalSyntax = "[Debug]";
  return syntax;
}

}  // namespace

int main(int argc, char* argv[]) {
  tavo::trace::mark("main");
  // Read before the window system is touched: --help and --version work without a display.
  const tavo::platform::CommandLine commandLine =
      tavo::platform::parseCommandLine(tavo::platform::argumentsOf(argc, argv), creatorCommandLineSyntax());
  if (commandLine.action != tavo::platform::CommandLine::Action::Run)
    return tavo::platform::answerCommandLine(commandLine);
  tavo::log::startLog("TavoCreator", commandLine.verbose);
  const auto fonts = tavo::platform::warmUpFontConfiguration();
  tavo::creator::CreatorApplication app(argc, argv);
  tavo::trace::setQuitHook([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
  tavo::trace::mark("qt ready");
  const QString title = "TavoCreator";
  QApplication::setApplicationName(title);
  QApplication::setApplicationVersion(TAVO_VERSION);
  QGuiApplication::setDesktopFileName("org.tavo.TavoCreator");
  QIcon icon;
  for (const char* size : {"32", "64", "128"}) icon.addFile(QString(":/icons/TavoCreator-%1.png").arg(size));
  QApplication::setWindowIcon(icon);

  tavo::platform::QtPlatform qt(title, "TavoCreator");
  tavo::platform::Platform& platform = qt.platform();

  const std::string programFolder = tavo::platform::toPath(platform.programFolder);
  const std::string workArea = tavo::creator::resolveWorkArea(
      {env("TAVO_CREATOR_HOME"), programFolder, env("XDG_DATA_HOME"), env("HOME")});

  tavo::creator::QtCreatorDialogs dialogs(platform.messages, title);
  // The settings file may hold the EXE page's password: only its owner reads it.
  if (tavo::isFile(workArea + "TavoCreator.ini")) tavo::creator::keepSettingsFilePrivate(workArea + "TavoCreator.ini");
  tavo::creator::PublisherWindow publisher;
  // The wizard's help sounds play through the player's media plugin, which the
  // program's data carries beside the player; it is loaded at the first sound.
  const tavo::creator::ShippedData shipped =
      tavo::creator::shippedData(programFolder, TAVO_INSTALLED_HELP, TAVO_INSTALLED_FILESET);
  tavo::media::MediaPluginLoader mediaPlugin(
      platform.messages, tavo::media::MediaPluginLoader::pluginBeside(tavo::platform::fromPath(shipped.fileSet)));
  tavo::media::LazySoundPlayer helpSound(mediaPlugin, tavo::media::MediaPluginLoader::Use::Quiet);
  // The window measures its first texts as it is built.
  fonts->wait();
  tavo::creator::TFmMain bar(platform, dialogs, publisher, tavo::platform::fromPath(workArea), commandLine.positional);
  dialogs.setParentWindow(&bar);
  bar.setHelpSound(&helpSound);
  publisher.attach(bar.context());
  tavo::trace::mark("bar built");

  // The shipped help pages and the player come from the program's data the
  // first time (and again when the program brings newer ones).
  tavo::creator::provisionFiles(shipped.help, workArea + "Help");
  tavo::creator::provisionFiles(shipped.fileSet, workArea + "FileSet");

  bar.show();
  tavo::trace::mark("shown");
  return QApplication::exec();
}
