// SPDX-License-Identifier: Apache-2.0
// The page base's services on real folders.
#include <QLabel>
#include <filesystem>
#include <set>

#include "common/media/MediaPluginLoader.h"
#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmCustWizardPage.h"
#include "tests/creator/CreatorFixture.h"
#include "tests/support/RecordingSound.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// Makes provider folders A, B and C under Show and a settings file that remembers /remembered as
// the last folder. It then starts a session, reopens Show and embeds one page in the fixture's
// panel, so every test starts on the same three providers.
class PageBaseTest : public CreatorFixture {
 protected:
  PageBaseTest() {
    const std::string p = presentation("Show");
    for (const char* provider : {"A", "B", "C"}) fs::create_directories(p + provider);
    writeSettings("[General]\r\nCurProject=Show\r\nInitialDir=/remembered\r\n");
    start();
    session->reopenLastPresentation();
    page = TFmEmbedded::CreateEmbedded<TFmCustWizardPage>(*session, panel.get());
  }
  TFmCustWizardPage* page = nullptr;
};

TEST_F(PageBaseTest, ReadsTheRememberedFolderWhenCreated) {
  // The page reads these when it is created, before any FormShow; OpenDialog starts with only the
  // all-files filter.
  EXPECT_EQ(page->initialDir, "/remembered");
  EXPECT_FALSE(page->overwritePrompt);
  EXPECT_EQ(page->programFolder, area);
  EXPECT_EQ(page->OpenDialog.filter, "All files (*.*)|*.*");
}

TEST_F(PageBaseTest, SelectorFollowsTheCurrentProviderAndMovesWithItsButtons) {
  // Index 1 is the second of A, B, C. FormShow then selects B, points providerFolder at its folder
  // and enables both arrows because B is in the middle.
  session->presentation.currentProvider = 1;
  page->FormShow();
  EXPECT_EQ(page->CBxProviders->currentText(), "B");
  EXPECT_EQ(page->providerFolder, area + "Projects/Show/B");
  EXPECT_TRUE(page->BtnPriorProvider->isEnabled());
  EXPECT_TRUE(page->BtnNextProvider->isEnabled());
  page->BtnNextProviderClick();
  EXPECT_EQ(session->presentation.currentProvider, 2);
  EXPECT_FALSE(page->BtnNextProvider->isEnabled());
  // Next at the last provider leaves the index at 2 rather than going past the end or wrapping to
  // 0.
  page->BtnNextProviderClick();  // already last
  EXPECT_EQ(session->presentation.currentProvider, 2);
  page->BtnPriorProviderClick();
  page->BtnPriorProviderClick();
  EXPECT_EQ(session->presentation.currentProvider, 0);
  EXPECT_FALSE(page->BtnPriorProvider->isEnabled());
  EXPECT_TRUE(page->BtnNextProvider->isEnabled());
  EXPECT_EQ(page->providerFolder, area + "Projects/Show/A");
}

TEST_F(PageBaseTest, ASingleProviderDisablesBothButtons) {
  // With one provider, index 0 is both first and last, so both arrows are off.
  session->presentation.contentProviders = {"A"};
  session->presentation.currentProvider = 0;
  page->FormShow();
  EXPECT_FALSE(page->BtnPriorProvider->isEnabled());
  EXPECT_FALSE(page->BtnNextProvider->isEnabled());
}

// A grid with a title row and a number column, as the step editors use.
std::unique_ptr<TQxGrid> makeGrid(int rows, int cols) {
  auto grid = std::make_unique<TQxGrid>();
  // The row count includes the title row, so makeGrid(12, 2) has data rows 1 to 11.
  grid->setColCount(cols);
  grid->setRowCount(rows);
  return grid;
}

TEST_F(PageBaseTest, RowNumbers) {
  auto grid = makeGrid(12, 2);
  grid->setCell(0, 0, "#");
  // numberRows fills column 0 of every row below the title. The expected widths are traced here:
  // row 9 becomes four spaces and "9", and row 10 becomes two spaces and "10".
  TFmCustWizardPage::numberRows(*grid, 0);
  EXPECT_EQ(grid->cell(0, 0), "#");  // the title row keeps its text
  EXPECT_EQ(grid->cell(0, 9), "    9");
  EXPECT_EQ(grid->cell(0, 10), "  10");
}

