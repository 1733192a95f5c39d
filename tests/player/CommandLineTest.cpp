// SPDX-License-Identifier: Apache-2.0
// TavoPlayer's command line: options read by QCommandLineParser before the
// window system is touched, presentations given as "Path=FOLDER" or as plain
// folders, and the folders they lead to.
#include <gtest/gtest.h>

#include "common/Registry.h"
#include "format/PlayerSettings.h"
#include "platform/CommandLine.h"
#include "player/app/PlayerCommandLine.h"
#include "player/logic/PresentationDiscovery.h"
#include "tests/support/TempFolder.h"

namespace tavo::player {
namespace {

using Action = platform::CommandLine::Action;

// Puts a program path in front as the first argument, as a real start would. It passes version
// "7.8.9" to the syntax so the version text can be checked.
platform::CommandLine parse(const QStringList& arguments) {
  return platform::parseCommandLine(QStringList{"/usr/bin/TavoPlayer"} + arguments, playerCommandLineSyntax("7.8.9"));
}

// presentations and verbose are compared only for Run. textHolds is a piece of text that Help,
// Version and Error output must contain.
struct Case {
  const char* what;
  QStringList arguments;
  Action action;
  QStringList presentations;  // for Run
  const char* textHolds;      // for Help, Version, Error
  bool verbose = false;       // for Run
};

// Covered here: "Path=" arguments are kept exactly as given, in any case, even when empty. Plain
// folders gain a "Path=" prefix in order. "--" ends the options. Qt's own options are passed over,
// and anything unknown is an Error.
TEST(PlayerCommandLine, ReadsOptionsAndPresentations) {
  const std::vector<Case> cases = {
      {"nothing", {}, Action::Run, {}, ""},
      {"a Path argument stays as it is", {"Path=/media/cd/Harbour Town/"}, Action::Run,
       {"Path=/media/cd/Harbour Town/"}, ""},
      {"Path in any case, a folder holding '='", {"PATH=/srv/a=b/"}, Action::Run, {"PATH=/srv/a=b/"}, ""},
      {"a relative Path", {"path=Shows/Town"}, Action::Run, {"path=Shows/Town"}, ""},
      {"an empty Path stays a Path argument, not a folder named 'Path='", {"Path="}, Action::Run, {"Path="}, ""},
      {"a plain folder, as Open With passes it", {"/home/ann/Harbour Town"}, Action::Run,
       {"Path=/home/ann/Harbour Town"}, ""},
      {"a relative plain folder", {"Harbour Town/"}, Action::Run, {"Path=Harbour Town/"}, ""},
      {"a folder named Path without '=' is a folder", {"Path"}, Action::Run, {"Path=Path"}, ""},
      {"several, mixed, in order", {"/a/One", "Path=/b/Two/", "Three"}, Action::Run,
       {"Path=/a/One", "Path=/b/Two/", "Path=Three"}, ""},
      {"after '--' a folder may start with '-'", {"--", "-odd folder"}, Action::Run, {"Path=-odd folder"}, ""},
      {"Qt's own options are left to Qt", {"-platform", "offscreen", "--display=:3", "-reverse", "Path=/x/"},
       Action::Run, {"Path=/x/"}, ""},
      {"--verbose with a folder", {"Path=/x/", "--verbose"}, Action::Run, {"Path=/x/"}, "", true},
      {"--help", {"--help"}, Action::Help, {}, "Usage: TavoPlayer [options] [presentation...]"},
      {"--help names the log", {"--help"}, Action::Help, {}, "--verbose"},
      {"-h with a folder", {"/a/One", "-h"}, Action::Help, {}, "Path=FOLDER"},
      {"--help-all", {"--help-all"}, Action::Help, {}, "Usage: TavoPlayer"},
      {"--version", {"--version"}, Action::Version, {}, "TavoPlayer 7.8.9\n"},
      {"-v", {"-v"}, Action::Version, {}, "TavoPlayer 7.8.9\n"},
      {"an unknown long option", {"--fullscreen", "Path=/x/"}, Action::Error, {}, "Unknown option 'fullscreen'"},
      {"an unknown short option is one option", {"-xyz"}, Action::Error, {}, "Unknown option 'xyz'"},
      {"a value given to --version", {"--version=2"}, Action::Error, {}, "version"},
  };
  for (const Case& c : cases) {
    // Labels each failure with its case's name.
    SCOPED_TRACE(c.what);
    const platform::CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Run) {
      EXPECT_EQ(presentationArgumentsOf(line), c.presentations);
      EXPECT_EQ(line.verbose, c.verbose);
    } else {
      EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHolds))) << line.text.toStdString();
    }
    // Every error message points the user to "TavoPlayer --help".
    if (c.action == Action::Error) {
      EXPECT_TRUE(line.text.contains("TavoPlayer --help"));
    }
  }
}

