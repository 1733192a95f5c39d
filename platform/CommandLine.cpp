// SPDX-License-Identifier: Apache-2.0
#include "platform/CommandLine.h"

#include <QCommandLineParser>
#include <cstdio>

namespace tavo::platform {

// Each argument is decoded with the local 8-bit encoding, the program name at index 0 included.
QStringList argumentsOf(int argc, char* argv[]) {
  QStringList out;
  for (int i = 0; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
  return out;
}

namespace {

// Qt's own options, which the application object takes out of the arguments
// after this parse: they are left for it.
bool isQtOption(const QString& argument, bool& takesValue) {
  // Accepts one or two dashes. "-platform offscreen" takes the next argument as its value,
  // "--platform=offscreen" holds it in one argument, and a flag written with "=" ("--reverse=1")
  // is not taken as a Qt option, so the parser sees it.
  static const QStringList withValue{"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                     "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "display", "name",
                                     "session", "style", "stylesheet", "dialogs"};
  static const QStringList flags{"reverse", "nograb", "dograb", "sync", "widgetcount"};
  if (!argument.startsWith('-')) return false;
  QString name = argument.mid(argument.startsWith("--") ? 2 : 1);
  const bool joined = name.contains('=');
  if (joined) name.truncate(name.indexOf('='));
  if (withValue.contains(name)) {
    takesValue = !joined;
    return true;
  }
  takesValue = false;
  return !joined && flags.contains(name);
}

QStringList withoutQtOptions(const QStringList& arguments) {
  QStringList out;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (i == 0) {
      out << arguments[i];
      continue;
    }
    // Everything from "--" on is copied unchanged, so a folder that begins with a dash can still
    // be named.
    if (arguments[i] == "--") {
      out << arguments.mid(i);
      break;
    }
    bool takesValue = false;
    if (isQtOption(arguments[i], takesValue)) {
      // Skips the option's value too; a value option at the very end simply ends the loop.
      if (takesValue) ++i;
      continue;
    }
    out << arguments[i];
  }
  return out;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const CommandLineSyntax& syntax) {
  QCommandLineParser parser;
  parser.setApplicationDescription(syntax.description);
  // "-abc" is one unknown option, not three.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption verbose("verbose", "Writes every subsystem's debug lines to the log as well, in\n" +
                                                  QString("$XDG_STATE_HOME/tavo/%1.log.").arg(syntax.program));
  parser.addOption(verbose);
  parser.addPositionalArgument(syntax.positionalName, syntax.positionalDescription, syntax.positionalSyntax);

  CommandLine out;
  QStringList withProgram = withoutQtOptions(arguments);
  // The parser takes the first element as the program name, so an empty list gets one.
  if (withProgram.isEmpty()) withProgram << syntax.program;
  // parse() rather than process(), so that help, version and errors are answered by this code
  // instead of ending the process. An unknown option fails here.
  if (!parser.parse(withProgram)) {
    out.action = CommandLine::Action::Error;
    out.text = syntax.program + ": " + parser.errorText() + "\nTry '" + syntax.program + " --help' for more information.\n";
    return out;
  }
  // "help-all" is checked by name, since it is not the option object that addHelpOption returns.
  if (parser.isSet(help) || parser.isSet("help-all")) {
    out.action = CommandLine::Action::Help;
    // The usage line names the program as its users call it (without an
    // application object the parser has no name for it; with one, the path
    // it was started by).
    out.text = parser.helpText();
    const QString usage = "Usage: ";
    if (out.text.startsWith(usage)) {
      // Replaces the first word after "Usage: ". For example, "Usage: /usr/bin/TavoPlayer
      // [options]" becomes "Usage: TavoPlayer [options]"; with no space after it, the text is left
      // alone.
      const qsizetype end = out.text.indexOf(' ', usage.size());
      if (end > 0) out.text.replace(usage.size(), end - usage.size(), syntax.program);
    }
    // Qt's own options (-platform, -display, ...) are understood too.
    out.text += "\nQt's own options, such as -platform and -display, are accepted as well.\n";
    return out;
  }
  if (parser.isSet(version)) {
    out.action = CommandLine::Action::Version;
    // The version line comes from the syntax, not from an application object.
    out.text = syntax.program + " " + syntax.version + "\n";
    return out;
  }
  out.positional = parser.positionalArguments();
  // Positional arguments arrive here with Qt's own options already removed by withoutQtOptions.
  out.verbose = parser.isSet(verbose);
  return out;
}

int answerCommandLine(const CommandLine& commandLine) {
  const QByteArray text = commandLine.text.toLocal8Bit();
  switch (commandLine.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      std::fputs(text.constData(), stdout);
      // Standard output is flushed because the caller returns the code, while standard error is
      // unbuffered by default.
      std::fflush(stdout);
      return 0;
    case CommandLine::Action::Error:
      std::fputs(text.constData(), stderr);
      // Status 2 marks a usage error.
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  // Run, or any value not handled above, gives -1 to mean the program goes on.
  return -1;
}

}  // namespace tavo::platform
