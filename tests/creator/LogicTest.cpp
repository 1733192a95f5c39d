// SPDX-License-Identifier: Apache-2.0
// The creator's plain rules: work area, TavoCreator.ini, bar arithmetic,
// recent entries, names, wizard steps and the page-base file rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "creator/logic/BarGeometry.h"
#include "creator/logic/CreatorSettings.h"
#include "creator/logic/PageRules.h"
#include "creator/logic/Presentations.h"
#include "creator/logic/WizardSteps.h"
#include "creator/logic/WorkArea.h"
#include "format/ProfileFile.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

namespace fs = std::filesystem;
using tavo::test::TempFolder;
using tavo::test::readFile;

// The cases show the order of choice. A given creator home wins even over a portable copy and
// gains a trailing slash. A folder holding Projects counts as a portable copy. Otherwise the data
// folder plus "TavoCreator/" is used. An empty or relative data folder falls back to the home
// folder plus ".local/share/TavoCreator/".
TEST(WorkArea, ChoosesTheCreatorHomeThenAPortableCopyThenTheUsersDataFolder) {
  TempFolder t;
  const std::string portable = t.mkdir("portable");
  t.mkdir("portable/Projects");
  const std::string plain = t.mkdir("plain");
  struct Case {
    WorkAreaInputs in;
    std::string expected;
  } cases[] = {
      {{t / "home-set", portable, "/data", "/home/u"}, t / "home-set/"},
      {{"", portable, "/data", "/home/u"}, portable},
      {{"", plain, "/data", "/home/u"}, "/data/TavoCreator/"},
      {{"", plain, "", "/home/u"}, "/home/u/.local/share/TavoCreator/"},
      {{"", plain, "relative/data", "/home/u"}, "/home/u/.local/share/TavoCreator/"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveWorkArea(c.in), c.expected) << c.in.programFolder;
}

TEST(WorkArea, AReadOnlyPortableCopyIsNotUsed) {
  TempFolder t;
  const std::string portable = t.mkdir("portable");
  t.mkdir("portable/Projects");
  // Removing the owner's write bit leaves Projects in place, so only writability separates this
  // folder from the portable case above.
  fs::permissions(portable, fs::perms::owner_write, fs::perm_options::remove);
  // A process whose rights bypass permission bits still sees the folder as writable, so the check
  // would prove nothing and the test is skipped.
  if (::access(portable.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
  EXPECT_EQ(resolveWorkArea({"", portable, "/data", "/home/u"}), "/data/TavoCreator/");
}

TEST(WorkArea, CreatesTheNineFoldersAndTheAreaItself) {
  TempFolder t;
  // Neither "new" nor "area" exists yet, so the call must create the parents as well as the listed
  // subfolders.
  const std::string area = t / "new/area/";
  createWorkAreaFolders(area);
  for (std::string_view folder : kWorkAreaFolders) EXPECT_TRUE(fs::is_directory(area + std::string(folder))) << folder;
  // Run again on the finished area, the call returns an empty result.
  EXPECT_TRUE(createWorkAreaFolders(area).empty());
}

TEST(WorkArea, ProvisionCopiesMissingAndNewerFilesOnly) {
  TempFolder t;
  t.write("share/Help/Step1.htm", "new page");
  t.write("share/Help/Step2.htm", "shipped");
  t.write("area/Help/Step2.htm", "edited by the user");
  // The user's copy is newer than the shipped one: it stays.
  fs::last_write_time(t / "share/Help/Step2.htm", fs::file_time_type::clock::now() - std::chrono::hours(1));
  // Step1.htm is missing from the area and is copied. Step2.htm in share is older than the user's
  // copy and is left alone, so the count is 1.
  EXPECT_EQ(provisionFiles(t / "share/Help", t / "area/Help"), 1);
  EXPECT_EQ(readFile(t / "area/Help/Step1.htm"), "new page");
  EXPECT_EQ(readFile(t / "area/Help/Step2.htm"), "edited by the user");
  // A source folder that does not exist copies nothing and yields 0.
  EXPECT_EQ(provisionFiles(t / "missing", t / "area/Help"), 0);
}

// The build tree and a portable copy keep the data in "share/" beside the
// program; an installation keeps it where the install rules put it, found
// from the program's own folder whatever the prefix.
TEST(WorkArea, ShippedDataBesideTheProgramElseWhereTheInstallationPutsIt) {
  TempFolder t;
  t.mkdir("build/creator/share/FileSet");
  // Because share/FileSet exists beside the program folder, the two relative install paths are
  // ignored and both folders come from share/.
  const ShippedData built = shippedData(t / "build/creator", "../share/tavo/Help", "../lib/tavo");
  EXPECT_EQ(built.help, t / "build/creator/share/Help/");
  EXPECT_EQ(built.fileSet, t / "build/creator/share/FileSet/");

  t.mkdir("opt/bin");
  // There is no share/ beside opt/bin, so each relative path is resolved against the program
  // folder. opt/bin/ plus ../share/tavo/Help gives opt/share/tavo/Help/, and ../lib/tavo gives
  // opt/lib/tavo/.
  const ShippedData installed = shippedData(t / "opt/bin/", "../share/tavo/Help", "../lib/tavo");
  EXPECT_EQ(installed.help, t / "opt/share/tavo/Help/");
  EXPECT_EQ(installed.fileSet, t / "opt/lib/tavo/");
  // Provisioning from there fills the work area as from the build tree.
  t.write("opt/lib/tavo/TavoPlayer", "player");
  t.write("opt/lib/tavo/help/index.html", "help");
  // The count of 2 includes help/index.html, so provisioning walks into subfolders and recreates
  // them in the area.
  EXPECT_EQ(provisionFiles(installed.fileSet, t / "area/FileSet"), 2);
  EXPECT_EQ(readFile(t / "area/FileSet/help/index.html"), "help");
}

TEST(CreatorSettings, ReadsDefaultsAndWritesTheExitKeys) {
  TempFolder t;
  CreatorSettings settings(t / "TavoCreator.ini");
  // With no ini file yet, reading gives the defaults: no current project, no help sound and the
  // bar at the Bottom.
  const StartSettings fresh = settings.readStart();
  EXPECT_EQ(fresh.curProject, "");
  EXPECT_FALSE(fresh.playHelpWav);
  EXPECT_EQ(fresh.screenPosition, "Bottom");
  // The third argument decides the stored position; true reads back as "Top".
  settings.writeExit("R&D Show", true, true);
  const StartSettings back = settings.readStart();
  EXPECT_EQ(back.curProject, "R&D Show");
  EXPECT_TRUE(back.playHelpWav);
  EXPECT_EQ(back.screenPosition, "Top");
  const std::string bytes = readFile(t / "TavoCreator.ini");
  // A true PlayHelpWav is written as 1 on a CRLF-ended line.
  EXPECT_NE(bytes.find("PlayHelpWav=1\r\n"), std::string::npos);
}

TEST(CreatorSettings, AnyNumberButZeroIsTrue) {
  TempFolder t;
  // "x" is not a number and reads as false, like 0. Every other integer, negative ones included,
  // reads as true.
  for (auto [value, expected] : {std::pair{"0", false}, {"1", true}, {"5", true}, {"-1", true}, {"x", false}}) {
    t.write("TavoCreator.ini", std::string("[General]\r\nPlayHelpWav=") + value + "\r\nOverwritePrompt=" + value + "\r\n");
    CreatorSettings settings(t / "TavoCreator.ini");
    EXPECT_EQ(settings.readStart().playHelpWav, expected) << value;
    // readPage applies the same rule to OverwritePrompt.
    EXPECT_EQ(settings.readPage().overwritePrompt, expected) << value;
  }
}

TEST(CreatorSettings, ScreenPositionTopOnlyWhenExactlyTop) {
  EXPECT_TRUE(isTopPosition("Top"));
  // The comparison is exact, so other letter case, a trailing blank and the empty string are all
  // not Top.
  for (const char* other : {"top", "TOP", "Top ", "Bottom", ""}) EXPECT_FALSE(isTopPosition(other)) << other;
}

TEST(CreatorSettings, ReportDefaultsAreWrittenBackForMissingAndUnusableValues) {
  TempFolder t;
  // The file holds an empty font name, a negative font size and margin, and a valid header size,
  // and it has no TopMargin at all.
  t.write("TavoCreator.ini", "[Reports]\r\nFontName=\r\nFontSize=-1\r\nHeaderFontSize=14\r\nLeftMargin=-1.0\r\n");
  CreatorSettings settings(t / "TavoCreator.ini");
  // readReports replaces each unusable or missing value with its default (Arial, 9, 0.3, 0.5) and
  // keeps the valid 14.
  const ReportSettings r = settings.readReports();
  EXPECT_EQ(r.fontName, "Arial");
  EXPECT_EQ(r.fontSize, 9);
  EXPECT_EQ(r.headerFontSize, 14);
  EXPECT_DOUBLE_EQ(r.leftMargin, 0.3);
  EXPECT_DOUBLE_EQ(r.topMargin, 0.5);
  const ProfileFile file = ProfileFile::load(t / "TavoCreator.ini");
  // The "?" fallback proves each key now exists in the file, so reading also writes the repaired
  // values back.
  EXPECT_EQ(file.readString("Reports", "FontName", "?"), "Arial");
  EXPECT_EQ(file.readString("Reports", "FontSize", "?"), "9");
  EXPECT_EQ(file.readString("Reports", "HeaderFontSize", "?"), "14");
  EXPECT_EQ(file.readString("Reports", "LeftMargin", "?"), "0.3");
  EXPECT_EQ(file.readString("Reports", "TopMargin", "?"), "0.5");
}

TEST(CreatorSettings, ForgettingTheSetsKeepsEverythingElse) {
  TempFolder t;
  t.write("TavoCreator.ini",
          "[General]\r\nCurProject=A\r\n[Step2]\r\nCurSlideShow=Beach\r\n[Step3]\r\nCurThumbnail=Shops\r\n");
  // A temporary settings object is enough, because the change is on disk once the call returns.
  CreatorSettings(t / "TavoCreator.ini").forgetCurrentSets();
  const ProfileFile file = ProfileFile::load(t / "TavoCreator.ini");
  EXPECT_FALSE(file.hasKey("Step2", "CurSlideShow"));
  EXPECT_FALSE(file.hasKey("Step3", "CurThumbnail"));
  EXPECT_EQ(file.readString("General", "CurProject", ""), "A");
}

TEST(CreatorSettings, AnUnwritableFileIsAnError) {
  TempFolder t;
  // A folder at the file's path makes the write fail, and writeExit reports this by throwing
  // SettingsFileError.
  t.mkdir("TavoCreator.ini");  // a folder where the file should be
  EXPECT_THROW(CreatorSettings(t / "TavoCreator.ini").writeExit("A", false, false), SettingsFileError);
}

TEST(BarGeometry, DocksAtTheTopOrAboveTheScreenEdge) {
  EXPECT_EQ(barTop(true, 1080), 0);
  // Docked at the bottom, the bar's top is 1080 - 75 - 27 = 978.
  EXPECT_EQ(barTop(false, 1080), 1080 - 75 - 27);
}

TEST(BarGeometry, TopStripShareAndFixedButtons) {
  // With 1920 pixels, 380 are set aside and the rest is split five ways into shares of 308.
  // Buttons 0-3 are 308 wide at 0, 308, 616 and 924, and buttons 4-6 are 95 wide at 1232, 1327 and
  // 1422. The last starts at 1517 and is 403 wide, one share plus 95.
  const std::vector<StripButton> b = topStripLayout(1920);
  ASSERT_EQ(b.size(), 8u);
  const int w = (1920 - 380) / 5;  // 308
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b[i].left, i * w);
    EXPECT_EQ(b[i].width, w);
  }
  for (int i = 4; i < 7; ++i) {
    EXPECT_EQ(b[i].left, 4 * w + (i - 4) * 95);
    EXPECT_EQ(b[i].width, 95);
  }
  EXPECT_EQ(b[7].left, 4 * w + 3 * 95);
  EXPECT_EQ(b[7].left + b[7].width, 1920);
  // Integer division leaves the remainder to "Network".
  const std::vector<StripButton> odd = topStripLayout(1283);
  // For 1283 the share is 903 / 5 = 180. The last button starts at 1005 and takes 278 pixels: its
  // share, 95 and the 3 left over.
  EXPECT_EQ(odd[0].width, 180);
  EXPECT_EQ(odd[7].left + odd[7].width, 1283);
}

TEST(BarGeometry, MenusOpenTowardsTheScreen) {
  // The control menu: above the bar docked at the bottom (its bottom on the
  // bar's top edge), below the bar docked at the top, at its button's left edge.
  const MenuPoint above = controlMenuPoint(false, 978, 75, 0, 300);
  // With the bar's top at 978 and a 300-pixel menu, the menu's top is 678, so the menu ends on the
  // bar's top edge.
  EXPECT_EQ(above.x, 0);
  EXPECT_EQ(above.y + 300, 978);
  // Docked at the top, the menu starts at y 75 (0 plus 75) and at x 12, its button's left.
  const MenuPoint below = controlMenuPoint(true, 0, 75, 12, 300);
  EXPECT_EQ(below.x, 12);
  EXPECT_EQ(below.y, 75);
  // Docked at the bottom, the provider menu's y is 1080 + 22 - 75 + 4 = 1031. Docked at the top it
  // is 28 + 22 + 23 = 73, and x stays 900.
  const MenuPoint bottom = providerMenuPoint(false, 1080, 900, 28, 22);
  EXPECT_EQ(bottom.x, 900);
  EXPECT_EQ(bottom.y, 1080 + 22 - 75 + 4);
  EXPECT_EQ(providerMenuPoint(true, 1080, 900, 28, 22).y, 28 + 22 + 23);
}

TEST(RecentList, CurrentFirstThenTheShownNamesOnceEach) {
  std::vector<RecentEntry> entries(5);
  // Each caption is the 1-based position plus the name with & doubled, so "R&D" shows as "1 R&&D".
  // Unused entries stay hidden.
  entries = refreshRecentList(entries, "R&D");
  EXPECT_EQ(entries[0].caption, "1 R&&D");
  EXPECT_TRUE(entries[0].visible);
  EXPECT_FALSE(entries[1].visible);
  entries = refreshRecentList(entries, "Beta");
  entries = refreshRecentList(entries, "r&d");  // the same name in other letters moves to the top
  EXPECT_EQ(entries[0].caption, "1 r&&d");
  EXPECT_EQ(entries[1].caption, "2 Beta");
  EXPECT_FALSE(entries[2].visible);
  // recentEntryName strips the number and undoes the doubling.
  EXPECT_EQ(recentEntryName(entries[0].caption), "r&d");
  // After C, D, E and F the list reads F, E, D, C, r&d, and Beta, the oldest, drops out once five
  // names are held.
  for (const char* name : {"C", "D", "E", "F"}) entries = refreshRecentList(entries, name);
  EXPECT_EQ(entries[0].caption, "1 F");
  EXPECT_EQ(entries[3].caption, "4 C");
  EXPECT_EQ(entries[4].caption, "5 r&&d");  // the oldest names fall off
  // No current presentation: the list keeps what it showed.
  entries = refreshRecentList(entries, "");
  EXPECT_EQ(entries[0].caption, "1 F");
}

TEST(Names, PlainFolderNames) {
  for (const char* good : {"News", "Sports Club", "a.b", "..x"}) EXPECT_TRUE(isPlainFolderName(good)) << good;
  // "..x" passes while "." and ".." fail. Either slash, or a control character such as \r, also
  // fails.
  for (const char* bad : {"", ".", "..", "../other", "a/b", "a\\b", "x\ry"}) EXPECT_FALSE(isPlainFolderName(bad)) << bad;
}

TEST(WizardSteps, ButtonsCaptionsAndPrevNext) {
  // Step 0's caption has no number, while step 10's caption starts with its number.
  EXPECT_EQ(stepInfo(0).caption, "What\nYou Need");
  EXPECT_EQ(stepInfo(10).caption, "10\nBroadcast\nOptions");
  EXPECT_EQ(stepInfo(11).printCaption, "Print C.P. Disk Space");
  // Step 0 has no previous step and step 11 has no next one.
  EXPECT_FALSE(prevEnabled(0));
  EXPECT_TRUE(nextEnabled(0));
  EXPECT_TRUE(prevEnabled(11));
  EXPECT_FALSE(nextEnabled(11));
  for (int step : {0, 4, 11}) EXPECT_FALSE(stepInfo(step).itemMoves) << step;
  for (int step : {1, 2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(stepInfo(step).itemMoves) << step;
  // Step 11 prints its content providers' disk space.
  for (int step : {0, 4}) EXPECT_FALSE(stepPrints(step)) << step;
  for (int step : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(stepPrints(step)) << step;
}

TEST(WizardSteps, HelpTopics) {
  // Steps 1 to 10 map to StepN.htm, and 11 and 12 have their own pages. Numbers outside 1 to 12
  // give an empty name.
  EXPECT_EQ(helpPageOf(1), "Step1.htm");
  EXPECT_EQ(helpPageOf(10), "Step10.htm");
  EXPECT_EQ(helpPageOf(11), "TestCost.htm");
  EXPECT_EQ(helpPageOf(12), "Cast.htm");
  EXPECT_EQ(helpPageOf(0), "");
  EXPECT_EQ(helpPageOf(13), "");
  EXPECT_EQ(moreInfoCaption(1), "More Info - Step 1 Content Providers");
  EXPECT_EQ(moreInfoCaption(6), "More Info - Step 6 Assign Playlist Text");
  EXPECT_EQ(moreInfoCaption(11), "More Info - Test Presentation");
  EXPECT_EQ(moreInfoCaption(12), "More Info - Publish Presentation");
  // Only topics 1, 5, 8 and 11 have samples.
  for (int topic = 0; topic <= 12; ++topic) EXPECT_EQ(hasSamples(topic), topic == 1 || topic == 5 || topic == 8 || topic == 11);
}

TEST(PageRules, RowNumbers) {
  // Numbers are padded on the left: one digit gets four blanks, two digits get two and three
  // digits get one.
  EXPECT_EQ(rowNumberText(1), "    1");
  EXPECT_EQ(rowNumberText(9), "    9");
  EXPECT_EQ(rowNumberText(10), "  10");
  EXPECT_EQ(rowNumberText(123), " 123");
}

TEST(PageRules, CompanionFolderOfWebPages) {
  // The companion folder is the page's stem plus "_files" in the same folder, for .htm and .html
  // only.
  EXPECT_EQ(companionFolderOf("/in/a.htm"), "/in/a_files");
  EXPECT_EQ(companionFolderOf("/in/a.html"), "/in/a_files");
  EXPECT_EQ(companionFolderOf("/in/a.HTM"), "");  // matched as written, in lower case
  EXPECT_EQ(companionFolderOf("/in/notes.txt"), "");
  // isWebPage ignores letter case but looks only at the file's own extension, never at folder
  // names.
  EXPECT_TRUE(isWebPage("/in/a.HTM"));
  EXPECT_TRUE(isWebPage("/in/a.html"));
  EXPECT_FALSE(isWebPage("/in.htm/a.txt"));
}

TEST(PageRules, RememberedFolderSkipsTheLibraries) {
  const std::string program = "/area/";
  // A file outside the area gives its own folder. A file inside the area's Custom Slideshow or
  // Thumbnail library, in any letter case, keeps the previous folder "/old".
  EXPECT_EQ(rememberedFolder("/home/u/Pictures/Beach.jpg", program, "/old"), "/home/u/Pictures");
  EXPECT_EQ(rememberedFolder("/area/Custom/Slideshow/Beach/1.jpg", program, "/old"), "/old");
  EXPECT_EQ(rememberedFolder("/AREA/custom/thumbnail/Shops/1.jpg", program, "/old"), "/old");
}

TEST(PageRules, EnterMovesRightThenDownThenAddsARow) {
  struct Case {
    int column, row;
    CellMove expected;
  } cases[] = {{1, 1, {2, 1, false}}, {3, 1, {1, 2, false}}, {3, 4, {1, 4, true}}};
  for (const Case& c : cases) {
    // From (1,1) the move is one column right, and from column 3 it wraps to column 1 of the next
    // row. At row 4 it wraps to column 1, keeps row 4 and sets addRow so that a row is added.
    const CellMove m = nextCell(c.column, c.row, 4, 5, 1);
    EXPECT_EQ(m.column, c.expected.column);
    EXPECT_EQ(m.row, c.expected.row);
    EXPECT_EQ(m.addRow, c.expected.addRow);
  }
}

TEST(PageRules, LinkTargetDialogs) {
  // A provider browse lists the given provider folder, and slideshow and thumbnail browses list
  // the area's Custom libraries. Setup gets an empty caption.
  EXPECT_EQ(linkTargetDialog(LinkKind::Provider, "/p/", "/a/").path, "/p/*.*");
  EXPECT_EQ(linkTargetDialog(LinkKind::Provider, "/p/", "/a/").caption, "Select Content Provider");
  EXPECT_EQ(linkTargetDialog(LinkKind::Slideshow, "/p/", "/a/").path, "/a/Custom/Slideshow/*.*");
  EXPECT_EQ(linkTargetDialog(LinkKind::Thumbnail, "/p/", "/a/").prompt, "Select Thumbnails");
  EXPECT_EQ(linkTargetDialog(LinkKind::Setup, "/p/", "/a/").caption, "");
}

TEST(PageRules, ExtensionLabels) {
  // The trailing comma is ignored, and a label naming no other kind, such as "HTM,", is a plain
  // File.
  EXPECT_EQ(linkKindOf("Provider,"), LinkKind::Provider);
  EXPECT_EQ(linkKindOf("Slideshows,"), LinkKind::Slideshow);
  EXPECT_EQ(linkKindOf("Thumbnails"), LinkKind::Thumbnail);
  EXPECT_EQ(linkKindOf("TavoSetup.exe"), LinkKind::Setup);
  EXPECT_EQ(linkKindOf("HTM,"), LinkKind::File);
  const DialogChoice htm = extensionDialog("HTM,", 1, "/a/", "/docs");
  // A File kind gets a filter for its extension followed by All files and opens in the remembered
  // folder "/docs". The library kinds open in the area's library folder without a trailing slash,
  // and a provider gets All files only.
  EXPECT_EQ(htm.filter, "HTM files (*.htm)|*.HTM|All files (*.*)|*.*");
  EXPECT_EQ(htm.initialFolder, "/docs");
  EXPECT_EQ(extensionDialog("Slideshows,", 0, "/a/", "/docs").initialFolder, "/a/Custom/Slideshow");
  EXPECT_EQ(extensionDialog("Thumbnails", 0, "/a/", "/docs").initialFolder, "/a/Custom/Thumbnail");
  EXPECT_EQ(extensionDialog("Provider,", 0, "/a/", "/docs").filter, "All files (*.*)|*.*");
}

TEST(PageRules, FileTypeFilterFromTheGroups) {
  const std::vector<TypeLabel> groups = {{"1.  Web Links -", 1}, {"2.  Pictures -", 2}, {"3.  Sounds -", 3},
                                         {"7.  Tavo Formats -", 7}};
  const std::vector<TypeLabel> extensions = {{"HTM,", 1}, {"HTML,", 1}, {"RAM", 1}, {"JPG,", 2},
                                             {"GIF", 2},  {"Provider,", 0}};
  // Each group with extensions adds one filter: the group label without its number and dash, the
  // extensions in lower case in the text and upper case in the patterns. "Provider," in group 0
  // joins no listed group.
  const DialogChoice web = fileTypeDialog(1, groups, extensions);
  EXPECT_EQ(web.filter,
            "All files (*.*)|*.*"
            "|Web Links  (*.htm, *.html, *.ram)|*.HTM;*.HTML;*.RAM"
            "|Pictures  (*.jpg, *.gif)|*.JPG;*.GIF");  // group 3 has no extensions
  // The index counts from 1 with All files first, so group 1 is 2 and group 2 is 3. Group 7 has no
  // filter and gives 0.
  EXPECT_EQ(web.filterIndex, 2);
  EXPECT_EQ(fileTypeDialog(2, groups, extensions).filterIndex, 3);
  EXPECT_EQ(fileTypeDialog(7, groups, extensions).filterIndex, 0);
}

}  // namespace
}  // namespace tavo::creator