TEST_F(PageBaseTest, ImportAsksBeforeOverwritingWhenTheSettingSaysSo) {
  const std::string source = t.write("in/a.txt", "new");
  const std::string target = t.mkdir("target");
  // Each case sets the prompt setting and queues the Yes/No answers. It then gives the expected
  // return value, the content of a.txt afterwards and whether a question was shown.
  struct Case {
    bool prompt;
    std::deque<bool> answers;
    bool result;
    const char* content;
    bool asked;
  } cases[] = {{true, {false}, false, "old", true}, {true, {true}, true, "new", true}, {false, {}, true, "new", false}};
  for (const Case& c : cases) {
    // a.txt is rewritten as "old" before each case because the cases before it may have
    // overwritten it.
    t.write("target/a.txt", "old");
    platform.messages.shown.clear();
    platform.messages.yesNoAnswers = c.answers;
    page->overwritePrompt = c.prompt;
    EXPECT_EQ(page->importFile(source, t / "target"), c.result);
    EXPECT_EQ(tavo::test::readFile(target + "a.txt"), c.content);
    EXPECT_EQ(!platform.messages.shown.empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(platform.messages.shown[0].text, "This file already exists, do you want to overwrite it?");
      EXPECT_EQ(platform.messages.shown[0].title, "Overwrite file?");
    }
  }
  // Empty paths and a source that does not exist both give false.
  EXPECT_FALSE(page->importFile("", ""));
  EXPECT_FALSE(page->importFile(t / "in/missing.txt", t / "target"));
}

TEST_F(PageBaseTest, AWebPageBringsItsPictureFolderOnlyWhenNamedInLowerCase) {
  // a.htm and b.HTM each have a matching _files folder. Only the one with the lower-case extension
  // has its folder copied along.
  t.write("in/a.htm", "<html>");
  t.write("in/a_files/pic.gif", "GIF");
  t.write("in/b.HTM", "<html>");
  t.write("in/b_files/pic.gif", "GIF");
  t.mkdir("target");
  EXPECT_TRUE(page->importFile(t / "in/a.htm", t / "target"));
  EXPECT_TRUE(fs::exists(t / "target/a.htm"));
  EXPECT_TRUE(fs::exists(t / "target/a_files/pic.gif"));
  EXPECT_TRUE(page->importFile(t / "in/b.HTM", t / "target"));
  EXPECT_TRUE(fs::exists(t / "target/b.HTM"));
  EXPECT_FALSE(fs::exists(t / "target/b_files"));
}

TEST_F(PageBaseTest, TenJpegsFillTenRowsOfAnEightRowGrid) {
  // Odd i gives "pic" and even i gives "PIC". i divisible by 3 gives ".JPG" and the others ".jpg".
  // For example i = 6 gives PIC6.JPG, so both cases of name and extension are covered.
  for (int i = 1; i <= 10; ++i) t.write("pictures/" + std::string(i % 2 ? "pic" : "PIC") + std::to_string(i) + (i % 3 ? ".jpg" : ".JPG"), "J");
  t.write("pictures/notes.txt", "x");
  // A folder whose name ends in .jpg must not be taken for a picture.
  t.mkdir("pictures/folder.jpg");
  const std::string target = t.mkdir("target");
  auto grid = makeGrid(9, 2);  // eight rows below the title row
  platform.folderBrowser.answers = {QString::fromStdString(t / "pictures/")};
  page->importFolderImages(*grid, 1, target, "pictures");
  EXPECT_EQ(platform.folderBrowser.prompts, QStringList{"Select a folder containing pictures"});
  // Ten pictures into eight data rows: the grid grows to the title row plus 10, which is 11 rows.
  EXPECT_EQ(grid->RowCount(), 11);
  std::set<std::string> names;
  for (int row = 1; row <= 10; ++row) {
    const std::string name = grid->cell(1, row).toStdString();
    ASSERT_FALSE(name.empty()) << row;
    names.insert(name);
    EXPECT_TRUE(fs::exists(target + name));
  }
  // Ten different names in rows 1 to 10 show that no picture was listed twice and none was lost.
  EXPECT_EQ(names.size(), 10u);
  EXPECT_FALSE(names.count("notes.txt"));
}

TEST_F(PageBaseTest, ACancelledFolderBrowseImportsNothing) {
  auto grid = makeGrid(9, 2);
  // No folder answer is queued, so the browse counts as cancelled and the grid keeps its 9 rows.
  page->importFolderImages(*grid, 1, t.mkdir("target"), "pictures");
  EXPECT_EQ(grid->RowCount(), 9);
}