// answerCommandLine prints version text to stdout and returns 0. It prints errors to stderr only
// and returns 2. It returns -1 when the line asks the player to run.
TEST(PlayerCommandLine, AnswersOnTheRightStreamWithTheRightStatus) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::answerCommandLine(parse({"--version"})), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "TavoPlayer 7.8.9\n");

  // Both streams are captured, which proves the error text goes to stderr and nothing to stdout.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(platform::answerCommandLine(parse({"--bogus"})), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unknown option 'bogus'"), std::string::npos);

  EXPECT_EQ(platform::answerCommandLine(parse({"Path=/x/"})), -1);
}

// A plain folder reaches the same presentation as its "Path=" form, relative
// ones counted from the working folder.
TEST(PlayerCommandLine, APlainFolderFindsThePresentation) {
  test::TempFolder t;
  const std::string show = t.mkdir("work/Harbour Town");
  t.write("work/Harbour Town/Project.ini", "[Project Info]\r\n");
  // Settings come from a registry inside the temporary folder, so the user's real settings cannot
  // change what is found.
  const PlayerSettings settings(RegistryRoots::inFolder(t / "settings"));
  // The three forms tried are an absolute plain folder, a relative plain folder and a relative
  // "Path=". All must lead to the same folder.
  for (const QString& given : {QString::fromStdString(show), QString("Harbour Town"), QString("Path=Harbour Town")}) {
    SCOPED_TRACE(given.toStdString());
    std::vector<std::string> arguments;
    for (const QString& a : presentationArgumentsOf(parse({given}))) arguments.push_back(a.toStdString());
    // Relative names are resolved against the given working folder, work/, not the program folder.
    const FoundPresentations found = findPresentations(arguments, t / "program/", t / "work/", settings);
    ASSERT_EQ(found.folders.size(), 1u);
    EXPECT_EQ(found.folders[0], show);
  }
}

// A second start hands its presentations to the running player, whose
// working folder is another: relative folders go over made absolute, and the
// launcher text quotes what holds a blank.
TEST(PlayerCommandLine, HandedOverFoldersAreAbsolute) {
  // Relative folders are joined to the given working folder, so "../up" becomes /home/ann/up.
  // Absolute folders and an empty "Path=" stay as they are, and every prefix comes out as "Path=".
  EXPECT_EQ(withAbsoluteFolders({"Path=Harbour Town/", "Path=/srv/Show", "path=../up", "Path="}, "/home/ann/shows"),
            (QStringList{"Path=/home/ann/shows/Harbour Town/", "Path=/srv/Show", "Path=/home/ann/up", "Path="}));
  // Arguments are joined with spaces, and only ones holding a blank are quoted. An empty list
  // gives empty text.
  EXPECT_EQ(argumentText({"Path=/srv/My Show/", "Path=/a"}), "\"Path=/srv/My Show/\" Path=/a");
  EXPECT_EQ(argumentText({}), "");
}

}  // namespace
}  // namespace tavo::player
