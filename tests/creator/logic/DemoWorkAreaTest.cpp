// SPDX-License-Identifier: Apache-2.0
// The creator's demo work area as the build makes it: its Custom libraries
// hold the demo presentation's slideshow and thumbnail set, whole, so that
// Steps 2 and 3 of the demo have a set to choose.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "creator/logic/PresentationCheck.h"
#include "creator/logic/SetLibrary.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

TEST(DemoWorkArea, TheCustomLibrariesHoldTheDemoSetsWithEveryFileTheyName) {
  const std::string area = TAVO_CREATOR_DEMO_AREA;
  const struct {
    SetKind kind;
    const char* set;
  } cases[] = {{SetKind::Slideshow, "Harbour Views"}, {SetKind::Thumbnail, "Gallery Shop"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const std::string library = libraryFolder(area, c.kind);
    const std::vector<std::string> sets = setsIn(library);
    ASSERT_NE(std::find(sets.begin(), sets.end(), c.set), sets.end()) << "not in " << library;
    const std::string folder = library + c.set + "/";
    const EditorSet set = loadEditorSet(folder, c.kind);
    ASSERT_FALSE(set.rows.empty());
    for (const SetImage& row : set.rows) {
      if (!row.file.empty()) {
        EXPECT_TRUE(fs::is_regular_file(folder + row.file)) << row.file;
      }
    }
    if (!set.audioFile.empty()) {
      EXPECT_TRUE(fs::is_regular_file(folder + set.audioFile)) << set.audioFile;
    }
  }
}

// A set reaches any channel by being copied into its folder (from the
// library, which holds the demo's sets): whatever it links must come with it,
// or the check stops every publishing route. Every set of the demo
// presentation is checked alone in a channel of its own.
TEST(DemoWorkArea, EverySetOfTheDemoPassesThePresentationCheckInAChannelOfItsOwn) {
  const fs::path demo = TAVO_DEMO_PRESENTATION;
  int checked = 0;
  for (const auto& channel : fs::directory_iterator(demo)) {
    if (!channel.is_directory()) continue;
    for (const auto& set : fs::directory_iterator(channel.path())) {
      if (!fs::exists(set.path() / "Slideshow.ini") && !fs::exists(set.path() / "Thumbnail.ini")) continue;
      const std::string name = set.path().filename().string();
      SCOPED_TRACE(name);
      tavo::test::TempFolder t;
      t.write("Show/Other/!Tavo.ini", "");
      t.write("Show/Other/Ticker.txt", "A line|\r\n");
      fs::copy(set.path(), t / ("Show/Other/" + name), fs::copy_options::recursive);
      for (const CheckFinding& f : checkPresentation(t / "Show/", {"Other"}))
        ADD_FAILURE() << f.where << ": " << f.name << " " << problemText(f);
      ++checked;
    }
  }
  EXPECT_GE(checked, 2);  // the demo's slideshow and thumbnail set were found
}

}  // namespace
}  // namespace tavo::creator::test
