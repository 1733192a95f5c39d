// SPDX-License-Identifier: Apache-2.0
// TavoCreator.ini: its defaults, what is written back, and a file that cannot
// be written.
#include <gtest/gtest.h>

#include "creator/logic/CreatorSettings.h"
#include "format/ProfileFile.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;
using tavo::test::readFile;

// A path with no file yet gives the defaults: no current project, help sound off, screen at the
// bottom. writeExit's three arguments then come back as the project, PlayHelpWav and a "Top"
// screen position.
TEST(CreatorSettings, ReadsDefaultsAndWritesTheExitKeys) {
  TempFolder t;
  CreatorSettings settings(t / "TavoCreator.ini");
  const StartSettings fresh = settings.readStart();
  EXPECT_EQ(fresh.curProject, "");
  EXPECT_FALSE(fresh.playHelpWav);
  EXPECT_EQ(fresh.screenPosition, "Bottom");
  settings.writeExit("R&D Show", true, true);
  const StartSettings back = settings.readStart();
  EXPECT_EQ(back.curProject, "R&D Show");
  EXPECT_TRUE(back.playHelpWav);
  EXPECT_EQ(back.screenPosition, "Top");
  // The file is read as raw bytes to show that a true flag is stored as 1 and that each line ends
  // in CR LF.
  const std::string bytes = readFile(t / "TavoCreator.ini");
  EXPECT_NE(bytes.find("PlayHelpWav=1\r\n"), std::string::npos);
}

TEST(CreatorSettings, AnyNumberButZeroIsTrue) {
  TempFolder t;
  // Each pass rewrites the file and builds a new CreatorSettings, so readStart and readPage both
  // read the same value. "5" and "-1" count as true like any nonzero number, and the non-number
  // "x" reads as false, like "0".
  for (auto [value, expected] : {std::pair{"0", false}, {"1", true}, {"5", true}, {"-1", true}, {"x", false}}) {
    t.write("TavoCreator.ini", std::string("[General]\r\nPlayHelpWav=") + value + "\r\nOverwritePrompt=" + value + "\r\n");
    CreatorSettings settings(t / "TavoCreator.ini");
    EXPECT_EQ(settings.readStart().playHelpWav, expected) << value;
    EXPECT_EQ(settings.readPage().overwritePrompt, expected) << value;
  }
}

TEST(CreatorSettings, ScreenPositionTopOnlyWhenExactlyTop) {
  EXPECT_TRUE(isTopPosition("Top"));
  // The match is exact and case-sensitive: lower case, upper case, a trailing space, "Bottom" and
  // an empty string all mean the bottom.
  for (const char* other : {"top", "TOP", "Top ", "Bottom", ""}) EXPECT_FALSE(isTopPosition(other)) << other;
}

TEST(CreatorSettings, ReportDefaultsAreWrittenBackForMissingAndUnusableValues) {
  TempFolder t;
  // The empty FontName and the negative FontSize and LeftMargin are unusable, and TopMargin is
  // missing. Those four take the defaults Arial, 9, 0.3 and 0.5, while the usable HeaderFontSize
  // of 14 is kept.
  t.write("TavoCreator.ini", "[Reports]\r\nFontName=\r\nFontSize=-1\r\nHeaderFontSize=14\r\nLeftMargin=-1.0\r\n");
  CreatorSettings settings(t / "TavoCreator.ini");
  const ReportSettings r = settings.readReports();
  EXPECT_EQ(r.fontName, "Arial");
  EXPECT_EQ(r.fontSize, 9);
  EXPECT_EQ(r.headerFontSize, 14);
  EXPECT_DOUBLE_EQ(r.leftMargin, 0.3);
  EXPECT_DOUBLE_EQ(r.topMargin, 0.5);
  // Loading the file again shows that readReports wrote every value back, defaults included, with
  // the margins as 0.3 and 0.5.
  const ProfileFile file = ProfileFile::load(t / "TavoCreator.ini");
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
  // A temporary CreatorSettings is enough because forgetCurrentSets writes the file itself. Only
  // the two set keys go; the project key stays.
  CreatorSettings(t / "TavoCreator.ini").forgetCurrentSets();
  const ProfileFile file = ProfileFile::load(t / "TavoCreator.ini");
  EXPECT_FALSE(file.hasKey("Step2", "CurSlideShow"));
  EXPECT_FALSE(file.hasKey("Step3", "CurThumbnail"));
  EXPECT_EQ(file.readString("General", "CurProject", ""), "A");
}

TEST(CreatorSettings, AnUnwritableFileIsAnError) {
  TempFolder t;
  t.mkdir("TavoCreator.ini");  // a folder where the file should be
  // A folder at the settings path makes the write fail, and writeExit reports this by throwing
  // SettingsFileError rather than returning.
  EXPECT_THROW(CreatorSettings(t / "TavoCreator.ini").writeExit("A", false, false), SettingsFileError);
}

}  // namespace
}  // namespace tavo::creator
