// SPDX-License-Identifier: Apache-2.0
#pragma once
// TavoPlayer's command line: "--help", "--version", and the presentations to
// show, each either as "Path=FOLDER" or as a plain folder.

#include <QStringList>

#include "platform/CommandLine.h"

namespace tavo::player {

platform::CommandLineSyntax playerCommandLineSyntax(const QString& version);

// The presentation arguments ("Path=FOLDER" each) of a parsed command line.
QStringList presentationArgumentsOf(const platform::CommandLine& commandLine);

// The same arguments with each relative folder made absolute from
// `workingFolder`: what a second start hands to the running player, whose
// working folder may be another.
// The arguments as one command-line text, as launchers take it: an argument
// with a blank is put in double quotes.
QString argumentText(const QStringList& arguments);

QStringList withAbsoluteFolders(const QStringList& presentationArguments, const QString& workingFolder);

}  // namespace tavo::player
