// SPDX-License-Identifier: Apache-2.0
// The setup wizard's installation on the real file operations (with the test
// platform's progress window, which can cancel) and a settings store in a
// temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/QxMisc.h"
#include "common/Registry.h"
#include "format/PlayerSettings.h"
#include "platform/testing/TestPlatform.h"
#include "player/logic/InstallPlan.h"
#include "player/logic/PresentationDiscovery.h"
#include "player/setup/FileInstallServices.h"
#include "player/setup/ThrottledFileOperationUi.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace tavo::player::setup {
using tavo::player::ThrottledFileOperationUi;
namespace {

// Every entry below a folder, as relative paths ("" when the folder is missing).
std::set<std::string> tree(const std::string& folder) {
  // Runs the setup installation against real files in a temporary folder, with the test platform's
  // progress window and a PlayerSettings store. The Install fixture builds a small presentation
  // and a player program under "cd". Its run() method fills an InstallRequest, with a fixed time,
  // and calls install() with FileInstallServices whose progress is not throttled, so that
  // cancelAtEntry can stop the copy at an exact entry. The tests compare folder trees before and
  // after, and check the settings store's values, their order and whether it was left untouched.
  // Separate tests cover the throttled progress window, the checks on a typed path, the proposed
  // folders and the launcher list.
  std::set<std::string> out;
  std::error_code ec;
  // The error_code form makes a missing folder give an empty set instead of throwing; the walk
  // stops at the first error.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    out.insert(it->path().lexically_relative(folder).string());
  return out;
}

class Install : public ::testing::Test {
 protected:
  // settings is built from the platform's registry, so platform must be declared before settings,
  // as it is.
  Install() : settings(platform.platform().registry) {
    // The returned folder ends in a separator, since run() appends "Project.ini" to it directly.
    presentation = t.mkdir("cd/Harbour Town");
    t.write("cd/Harbour Town/Project.ini", "[Project Info]\r\nPresentation Name=Harbour Town\r\n");
    t.write("cd/Harbour Town/Town News/!Tavo.ini", "[Sponsor Options]\r\n");
    t.write("cd/Harbour Town/Town News/Ticker.txt", "Ferry times|Ferry.txt\r\n");
    t.write("cd/Harbour Town/Town News/Pictures/Logo.png", std::string(5000, 'p'));
    t.write("cd/Harbour Town/Sports Club/!Tavo.ini", "");
    program = t.write("cd/TavoPlayer", "the player program");
    // The execute permission is set so that a test can check the installed copy keeps it.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  }

  InstallResult run(const std::string& installFolder) {
    InstallRequest r;
    r.installFolder = installFolder;
    r.projectFile = presentation + "Project.ini";
    r.programFile = program;
    r.home = t / "home";
    // A fixed time makes the stored FirstInstall value predictable.
    r.installedAt = "12/11/26 3:15 PM";
    // Every entry reaches the test's progress window, so that it can cancel at a given one.
    FileInstallServices services(platform.fileOperationUi, std::chrono::milliseconds(0));
    return install(r, services, settings);
  }

  std::string machineValues(const std::string& key) {
    // The test platform keeps each machine key as a ".values" file, with one "sz:Name=value" line
    // per value in the order written.
    return test::readFile(platform.settingsFolder().toStdString() + "/machine/" + key + "/.values");
  }
  bool storeUntouched() {
    // Untouched means none of the install path, version, first install or project records was
    // written.
    return settings.installPath().empty() && settings.version().empty() && settings.firstInstall().empty() &&
           settings.projects().empty();
  }

  test::TempFolder t;
  platform::testing::TestPlatform platform;
  PlayerSettings settings;
  std::string presentation;
  std::string program;
};

TEST_F(Install, CopiesPresentationAndProgramThenRecordsThemInOrder) {
  const std::string folder = t / "Tavo Player/";
  const InstallResult r = run(folder);
  ASSERT_EQ(r.outcome, InstallResult::Outcome::Installed) << r.message;

  // The whole presentation tree is copied under the install folder, with the presentation's own
  // folder name.
  EXPECT_EQ(tree(folder + "Harbour Town"), tree(presentation));
  EXPECT_EQ(test::readFile(folder + "Harbour Town/Town News/Ticker.txt"), "Ferry times|Ferry.txt\r\n");
  EXPECT_EQ(test::readFile(folder + "TavoPlayer"), "the player program");
  EXPECT_NE(fs::status(folder + "TavoPlayer").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(r.program, folder + "TavoPlayer");
  // The progress window receives exactly one title, which names the install folder.
  EXPECT_EQ(platform.fileOperationUi.titles, QStringList{QString::fromStdString("Installing presentation to " + folder)});

  // The license values in the order they were written, then the presentation's record.
  EXPECT_EQ(machineValues("Software/Corvenna/TavoPlayer/License"),
            "sz:InstallPath=" + folder + "\nsz:Version=Tavo Player 2002\nsz:FirstInstall=12/11/26 3:15 PM\n");
  // The first record of a presentation is named "Presentation1".
  EXPECT_EQ(r.projectsValue, "Presentation1");
  EXPECT_EQ(settings.projects(),
            (std::vector<std::pair<std::string, std::string>>{{"Presentation1", folder + "Harbour Town"}}));
}

// The launchers' picture is the icon beside the program: it is installed with it.
TEST_F(Install, TheProgramsIconGoesWithIt) {
  const InstallResult bare = run(t / "Bare/");
  ASSERT_EQ(bare.outcome, InstallResult::Outcome::Installed) << bare.message;
  // With no icon beside the program, none is created.
  EXPECT_FALSE(fs::exists(t / "Bare/TavoPlayer.png"));

  t.write("cd/TavoPlayer.png", "the icon");
  const InstallResult r = run(t / "Tavo/");
  ASSERT_EQ(r.outcome, InstallResult::Outcome::Installed) << r.message;
  EXPECT_EQ(test::readFile(t / "Tavo/TavoPlayer.png"), "the icon");
}

TEST_F(Install, PathWithoutTrailingSeparatorGetsOne) {
  const InstallResult r = run(t / "Apps/Tavo");
  ASSERT_EQ(r.outcome, InstallResult::Outcome::Installed) << r.message;
  // "Apps/Tavo" is stored and used as "Apps/Tavo/", so the record joins to ".../Tavo/Harbour
  // Town".
  EXPECT_EQ(settings.installPath(), t / "Apps/Tavo/");
  EXPECT_EQ(settings.projects().at(0).second, t / "Apps/Tavo/Harbour Town");
  EXPECT_TRUE(fs::exists(t / "Apps/Tavo/Harbour Town/Project.ini"));
}

TEST_F(Install, SecondInstallUpdatesTheCopyKeepsTheProgramAndStartUpListsItOnce) {
  const std::string folder = t / "Tavo Player/";
  ASSERT_EQ(run(folder).outcome, InstallResult::Outcome::Installed);
  // The installed program is overwritten so the test can show that a second install keeps it.
  t.write("Tavo Player/TavoPlayer", "installed earlier");
  t.write("cd/Harbour Town/Town News/Ticker.txt", "New line|\r\n");

  const InstallResult again = run(folder);
  ASSERT_EQ(again.outcome, InstallResult::Outcome::Installed) << again.message;
  EXPECT_EQ(test::readFile(folder + "Harbour Town/Town News/Ticker.txt"), "New line|\r\n");
  // The second copy must merge into the existing folder, not land inside it.
  EXPECT_FALSE(fs::exists(folder + "Harbour Town/Harbour Town")) << "the second copy was nested in the first";
  EXPECT_EQ(test::readFile(folder + "TavoPlayer"), "installed earlier");
  // The existing files led to at least one replace question in the progress window.
  EXPECT_FALSE(platform.fileOperationUi.replaceQuestions.isEmpty());

  EXPECT_EQ(settings.projects(), (std::vector<std::pair<std::string, std::string>>{
                                     {"Presentation1", folder + "Harbour Town"},
                                     {"Presentation2", folder + "Harbour Town"}}));
  // The two records point to the same folder, yet the search lists it once, with a trailing
  // separator.
  const FoundPresentations found = findPresentations({}, t.mkdir("elsewhere"), t / "elsewhere/", settings);
  EXPECT_EQ(found.folders, std::vector<std::string>{folder + "Harbour Town/"});
}

// The installed copy can play, browse and show its help: the files beside the
// running player come along, those of an earlier installation are kept.
TEST_F(Install, PlayerTravelsWithItsPluginsLibrariesConfigurationAndHelp) {
  t.write("cd/TavoMedia.so", "media plug-in");
  t.write("cd/TavoBrowser.so", "browser plug-in");
  t.write("cd/TavoPlayer.ini", "[Links]\r\n");
  t.write("cd/qt.conf", "[Paths]\n");
  t.write("cd/help/index.html", "<p>help</p>");
  t.write("cd/lib/libQt6Core.so.6", "qt core");
  t.write("cd/plugins/platforms/libqxcb.so", "xcb");
  t.write("cd/browser/QtWebEngineProcess", "helper");
  t.write("cd/Readme.txt", "not the player's");
  const std::string folder = t / "Tavo Player/";
  // An existing configuration file in the install folder must survive the install.
  t.write("Tavo Player/TavoPlayer.ini", "mine");

  ASSERT_EQ(run(folder).outcome, InstallResult::Outcome::Installed);
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"TavoPlayer", "the player program"}, {"TavoMedia.so", "media plug-in"},
           {"TavoBrowser.so", "browser plug-in"}, {"TavoPlayer.ini", "mine"}, {"qt.conf", "[Paths]\n"},
           {"help/index.html", "<p>help</p>"}, {"lib/libQt6Core.so.6", "qt core"},
           {"plugins/platforms/libqxcb.so", "xcb"}, {"browser/QtWebEngineProcess", "helper"}})
    EXPECT_EQ(test::readFile(folder + name), bytes) << name;
  // Files beside the player that are not its own, such as Readme.txt, are not copied.
  EXPECT_FALSE(fs::exists(folder + "Readme.txt"));
}

