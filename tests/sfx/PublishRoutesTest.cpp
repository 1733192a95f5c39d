// SPDX-License-Identifier: Apache-2.0
// The CD and network routes' plain parts.
#include <gtest/gtest.h>

#include <filesystem>

#include "sfx/publish/PublishRoutes.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace tavo::sfx;
using tavo::test::readFile;
using tavo::test::TempFolder;

// publishTarget trims surrounding blanks and drops one trailing separator, slash or backslash;
// "/media/cd//" therefore keeps one slash, and a lone "/" stays as it is.
TEST(PublishRoutes, TargetAsTyped) {
  EXPECT_EQ(publishTarget("  /media/cd/  "), "/media/cd");
  EXPECT_EQ(publishTarget("D:\\Master\\"), "D:\\Master");
  EXPECT_EQ(publishTarget("/media/cd//"), "/media/cd/");  // one separator only
  EXPECT_EQ(publishTarget("/"), "/");
}

// The cases need "." and ".." resolved, the symbolic link alias followed, and paths compared by
// whole components: Projects/Press is outside Projects/Pres although its text starts with it.
// Targets that do not exist yet below the presentation still count as inside.
TEST(PublishRoutes, TargetInsideThePresentationIsRefused) {
  TempFolder area;
  const std::string pres = area.mkdir("Projects/Pres");
  area.mkdir("Projects/Pres/News");
  area.mkdir("Projects/Press");
  fs::create_symlink(pres, area / "alias");
  struct Case {
    std::string target;
    bool inside;
  };
  const Case cases[] = {
      {pres, true},
      {area / "Projects/Pres", true},
      {area / "Projects/Pres/News/cd", true},
      {area / "Projects/./Pres/../Pres/new", true},
      {area / "alias/cd", true},
      {area / "Projects/Press", false},
      {area / "Projects", false},
      {area / "cd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(targetInsidePresentation(c.target, pres), c.inside) << c.target;
  // The refusal message has to contain the target it refuses.
  EXPECT_NE(targetInsidePresentationMessage("/x").find("/x"), std::string::npos);
}

// An existing AutoRun.inf keeps its label line and its other section; its open line is replaced,
// and an ICON line is put right after it. A folder without the file gets a new one with upper-case
// keys. Both use CRLF line ends.
TEST(PublishRoutes, AutoRunKeepsOtherLines) {
  TempFolder area;
  area.write("cd/AutoRun.inf", "[autorun]\r\nlabel=Club\r\nopen=old.exe\r\n[other]\r\nx=1\r\n");
  ASSERT_TRUE(writeAutoRun(area / "cd"));
  EXPECT_EQ(readFile(area / "cd/AutoRun.inf"),
            "[autorun]\r\nlabel=Club\r\nopen=TavoPlayer.exe\r\nICON=TavoPlayer.exe\r\n[other]\r\nx=1\r\n");
  area.mkdir("fresh");
  ASSERT_TRUE(writeAutoRun(area / "fresh"));
  EXPECT_EQ(readFile(area / "fresh/AutoRun.inf"), "[autorun]\r\nOPEN=TavoPlayer.exe\r\nICON=TavoPlayer.exe\r\n");
}

// fileNamePart takes the text after the last slash or backslash, whichever kind comes last, and
// gives an empty string for a path ending in a separator. exeFileInFolder adds a separator only
// when the folder lacks one and appends ".run" to the name as given.
TEST(PublishRoutes, FileNamePartAndTheExeFileOfABrowsedFolder) {
  const std::pair<const char*, const char*> parts[] = {
      {"/home/me/Out/Harbour.exe", "Harbour.exe"}, {"C:\\Folder\\Show.exe", "Show.exe"},
      {"Show.exe", "Show.exe"},                    {"/home/me/Out/", ""},
      {"", ""},                                    {"D:\\a/b\\c d.exe", "c d.exe"}};
  for (const auto& [path, part] : parts) EXPECT_EQ(fileNamePart(path), part) << path;
  EXPECT_EQ(exeFileInFolder("/home/me/Out/", "Harbour Town"), "/home/me/Out/Harbour Town.run");
  EXPECT_EQ(exeFileInFolder("/home/me/Out", "Harbour Town"), "/home/me/Out/Harbour Town.run");
}
