// The creator's demo work area as the build makes it: its Custom libraries
// hold the demo presentation's slideshow and thumbnail set, whole, so that
// Steps 2 and 3 of the demo have a set to choose.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "creator/logic/SetLibrary.h"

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

}  // namespace
}  // namespace tavo::creator::test
