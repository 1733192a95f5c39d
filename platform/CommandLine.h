// SPDX-License-Identifier: Apache-2.0
#pragma once
// The programs' command lines, read with QCommandLineParser before any window
// system is touched: "--help" and "--version" answer on a terminal without a
// display, and an unknown option is refused with the usage line.

#include <QString>
#include <QStringList>

namespace tavo::platform {

struct CommandLineSyntax {
  QString program;      // "TavoPlayer"
  QString version;      // the project's version
  QString description;  // one line under the usage line
  QString positionalName;         // "folder"
  QString positionalDescription;  // what a positional argument is
  QString positionalSyntax;       // "[folder...]"
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  QStringList positional;  // the arguments that are not options, in order
  bool verbose = false;    // --verbose: debug lines go to the log too
  QString text;            // the help text, the version line or the error
};

// `arguments` as main() gets them (the program's name first).
CommandLine parseCommandLine(const QStringList& arguments, const CommandLineSyntax& syntax);
QStringList argumentsOf(int argc, char* argv[]);

// For Help and Version: prints the text to the standard output and returns 0;
// for Error: prints it to the error output and returns 2. For Run: -1.
int answerCommandLine(const CommandLine& commandLine);

}  // namespace tavo::platform