TEST_F(PageBaseTest, ChoosingFromTheLibraryKeepsTheRememberedFolder) {
  // A file inside the work area (the library) does not change the remembered folder. A file from
  // elsewhere makes its parent folder the remembered one.
  page->rememberFolder(area + "Custom/Slideshow/Beach/sun.jpg");
  EXPECT_EQ(page->initialDir, "/remembered");
  page->rememberFolder("/home/u/Pictures/Beach.jpg");
  EXPECT_EQ(page->initialDir, "/home/u/Pictures");
}

TEST_F(PageBaseTest, EnterAddsARowAtTheEnd) {
  auto grid = makeGrid(3, 3);
  // The arguments are column then row. Column 0 holds the row numbers, so editing starts at column
  // 1.
  grid->setCurrentCell(1, 1);
  TFmCustWizardPage::nextCell(*grid);
  EXPECT_EQ(grid->Col(), 2);
  // From the last column (2 of 0 to 2), the cursor moves on to column 1 of the next row.
  TFmCustWizardPage::nextCell(*grid);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 1);
  grid->setCurrentCell(2, 2);
  // At the last column of the last row, a row is appended (4 rows) and the cursor goes back to
  // column 1.
  TFmCustWizardPage::nextCell(*grid);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 1);
}

TEST_F(PageBaseTest, LinkTargetsComeFromThePickList) {
  dialogs.pickAnswers = {QString("B")};
  // A provider pick lists the entries of the presentation's folder under the caption shown. The
  // answer queued in dialogs is returned as the target.
  EXPECT_EQ(page->chooseLinkTarget(LinkKind::Provider), "B");
  ASSERT_EQ(dialogs.picksShown.size(), 1u);
  EXPECT_EQ(dialogs.picksShown[0].caption, "Select Content Provider");
  EXPECT_EQ(dialogs.picksShown[0].second.toStdString(), area + "Projects/Show/*.*");
  // Neither of these calls shows a pick list, which the count of 1 below confirms.
  EXPECT_EQ(page->chooseLinkTarget(LinkKind::Slideshow), "");  // the slideshow library is empty: nothing offered
  EXPECT_EQ(page->chooseLinkTarget(LinkKind::Setup), "");
  EXPECT_EQ(dialogs.picksShown.size(), 1u);
}

TEST_F(PageBaseTest, FileTypeLabelsColourAndBuildTheFilter) {
  // Two groups, each given as label, group number and item labels. The "Slideshows," item is given
  // with an extra 0.
  FileTypeChooser& types = *page->addFileTypes(
      {{"1.  Web Links -", 1, {"HTM,", "HTML,"}}, {"7.  Tavo Formats -", 7, {{"Slideshows,", 0}, "Provider,"}}},
      {FileTypeChooser::Layout::Beside, 300, true});
  QLabel* web = types.labelNamed("1.  Web Links -");
  QLabel* tavo = types.labelNamed("7.  Tavo Formats -");
  QLabel* htm = types.labelNamed("HTM,");
  QLabel* slides = types.labelNamed("Slideshows,");
  ASSERT_TRUE(web && tavo && htm && slides);
  types.click(*web);
  // Clicking a group adds that group's entry after All files and selects it with index 2, counting
  // from 1. The clicked label turns maroon and the other group stays black.
  EXPECT_EQ(page->OpenDialog.filter, "All files (*.*)|*.*|Web Links  (*.htm, *.html)|*.HTM;*.HTML");
  EXPECT_EQ(page->OpenDialog.filterIndex, 2);
  EXPECT_TRUE(web->styleSheet().contains("maroon"));
  EXPECT_TRUE(tavo->styleSheet().contains("black"));
  types.click(*htm);
  EXPECT_TRUE(htm->styleSheet().contains("maroon"));
  EXPECT_TRUE(web->styleSheet().contains("black"));
  // Clicking one type puts that type's filter first, followed by All files. It also turns the
  // group label back to black and makes the link a file link.
  EXPECT_EQ(page->OpenDialog.filter, "HTM files (*.htm)|*.HTM|All files (*.*)|*.*");
  EXPECT_EQ(page->linkKind, LinkKind::File);
  types.click(*slides);
  EXPECT_EQ(page->linkKind, LinkKind::Slideshow);
  // A library item switches the link kind and points the open dialog at that library's folder.
  EXPECT_EQ(page->OpenDialog.initialFolder, area + "Custom/Slideshow");
  EXPECT_TRUE(htm->styleSheet().contains("black"));
  // LbChange is clicked in place of the "Provider," label.
  types.click(*types.LbChange);  // "Change" stands for "Provider,"
  EXPECT_EQ(page->linkKind, LinkKind::Provider);
  EXPECT_TRUE(types.LbChange->styleSheet().contains("maroon"));
  types.click(*web);  // files again, not the provider chosen before, and "Change" says so
  EXPECT_EQ(page->linkKind, LinkKind::File);
  EXPECT_TRUE(types.LbChange->styleSheet().contains("black"));
}