// A player file that cannot be copied (a file where its folder must go) undoes
// the whole installation, the player files copied before it included.
TEST_F(Install, PlayerFileNotCopiedUndoesTheInstallation) {
  t.write("cd/TavoMedia.so", "media plug-in");
  t.write("cd/plugins/platforms/libqxcb.so", "xcb");
  const std::string folder = t / "Tavo Player/";
  // A file named "plugins" blocks the plugins folder, so copying libqxcb.so fails.
  t.write("Tavo Player/plugins", "a file in the place of the folder");
  const std::set<std::string> before = tree(folder);

  EXPECT_EQ(run(folder).outcome, InstallResult::Outcome::NotInstalled);
  // The tree is exactly as before, so TavoMedia.so, copied earlier, was removed again.
  EXPECT_EQ(tree(folder), before);
  EXPECT_TRUE(storeUntouched());
}

TEST_F(Install, CancelledCopyRemovesWhatItCreatedAndRecordsNothing) {
  const std::string folder = t / "new/Tavo Player/";
  const std::set<std::string> source = tree(presentation);
  // The progress window cancels when it receives its fourth entry.
  platform.fileOperationUi.cancelAtEntry = 4;
  const InstallResult r = run(folder);
  EXPECT_EQ(r.outcome, InstallResult::Outcome::NotInstalled);
  EXPECT_EQ(r.message, "Presentation was not installed.");
  // Even the parent folder "new", created only for this install, is removed.
  EXPECT_FALSE(fs::exists(t / "new")) << "the folders made for the installation stay behind";
  EXPECT_TRUE(storeUntouched());
  // Cancelling never touches the source presentation.
  EXPECT_EQ(tree(presentation), source);
}

