// SPDX-License-Identifier: Apache-2.0
// The work area: which folder it is, its folders, and the shipped files
// brought into it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "creator/logic/WorkArea.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

namespace fs = std::filesystem;
using tavo::test::TempFolder;
using tavo::test::readFile;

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
  fs::permissions(portable, fs::perms::owner_write, fs::perm_options::remove);
  if (::access(portable.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
  EXPECT_EQ(resolveWorkArea({"", portable, "/data", "/home/u"}), "/data/TavoCreator/");
}

TEST(WorkArea, CreatesTheNineFoldersAndTheAreaItself) {
  TempFolder t;
  const std::string area = t / "new/area/";
  createWorkAreaFolders(area);
  for (std::string_view folder : kWorkAreaFolders) EXPECT_TRUE(fs::is_directory(area + std::string(folder))) << folder;
  EXPECT_TRUE(createWorkAreaFolders(area).empty());
}

TEST(WorkArea, ProvisionCopiesMissingAndNewerFilesOnly) {
  TempFolder t;
  t.write("share/Help/Step1.htm", "new page");
  t.write("share/Help/Step2.htm", "shipped");
  t.write("area/Help/Step2.htm", "edited by the user");
  // The user's copy is newer than the shipped one: it stays.
  fs::last_write_time(t / "share/Help/Step2.htm", fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(provisionFiles(t / "share/Help", t / "area/Help"), 1);
  EXPECT_EQ(readFile(t / "area/Help/Step1.htm"), "new page");
  EXPECT_EQ(readFile(t / "area/Help/Step2.htm"), "edited by the user");
  EXPECT_EQ(provisionFiles(t / "missing", t / "area/Help"), 0);
}

// The build tree and a portable copy keep the data in "share/" beside the
// program; an installation keeps it where the install rules put it, found
// from the program's own folder whatever the prefix.
TEST(WorkArea, ShippedDataBesideTheProgramElseWhereTheInstallationPutsIt) {
  TempFolder t;
  t.mkdir("build/creator/share/FileSet");
  const ShippedData built = shippedData(t / "build/creator", "../share/tavo/Help", "../lib/tavo");
  EXPECT_EQ(built.help, t / "build/creator/share/Help/");
  EXPECT_EQ(built.fileSet, t / "build/creator/share/FileSet/");

  t.mkdir("opt/bin");
  const ShippedData installed = shippedData(t / "opt/bin/", "../share/tavo/Help", "../lib/tavo");
  EXPECT_EQ(installed.help, t / "opt/share/tavo/Help/");
  EXPECT_EQ(installed.fileSet, t / "opt/lib/tavo/");
  // Provisioning from there fills the work area as from the build tree.
  t.write("opt/lib/tavo/TavoPlayer", "player");
  t.write("opt/lib/tavo/help/index.html", "help");
  EXPECT_EQ(provisionFiles(installed.fileSet, t / "area/FileSet"), 2);
  EXPECT_EQ(readFile(t / "area/FileSet/help/index.html"), "help");
}

}  // namespace
}  // namespace tavo::creator