// A step's help sound goes to the program's help sound player: nothing without
// the setting, a player or the file; each step sound starts afresh (open stops
// the one before) and closing the page stops it.
TEST_F(PageBaseTest, StepSoundsPlayTheHelpFileAndStopWithThePage) {
  // Three silent cases come first: no player, the setting off, then a file that is missing. None
  // of them may reach the recording player.
  t.write("area/Help/Step1.wav", "RIFF");
  session->playHelpSound = true;
  page->playStepSound("Step1.wav");  // no player: silent
  tavo::test::RecordingSound sound;
  session->helpSound = &sound;
  session->playHelpSound = false;
  page->playStepSound("Step1.wav");
  session->playHelpSound = true;
  page->playStepSound("Missing.wav");
  EXPECT_TRUE(sound.calls.isEmpty()) << sound.calls.join(", ").toStdString();
  // Two plays and a close, recorded as open, play, open, play and close. Each play opens the file
  // again.
  page->playStepSound("Step1.wav");
  page->playStepSound("Step1.wav");
  page->closePage();
  EXPECT_EQ(sound.calls, (QStringList{"open Step1.wav", "play", "open Step1.wav", "play", "close"}));
  // sound is a local variable, so the session's pointer to it is cleared before the test ends.
  session->helpSound = nullptr;
}

// The program's help sound player loads the media plugin at the first step
// sound, not before; a plugin that cannot be loaded leaves the steps silent
// without a message box at every step.
TEST_F(PageBaseTest, StepSoundsLoadTheMediaPluginAtTheFirstSound) {
  t.write("area/Help/Step1.wav", "RIFF");
  session->playHelpSound = true;
  {
    // The loader is pointed at a plugin beside a path that does not exist under the test folder,
    // so loading fails. Quiet use must turn that failure into silence rather than a message box.
    media::MediaPluginLoader missing(platform.messages,
                                     media::MediaPluginLoader::pluginBeside(QString::fromStdString(t / "share/FileSet")));
    media::LazySoundPlayer sound(missing, media::MediaPluginLoader::Use::Quiet);
    session->helpSound = &sound;
    page->playStepSound("Step1.wav");
    page->playStepSound("Step1.wav");
    page->stopStepSound();
    // made() stays null because the plugin could not be loaded, even after two plays.
    EXPECT_EQ(sound.made(), nullptr);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join("\n").toStdString();
  }
  // This loader uses the plugin built with the program.
  media::MediaPluginLoader built(platform.messages, TAVO_MEDIA_PLUGIN);
  media::LazySoundPlayer sound(built, media::MediaPluginLoader::Use::Quiet);
  session->helpSound = &sound;
  // Stopping before any sound must not load the plugin; only the first play creates the player.
  page->stopStepSound();
  EXPECT_EQ(sound.made(), nullptr);
  page->playStepSound("Step1.wav");
  EXPECT_NE(sound.made(), nullptr);
  page->stopStepSound();
  EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join("\n").toStdString();
  session->helpSound = nullptr;
}

TEST_F(PageBaseTest, ClosingWritesTheTravellingSettings) {
  // These are the two values that closePage writes back to the settings file; true is written as
  // "1".
  page->initialDir = "/elsewhere";
  page->overwritePrompt = true;
  page->closePage();
  EXPECT_EQ(readProfileString(settingsFile(), "General", "InitialDir", ""), "/elsewhere");
  EXPECT_EQ(readProfileString(settingsFile(), "General", "OverwritePrompt", ""), "1");
}

}  // namespace
}  // namespace tavo::creator::test