TEST_F(Install, CancelOverAnEarlierInstallationKeepsWhatWasThere) {
  const std::string folder = t / "Tavo Player/";
  t.write("Tavo Player/Harbour Town/Project.ini", "older");
  t.write("Tavo Player/Harbour Town/My Notes.txt", "mine");
  t.write("Tavo Player/Harbour Town/Town News/Old.txt", "old");
  const std::set<std::string> before = tree(folder);
  // The cancel falls midway through the copy over an existing installation, so old and new entries
  // are mixed at that point.
  platform.fileOperationUi.cancelAtEntry = 6;

  ASSERT_EQ(run(folder).outcome, InstallResult::Outcome::NotInstalled);
  const std::set<std::string> after = tree(folder);
  // Files that existed are restored or kept, such as My Notes.txt and Old.txt, and files the copy
  // added are removed.
  EXPECT_EQ(after, before) << "entries the copy added are left, or entries that were there are gone";
  EXPECT_EQ(test::readFile(folder + "Harbour Town/My Notes.txt"), "mine");
  EXPECT_TRUE(storeUntouched());
}

TEST_F(Install, FailedCopyMidwayRemovesOnlyItsOwnEntries) {
  // A folder where the presentation has a file: the copy fails when it gets there.
  const std::string folder = t / "Tavo Player/";
  // A folder with the name of the presentation's Ticker.txt makes that one file fail to copy.
  t.mkdir("Tavo Player/Harbour Town/Town News/Ticker.txt");
  t.write("Tavo Player/Harbour Town/Town News/Ticker.txt/keep", "k");
  const std::set<std::string> before = tree(folder);

  const InstallResult r = run(folder);
  EXPECT_EQ(r.outcome, InstallResult::Outcome::NotInstalled);
  EXPECT_EQ(r.message, "Presentation was not installed.");
  EXPECT_EQ(tree(folder), before);
  // The program is not installed once the presentation copy has failed.
  EXPECT_FALSE(fs::exists(folder + "TavoPlayer"));
  EXPECT_TRUE(storeUntouched());
}

