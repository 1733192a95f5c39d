// SPDX-License-Identifier: Apache-2.0
#include "player/app/PlayerCommandLine.h"

#include <QDir>

#include "platform/QtText.h"
#include "player/logic/PresentationDiscovery.h"

namespace tavo::player {

platform::CommandLineSyntax playerCommandLineSyntax(const QString& version) {
  platform::CommandLineSyntax syntax;
  syntax.program = "TavoPlayer";
  syntax.version = version;
  syntax.description =
      "Shows presentations as a bar docked to the screen edge.\n"
      "Without a presentation it shows those in the sub-folders of its own folder,\n"
      "else the presentations installed by its setup.";
  syntax.positionalName = "presentation";
  syntax.positionalDescription = "A presentation folder, as FOLDER or as Path=FOLDER.";
  syntax.positionalSyntax = "[presentation...]";
  return syntax;
}

QStringList presentationArgumentsOf(const platform::CommandLine& commandLine) {
  std::vector<std::string> arguments;
  // Each positional argument goes through presentationArguments as a path string, and each string
  // it returns comes back as text in the order returned.
  for (const QString& a : commandLine.positional) arguments.push_back(platform::toPath(a));
  QStringList out;
  for (const std::string& a : presentationArguments(arguments)) out << platform::fromPath(a);
  return out;
}

QString argumentText(const QStringList& arguments) {
  QStringList parts;
  // An argument holding a space or a tab, or an empty one, is put in double quotes so it stays one
  // argument: the list Path=C:/My Shows and -x gives "Path=C:/My Shows" -x.
  for (const QString& a : arguments) parts << (a.contains(' ') || a.contains('\t') || a.isEmpty() ? '"' + a + '"' : a);
  return parts.join(' ');
}

QStringList withAbsoluteFolders(const QStringList& presentationArguments, const QString& workingFolder) {
  QStringList out;
  for (const QString& a : presentationArguments) {
    const QString folder = platform::fromPath(pathArgumentFolder(platform::toPath(a)));
    // When no folder is found, or the folder is already absolute, the argument passes unchanged,
    // in whatever form it was given.
    if (folder.isEmpty() || QDir::isAbsolutePath(folder)) {
      out << a;
      continue;
    }
    QString absolute = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(folder));
    // cleanPath drops a trailing slash, so it is put back: folder shows/a/ from working folder
    // /home/u gives Path=/home/u/shows/a/.
    if (folder.endsWith('/') && !absolute.endsWith('/')) absolute += '/';
    out << "Path=" + absolute;
  }
  return out;
}

}  // namespace tavo::player
