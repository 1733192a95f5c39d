// SPDX-License-Identifier: Apache-2.0
// The bar as a window: screen tools find it and its controls by name, and its
// X ends the creator with what the wizard's open page shows saved.
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <string>

#include "common/widgets/TQxGrid.h"
#include "format/ProfileFile.h"
#include "tests/creator/main/BarFixture.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

using BarWindowTest = BarFixture;

// Each control must be found under its object name. The step buttons' names count from 1 while
// BtnStep counts from 0, so BtnStep[9] is "BtnStep10".
TEST_F(BarWindowTest, TheBarAndItsControlsAreFoundByName) {
  start();
  EXPECT_EQ(main->objectName(), "TFmMain");
  const struct {
    const char* name;
    QObject* control;
  } controls[] = {
      {"BtnControlMenu", main->BtnControlMenu}, {"BtnPublish", main->BtnPublish}, {"BtnStep1", main->BtnStep[0]},
      {"BtnStep5", main->BtnStep[4]},           {"BtnStep10", main->BtnStep[9]}, {"BtnSubscribers", main->BtnSubscribers},
      {"BtnPlay", main->BtnPlay},               {"BtnClose", main->BtnClose},     {"PMnControl", main->PMnControl},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(main->findChild<QObject*>(c.name), c.control);
  }
}

TEST_F(BarWindowTest, TheBarsXClosesTheWizardWithItsOpenPageSavedAndStoresTheSettings) {
  const std::string show =
      presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n");
  fs::create_directories(show + "A");
  startOn("Show");
  main->MChWizardClick(5);
  ASSERT_TRUE(main->wizard().isVisible());
  ASSERT_NE(main->wizard().currentPage(), nullptr);
  // Step 5's page holds a grid. The text is typed into cell 1,1 and left in its open editor, not
  // yet committed.
  auto* grid = main->wizard().currentPage()->findChild<TQxGrid*>();
  ASSERT_NE(grid, nullptr);
  typeIntoOpenEditor(*grid, 1, 1, "Typed words");
  // The X must commit that editor and save the page to A/Playlist.ini before the wizard closes,
  // and then store the settings.
  main->BtnCloseClick();
  EXPECT_FALSE(main->wizard().isVisible());
  EXPECT_EQ(main->wizard().currentPage(), nullptr);
  EXPECT_NE(read(show + "A/Playlist.ini").find("Typed words"), std::string::npos) << read(show + "A/Playlist.ini");
  EXPECT_TRUE(ProfileFile::load(settingsFile()).hasKey("General", "OverwritePrompt"));
  EXPECT_EQ(readProfileString(settingsFile(), "General", "CurProject", ""), "Show");
}

}  // namespace
}  // namespace tavo::creator::test