TEST_F(Install, FileInThePlaceOfTheCopyIsLeftAlone) {
  const std::string folder = t / "Tavo Player/";
  // A file where the presentation's folder must go makes the install fail without replacing that
  // file.
  t.write("Tavo Player/Harbour Town", "a file, not a folder");
  EXPECT_EQ(run(folder).outcome, InstallResult::Outcome::NotInstalled);
  EXPECT_EQ(test::readFile(folder + "Harbour Town"), "a file, not a folder");
  EXPECT_TRUE(storeUntouched());
}

TEST_F(Install, FolderThatCannotBeCreated) {
  t.write("blocker", "a file");
  // "blocker" is a file, so the folder below it cannot be created.
  const InstallResult r = run(t / "blocker/Tavo/");
  EXPECT_EQ(r.outcome, InstallResult::Outcome::FolderNotCreated);
  EXPECT_EQ(r.message, "The folder " + (t / "blocker/Tavo/") + " could not be created");
  EXPECT_TRUE(storeUntouched());
  // The failure comes before any copy, so no progress window was opened.
  EXPECT_TRUE(platform.fileOperationUi.titles.isEmpty());
}

TEST_F(Install, RefusesToCopyThePresentationOntoOrIntoItself) {
  const std::set<std::string> before = tree(t.path());
  // The candidates are the presentation's parent with and without a separator, the presentation
  // itself and one of its subfolders.
  for (const std::string& folder : {t / "cd/", t / "cd/Harbour Town/", t / "cd/Harbour Town/Town News/", t / "cd"}) {
    const InstallResult r = run(folder);
    EXPECT_EQ(r.outcome, InstallResult::Outcome::Refused) << folder;
    EXPECT_NE(r.message.find("Please choose another installation path."), std::string::npos) << r.message;
  }
  // A refusal happens before anything is written anywhere under the temporary folder.
  EXPECT_EQ(tree(t.path()), before);
  EXPECT_TRUE(storeUntouched());
}

TEST_F(Install, RefusesRelativePaths) {
  // The list mixes a bare name, dot-relative forms and another user's "~other"; all of them are
  // refused.
  for (const char* folder : {"Tavo", "./x", "../Tavo Player/", "~other/x"}) {
    const InstallResult r = run(folder);
    EXPECT_EQ(r.outcome, InstallResult::Outcome::Refused) << folder;
    EXPECT_NE(r.message.find("is not a full path"), std::string::npos) << r.message;
  }
  EXPECT_TRUE(storeUntouched());
}

// The progress window sees an entry only when the interval has passed since the
// last one it saw; Cancel answered there still stops the copy.
TEST(ThrottledProgress, PassesEntriesOnOncePerInterval) {
  using namespace std::chrono_literals;
  platform::testing::TestFileOperationUi real;
  ThrottledFileOperationUi::Clock::time_point now{};
  // The clock is a lambda that reads "now" by reference, so the test moves time by hand.
  ThrottledFileOperationUi ui(real, 40ms, [&] { return now; });
  ui.begin("Installing");
  struct Step {
    std::chrono::milliseconds advance;
    const char* entry;
  };
  // Trace with 40ms: "a" at 0 passes first. "b" at 10 and "c" at 39 are dropped. "d" at 40 passes,
  // since 40ms have gone by. "e" at 79 is only 39ms after "d" and is dropped. "f" at 179 passes.
  for (const Step& s : {Step{0ms, "a"}, Step{10ms, "b"}, Step{29ms, "c"}, Step{1ms, "d"}, Step{39ms, "e"},
                        Step{100ms, "f"}})
  {
    now += s.advance;
    // Dropped entries still report true, so the copy goes on.
    EXPECT_TRUE(ui.progress(s.entry));
  }
  EXPECT_EQ(real.entries, (QStringList{"a", "d", "f"}));

  // The window has received three entries, so the next one it receives is its fourth.
  real.cancelAtEntry = 4;  // the user cancels at the next update the window sees
  now += 5ms;
  // "g" comes 5ms after "f", so it is dropped and cannot cancel.
  EXPECT_TRUE(ui.progress("g"));
  now += 40ms;
  // "h" comes 45ms after "f", reaches the window as its fourth entry and returns its Cancel.
  EXPECT_FALSE(ui.progress("h"));
  EXPECT_EQ(real.replaceQuestions.size(), 0);
  // Replace questions are not throttled; they go straight to the window.
  EXPECT_EQ(ui.confirmReplace("x"), platform::FileOperationUi::Answer::Yes);
  EXPECT_EQ(real.replaceQuestions, QStringList{"x"});
}

TEST(InstallPath, Check) {
  test::TempFolder t;
  const std::string home = t.mkdir("home");
  // The presentation's folder is kept without a trailing separator, as presentationOf returns it.
  PresentationPlace p{withoutTrailingSeparator(t.mkdir("cd/Harbour Town")), "Harbour Town"};
  // A link to "cd" checks that paths are judged after links are resolved.
  fs::create_directory_symlink(t / "cd", t / "link-to-cd");
  using V = PathCheck::Verdict;
  struct Row {
    std::string typed;
    V verdict;
    std::string folder;
  };
  const Row rows[] = {
      {"", V::Empty, ""},
      {"  \t ", V::Empty, ""},
      {"Tavo", V::NotAbsolute, ""},
      {"./Tavo", V::NotAbsolute, ""},
      {"~other/Tavo", V::NotAbsolute, ""},
      {"~/Tavo Player", V::Accepted, home + "Tavo Player/"},
      {"~", V::Accepted, home},
      {"  /opt/Tavo Player  ", V::Accepted, "/opt/Tavo Player/"},
      {"/opt/Tavo Player/", V::Accepted, "/opt/Tavo Player/"},
      {t / "cd", V::InsidePresentation, t / "cd/"},
      {t / "cd/Harbour Town", V::InsidePresentation, t / "cd/Harbour Town/"},
      {t / "cd/Harbour Town/deeper/still", V::InsidePresentation, t / "cd/Harbour Town/deeper/still/"},
      {t / "cd/Harbour Town/../", V::InsidePresentation, t / "cd/Harbour Town/../"},
      {t / "link-to-cd", V::InsidePresentation, t / "link-to-cd/"},
      {t / "cd/Harbour Town 2", V::Accepted, t / "cd/Harbour Town 2/"},  // a longer name is another folder
      {t / "cd2", V::Accepted, t / "cd2/"},
  };
  for (const Row& r : rows) {
    const PathCheck c = checkInstallPath(r.typed, home, p);
    EXPECT_EQ(c.verdict, r.verdict) << "'" << r.typed << "': " << c.message;
    EXPECT_EQ(c.folder, r.folder) << r.typed;
    // A message is given exactly when the path is not accepted.
    EXPECT_EQ(c.message.empty(), r.verdict == V::Accepted) << r.typed;
  }
  EXPECT_EQ(checkInstallPath("", home, p).message, "Please enter an installation path");
}

TEST(InstallPath, ProposedFolder) {
  // An absolute data folder gets "Tavo Player/" appended. An empty or relative one falls back to
  // the home folder's .local/share, and a home that ends in a separator gets no second one.
  EXPECT_EQ(defaultInstallFolder("/data", "/home/ann"), "/data/Tavo Player/");
  EXPECT_EQ(defaultInstallFolder("", "/home/ann"), "/home/ann/.local/share/Tavo Player/");
  EXPECT_EQ(defaultInstallFolder("relative/data", "/home/ann/"), "/home/ann/.local/share/Tavo Player/");
  // An earlier install path wins over the default and gets a trailing separator if it lacks one.
  EXPECT_EQ(proposedInstallFolder("", "/d/Tavo Player/"), "/d/Tavo Player/");
  EXPECT_EQ(proposedInstallFolder("/opt/Tavo", "/d/Tavo Player/"), "/opt/Tavo/");
}

TEST(InstallPath, PresentationOfItsProjectFile) {
  // The folder is the project file's parent without a separator, and the name is that folder's
  // last component.
  const PresentationPlace p = presentationOf("/media/cd/Harbour Town/Project.ini");
  EXPECT_EQ(p.folder, "/media/cd/Harbour Town");
  EXPECT_EQ(p.name, "Harbour Town");
  // "." and doubled separators are normalized away before the name is taken.
  EXPECT_EQ(presentationOf("/media/cd/./Harbour Town//Project.ini").name, "Harbour Town");
}

TEST(Launchers, FourTickCombinations) {
  const std::string link = "Tavo Player - Harbour Town.lnk", target = "/opt/Tavo Player/TavoPlayer";
  const Launcher desktop{link, "Desktop", target, ""}, menu{link, "Programs\\Tavo Player", target, ""},
      start{link, "", target, ""};
  struct Row {
    bool desktop, startMenu;
    std::vector<Launcher> expected;
  };
  const Row rows[] = {
      {false, false, {menu}},
      {true, false, {desktop, menu}},
      {false, true, {menu, start}},
      {true, true, {desktop, menu, start}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(launchersFor("Harbour Town", target, r.desktop, r.startMenu), r.expected)
        << "desktop " << r.desktop << ", start menu " << r.startMenu;
}

}  // namespace
}  // namespace tavo::player::setup
