// SPDX-License-Identifier: Apache-2.0
// The slideshow and thumbnail editors on a temporary work area, prompts
// answered from a script.
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/logic/SetLibrary.h"
#include "creator/logic/TickerTextRules.h"
#include "creator/wizard/TFmStep2.h"
#include "creator/wizard/TFmStep3.h"
#include "format/SetFiles.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// For example, numbered("p", 3) gives "p3.jpg".
std::string numbered(const char* stem, int i) { return stem + std::to_string(i) + ".jpg"; }

class SetEditorTest : public CreatorFixture {
 protected:
  // Every test here works on Show with the single provider A, whose !Tavo.ini exists but is empty.
  // Only the step settings differ, and startWith supplies them.
  SetEditorTest() {
    const std::string p = presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\nStartWith=A\r\n");
    fs::create_directories(p + "A");
    t.write("area/Projects/Show/A/!Tavo.ini", "");
  }
  void startWith(const std::string& settingsLines) {
    // settingsLines are appended after [General], so they can add the step sections the pages read
    // at start.
    writeSettings("[General]\r\nCurProject=Show\r\n" + settingsLines);
    start();
    session->reopenLastPresentation();
  }
  // The trailing "/" lets a file name be appended directly.
  std::string slideshow(const std::string& name) const { return area + "Custom/Slideshow/" + name + "/"; }
  std::string thumbnail(const std::string& name) const { return area + "Custom/Thumbnail/" + name + "/"; }
  // A slideshow set of `n` pictures, each with caption, text and hotlink.
  void writeSlideshow(const std::string& name, int n) {
    std::string ini = "[Slideshow Options]\r\nFilename=SyncEzy.txt\r\nCycle Interval=00:07\r\n[Images]\r\n";
    std::string sync;
    for (int i = 1; i <= n; ++i) {
      ini += "Image" + std::to_string(i) + "=" + numbered("p", i) + "|Caption " + std::to_string(i) + "\r\n";
      sync += "Text " + std::to_string(i) + "|http://h/" + std::to_string(i) + "\r\n";
    }
    t.write("area/Custom/Slideshow/" + name + "/Slideshow.ini", ini);
    t.write("area/Custom/Slideshow/" + name + "/SyncEzy.txt", sync);
  }
  std::string iniValue(const std::string& file, const char* section, const char* key) const {
    // "<missing>" lets a test tell a key that is absent from one saved with an empty value.
    return ProfileFile::load(file).readString(section, key, "<missing>");
  }
};

TEST_F(SetEditorTest, ASlideshowOfTwentyPicturesLoadsIntoItsRowsAndIsSavedBackWhole) {
  writeSlideshow("Beach", 20);
  startWith("[Step2]\r\nCurSlideShow=Beach\r\n");
  auto* page = &openPage<TFmStep2>();
  EXPECT_EQ(page->currentSet, "Beach");
  EXPECT_EQ(page->CBxSets->currentText(), "Beach");
  EXPECT_EQ(page->EdInterval->text(), "00:07");
  // Columns 1 to 4 are file, caption, text and link. Row i holds picture i, so 20 pictures need at
  // least 21 rows with the title row.
  ASSERT_GE(page->Grid1->RowCount(), 21);
  EXPECT_EQ(page->Grid1->cell(1, 20), "p20.jpg");
  EXPECT_EQ(page->Grid1->cell(2, 20), "Caption 20");
  EXPECT_EQ(page->Grid1->cell(3, 20), "Text 20");
  EXPECT_EQ(page->Grid1->cell(4, 20), "http://h/20");
  // The set is read before and after closing to check that the save writes back the same 20
  // images, not only that the file exists.
  const SlideshowSet before = readSlideshowSet(slideshow("Beach"), ReadMode::Editor);
  page->closePage();
  const SlideshowSet after = readSlideshowSet(slideshow("Beach"), ReadMode::Editor);
  EXPECT_EQ(after.images, before.images);
  EXPECT_EQ(after.images.size(), 20u);
  EXPECT_EQ(after.cycleInterval, "00:07");
  EXPECT_EQ(iniValue(settingsFile(), "Step2", "CurSlideShow"), "Beach");
}

TEST_F(SetEditorTest, ASetNamedButGoneStartsEmptyWithoutASelection) {
  startWith("[Step2]\r\nCurSlideShow=Gone\r\n");
  auto* page = &openPage<TFmStep2>();
  EXPECT_EQ(page->currentSet, "Gone");
  // A set named in the settings whose folder is missing gets its folder created. The combo box has
  // nothing selected (-1), and the interval takes the value "00:15".
  EXPECT_TRUE(fs::is_directory(slideshow("Gone")));
  EXPECT_EQ(page->CBxSets->currentIndex(), -1);
  EXPECT_EQ(page->EdInterval->text(), "00:15");
}

TEST_F(SetEditorTest, AHostileSettingNeverLeadsOutOfTheLibrary) {
  // A name that climbs out of Custom/Slideshow is dropped: no set becomes current, and nothing is
  // created outside the area. The grid and Save As are disabled because there is no set to edit.
  startWith("[Step2]\r\nCurSlideShow=../../Escaped\r\n");
  auto* page = &openPage<TFmStep2>();
  EXPECT_EQ(page->currentSet, "");
  EXPECT_FALSE(fs::exists(area + "Escaped"));
  EXPECT_FALSE(page->Grid1->isEnabled());
  EXPECT_FALSE(page->BtnSaveAs->isEnabled());
}

TEST_F(SetEditorTest, NewSavesTheOpenSetAndKeepsIntervalAndSound) {
  writeSlideshow("Beach", 2);
  startWith("[Step2]\r\nCurSlideShow=Beach\r\n");
  auto* page = &openPage<TFmStep2>();
  page->Grid1->setCell(2, 1, "Edited");
  page->EdInterval->setText("01:30");
  page->EdSound->setText("song.mp3");
  dialogs.newNames = {"Second"};
  // New first saves the open set, which is where the edited caption comes from. It then asks for a
  // name of the "slideshow" kind and opens Second with an empty grid.
  page->BtnNewClick();
  EXPECT_EQ(dialogs.newNameKinds.back(), "slideshow");
  EXPECT_EQ(readSlideshowSet(slideshow("Beach"), ReadMode::Editor).images[0].caption, "Edited");
  EXPECT_EQ(page->currentSet, "Second");
  EXPECT_EQ(page->CBxSets->currentText(), "Second");
  EXPECT_EQ(page->Grid1->cell(1, 1), "");
  page->closePage();
  // The interval and sound typed before New are kept on the page, so closing writes them into the
  // new set's file.
  EXPECT_EQ(iniValue(slideshow("Second") + "Slideshow.ini", "Slideshow Options", "Cycle Interval"), "01:30");
  EXPECT_EQ(iniValue(slideshow("Second") + "Slideshow.ini", "Slideshow Options", "Audio File"), "song.mp3");
  EXPECT_EQ(iniValue(settingsFile(), "Step2", "CurSlideShow"), "Second");
}

TEST_F(SetEditorTest, SaveAsOntoAnotherSetIsRefusedAndAskedAgainThenRenames) {
  writeSlideshow("One", 1);
  writeSlideshow("Two", 1);
  startWith("[Step2]\r\nCurSlideShow=One\r\n");
  auto* page = &openPage<TFmStep2>();
  // The first answer names a set that already exists and is refused with a message. The second is
  // asked for again and used.
  dialogs.inputAnswers = {QString("Two"), QString("Three")};
  page->BtnSaveAsClick();
  ASSERT_EQ(dialogs.inputs.size(), 2u);
  EXPECT_TRUE(messageTexts().join("\n").contains("already exists")) << messageTexts().join("\n").toStdString();
  // Save As renames: One's folder is gone, Three holds the files, and Two keeps its single image.
  EXPECT_FALSE(fs::exists(slideshow("One")));
  EXPECT_TRUE(fs::exists(slideshow("Three") + "Slideshow.ini"));
  EXPECT_EQ(readSlideshowSet(slideshow("Two"), ReadMode::Editor).images.size(), 1u);
  EXPECT_EQ(page->currentSet, "Three");
  EXPECT_EQ(page->CBxSets->findText("One"), -1);
  EXPECT_EQ(page->CBxSets->currentText(), "Three");
  EXPECT_EQ(page->Grid1->cell(1, 1), "p1.jpg");  // the grid keeps its contents
}

TEST_F(SetEditorTest, ImportTakesTheTwelveJpegsOfAFolderAndNothingElse) {
  // Pictures with i divisible by 3 get upper-case names and extensions, for example IMG3.JPG. The
  // others are lower case, for example img1.jpg. This makes 12 JPEGs in all.
  for (int i = 1; i <= 12; ++i) t.write("pictures/" + (i % 3 ? numbered("img", i) : "IMG" + std::to_string(i) + ".JPG"), "jpeg");
  // Text, video and ".jpeg" files must all be skipped. The check below shows that ".jpeg" does not
  // count as a JPEG here.
  for (const char* other : {"notes.txt", "clip.mpg", "photo.jpeg"}) t.write(std::string("pictures/") + other, "x");
  startWith("");
  auto* page = &openPage<TFmStep2>();
  dialogs.newNames = {"Holiday"};  // no set is current: Import runs New first
  platform.folderBrowser.answers = {QString::fromStdString(t.path() + "pictures")};
  page->BtnImportClick();
  EXPECT_EQ(platform.folderBrowser.prompts.value(0), "Select a folder containing slideshow images");
  std::set<std::string> listed;
  for (int row = 1; row <= 12; ++row) listed.insert(page->Grid1->cell(1, row).toStdString());
  EXPECT_EQ(listed.size(), 12u);
  // Row 13 stays empty: exactly the 12 pictures were listed.
  EXPECT_EQ(page->Grid1->cell(1, 13), "");
  for (const std::string& name : listed) EXPECT_TRUE(fs::exists(slideshow("Holiday") + name)) << name;
  EXPECT_FALSE(fs::exists(slideshow("Holiday") + "notes.txt"));
  EXPECT_FALSE(fs::exists(slideshow("Holiday") + "photo.jpeg"));
}

TEST_F(SetEditorTest, AClearedIntervalSavesAnEmptyValueAndNoSetWritesAnEmptyName) {
  writeSlideshow("Beach", 1);
  startWith("[Step2]\r\nCurSlideShow=Beach\r\n");
  auto* page = &openPage<TFmStep2>();
  page->EdInterval->clear();
  // The interval field has an input mask, so a cleared field still displays the spaces and the
  // colon. Its saved value is empty.
  EXPECT_EQ(page->EdInterval->displayText(), "  :  ");
  page->closePage();
  EXPECT_EQ(iniValue(slideshow("Beach") + "Slideshow.ini", "Slideshow Options", "Cycle Interval"), "");

  // An empty CurSlideShow opens the page without a set. Closing it writes the empty name back
  // instead of skipping the key.
  startWith("[Step2]\r\nCurSlideShow=\r\n");
  auto* none = &openPage<TFmStep2>();
  none->closePage();
  EXPECT_EQ(iniValue(settingsFile(), "Step2", "CurSlideShow"), "");
}

TEST_F(SetEditorTest, AFileThatCannotBeCopiedLeavesTheCellAndIsNamed) {
  writeSlideshow("Beach", 1);
  startWith("[Step2]\r\nCurSlideShow=Beach\r\n");
  auto* page = &openPage<TFmStep2>();
  const QString missing = QString::fromStdString(t.path() + "nowhere/lost.jpg");
  // A source that does not exist returns false, leaves p1.jpg in the cell and names the lost file
  // in a message.
  EXPECT_FALSE(page->importIntoCell(missing, 1, 1));
  EXPECT_EQ(page->Grid1->cell(1, 1), "p1.jpg");
  EXPECT_TRUE(messageTexts().join("\n").contains("lost.jpg"));

  // Answering No to overwriting keeps the set's file of that name, which the cell then names.
  t.write("area/Custom/Slideshow/Beach/same.jpg", "the set's own");
  const std::string source = t.write("elsewhere/same.jpg", "another");
  page->overwritePrompt = true;
  platform.messages.yesNoAnswers = {false};
  // Answering No to overwrite still returns true: the set already has a same.jpg, so the cell
  // names it and its content is kept.
  EXPECT_TRUE(page->importIntoCell(QString::fromStdString(source), 1, 2));
  EXPECT_EQ(page->Grid1->cell(1, 2), "same.jpg");
  EXPECT_EQ(read(slideshow("Beach") + "same.jpg"), "the set's own");
}

TEST_F(SetEditorTest, BrowseAndTheSoundFileCopyTheChosenFileAndNameIt) {
  writeSlideshow("Beach", 2);
  startWith("[Step2]\r\nCurSlideShow=Beach\r\n");
  auto* page = &openPage<TFmStep2>();
  // A copy of the dialog settings, so the test can check that Browse puts the page's own filter
  // back afterwards.
  const DialogChoice before = page->OpenDialog;
  const std::string picture = t.write("photos/dune.jpg", "a dune");
  const std::string tune = t.write("music/tide.mp3", "a tune");
  auto& files = platform.folderBrowser;

  page->Grid1->setCurrentCell(1, 2);
  files.fileAnswers = {QString::fromStdString(picture)};
  page->BtnBrowseClick();
  ASSERT_EQ(files.fileRequests.size(), 1u);
  // Browse offers two filters, with JPG second and selected as index 2, counting from 1.
  EXPECT_EQ(files.fileRequests[0].nameFilters.size(), 2);
  EXPECT_TRUE(files.fileRequests[0].nameFilters[1].startsWith("JPG files")) << files.fileRequests[0].nameFilters[1].toStdString();
  EXPECT_EQ(files.fileRequests[0].selectedFilter, 2);
  EXPECT_EQ(page->Grid1->cell(1, 2), "dune.jpg");
  EXPECT_EQ(read(slideshow("Beach") + "dune.jpg"), "a dune");
  EXPECT_EQ(page->OpenDialog.filter, before.filter);  // the page's own filter is back
  // The folder of the chosen picture becomes the remembered folder.
  EXPECT_EQ(page->initialDir, t.path() + "photos");

  // Cancelled: nothing changes.
  page->Grid1->setCurrentCell(1, 1);
  // No file answer is queued, so Browse is cancelled. The request is still recorded, which is why
  // the sound request below is the third.
  page->BtnBrowseClick();
  EXPECT_EQ(page->Grid1->cell(1, 1), "p1.jpg");

  files.fileAnswers = {QString::fromStdString(tune)};
  page->BtnSoundClick();
  ASSERT_EQ(files.fileRequests.size(), 3u);
  EXPECT_TRUE(files.fileRequests[2].nameFilters[0].startsWith("Sound files")) << files.fileRequests[2].nameFilters[0].toStdString();
  // Sound starts in the folder that Browse remembered.
  EXPECT_EQ(files.fileRequests[2].initialFolder.toStdString(), t.path() + "photos");  // remembered from Browse
  EXPECT_EQ(page->EdSound->text(), "tide.mp3");
  EXPECT_EQ(read(slideshow("Beach") + "tide.mp3"), "a tune");

  // A sound file that cannot be copied leaves the field as it was.
  files.fileAnswers = {QString::fromStdString(t.path() + "music/gone.mp3")};
  // gone.mp3 was never written, so the copy fails and the field keeps tide.mp3.
  page->BtnSoundClick();
  EXPECT_EQ(page->EdSound->text(), "tide.mp3");
  EXPECT_TRUE(messageTexts().join("\n").contains("gone.mp3"));

  page->closePage();
  const SlideshowSet saved = readSlideshowSet(slideshow("Beach"), ReadMode::Editor);
  // Index 1 is row 2, which Browse filled.
  EXPECT_EQ(saved.images.at(1).file, "dune.jpg");
  EXPECT_EQ(saved.audioFile, "tide.mp3");
}

// ---- thumbnails -------------------------------------------------------------------------

class ThumbnailEditorTest : public SetEditorTest {
 protected:
  void writeThumbnails(const std::string& name, int n) {
    // Each image line is file, caption and link, which fill grid columns 1, 2 and 3. The options
    // set a title caption and an interval.
    std::string ini = "[Thumbnail Options]\r\nTitle Caption=My Tours\r\nCycle Interval=00:20\r\n[Images]\r\n";
    for (int i = 1; i <= n; ++i)
      ini += "Image" + std::to_string(i) + "=" + numbered("t", i) + "|Cap " + std::to_string(i) + "|Link " +
             std::to_string(i) + "\r\n";
    t.write("area/Custom/Thumbnail/" + name + "/Thumbnail.ini", ini);
  }
  TFmStep3* openOn(const std::string& set) {
    // openOn makes the named thumbnail set current and opens step 3 on it.
    startWith("[Step3]\r\nCurThumbnail=" + set + "\r\n");
    return &openPage<TFmStep3>();
  }
};

TEST_F(ThumbnailEditorTest, FifteenThumbnailsLoadAndAreKept) {
  writeThumbnails("Tours", 15);
  auto* page = openOn("Tours");
  EXPECT_EQ(page->EdTitleCaption->text(), "My Tours");
  // Column 3 of row 15 shows the link of the last image.
  EXPECT_EQ(page->Grid1->cell(3, 15), "Link 15");
  page->closePage();
  const ThumbnailSet set = readThumbnailSet(thumbnail("Tours"), ReadMode::Editor);
  ASSERT_EQ(set.images.size(), 15u);
  EXPECT_EQ(set.images[14].file, "t15.jpg");
  EXPECT_EQ(set.titleCaption, "My Tours");
  EXPECT_EQ(iniValue(settingsFile(), "Step3", "CurThumbnail"), "Tours");
}

TEST_F(ThumbnailEditorTest, DoubleClickingThumbnailsLinksToTheChosenSetAndCopiesIt) {
  writeThumbnails("Tours", 2);
  writeThumbnails("Start", 1);
  auto* page = openOn("Start");
  // The cursor is in the caption column. The double-click must still move it to column 3 before
  // writing the link.
  page->Grid1->setCurrentCell(2, 1);
  dialogs.pickAnswers = {QString("Tours")};
  QLabel* label = page->FileTypes->labelNamed("Thumbnails");
  ASSERT_NE(label, nullptr);
  page->FileTypes->click(*label);
  page->FileTypes->doubleClick(*label);
  EXPECT_EQ(page->Grid1->Col(), 3);
  EXPECT_EQ(page->Grid1->cell(3, 1), "Thumbnail Tours");
  // Linking to a library set also copies that set into the provider folder A.
  EXPECT_TRUE(fs::exists(area + "Projects/Show/A/Tours/Thumbnail.ini"));
}

TEST_F(ThumbnailEditorTest, LinkOutsideTheLinkColumnDoesNothing) {
  writeThumbnails("Start", 1);
  auto* page = openOn("Start");
  // TavoSetup.exe is chosen as the link type before either click.
  page->FileTypes->click(*page->FileTypes->labelNamed("TavoSetup.exe"));
  page->Grid1->setCurrentCell(2, 1);
  // In column 2 the Link button does nothing, so the old link stays.
  page->BtnLinkClick();
  EXPECT_EQ(page->Grid1->cell(3, 1), "Link 1");
  page->Grid1->setCurrentCell(3, 1);
  page->BtnLinkClick();
  EXPECT_EQ(page->Grid1->cell(3, 1), "TavoSetup");
}

TEST_F(ThumbnailEditorTest, AProviderSetThatDiffersIsReplacedOnlyWhenTheAuthorAgrees) {
  writeThumbnails("Tours", 2);
  writeThumbnails("Start", 1);
  // The provider's copy of Tours is made different from the library's. Linking to it then raises
  // the Yes/No question.
  t.write("area/Projects/Show/A/Tours/Thumbnail.ini", "edited by hand");
  auto* page = openOn("Start");
  page->FileTypes->click(*page->FileTypes->labelNamed("Thumbnails"));
  page->Grid1->setCurrentCell(3, 1);

  // No keeps the provider's copy, but the cell is linked all the same.
  platform.messages.yesNoAnswers = {false};
  dialogs.pickAnswers = {QString("Tours")};
  page->BtnLinkClick();
  EXPECT_EQ(read(area + "Projects/Show/A/Tours/Thumbnail.ini"), "edited by hand");
  EXPECT_EQ(page->Grid1->cell(3, 1), "Thumbnail Tours");  // still linked: the provider has that set

  platform.messages.yesNoAnswers = {true};
  dialogs.pickAnswers = {QString("Tours")};
  page->BtnLinkClick();
  // Yes replaces the provider's copy with the library file byte for byte.
  EXPECT_EQ(read(area + "Projects/Show/A/Tours/Thumbnail.ini"), read(thumbnail("Tours") + "Thumbnail.ini"));

  // Now that both are the same, nothing is asked.
  const std::size_t asked = platform.messages.shown.size();
  dialogs.pickAnswers = {QString("Tours")};
  page->BtnLinkClick();
  // The message count stays the same, so the third link shows no question.
  EXPECT_EQ(platform.messages.shown.size(), asked);
}

TEST_F(ThumbnailEditorTest, NewWithAnEmptyNameKeepsTheSetButTakesTheTitle) {
  writeThumbnails("Tours", 1);
  auto* page = openOn("Tours");
  // The answer pairs an empty set name with a title. The title is taken, but no new set is made.
  dialogs.twoStringAnswers = {std::make_pair(QString(), QString("Only a title"))};
  page->BtnNewClick();
  ASSERT_EQ(dialogs.twoStringRequests.size(), 1u);
  EXPECT_EQ(dialogs.twoStringRequests[0].caption, "New Thumbnail");
  EXPECT_EQ(dialogs.twoStringRequests[0].label1, "Thumbnail Name");
  EXPECT_EQ(dialogs.twoStringRequests[0].label2, "Title Caption");
  EXPECT_EQ(page->currentSet, "Tours");
  EXPECT_EQ(page->Grid1->cell(1, 1), "t1.jpg");
  EXPECT_EQ(page->EdTitleCaption->text(), "Only a title");

  // A name and a title create and open the set Fresh. Closing the page saves Fresh with that
  // title.
  dialogs.twoStringAnswers = {std::make_pair(QString("Fresh"), QString("Fresh title"))};
  page->BtnNewClick();
  EXPECT_EQ(page->currentSet, "Fresh");
  page->closePage();
  EXPECT_EQ(readThumbnailSet(thumbnail("Fresh"), ReadMode::Editor).titleCaption, "Fresh title");
}

TEST_F(ThumbnailEditorTest, TheFileTypeLabelsBuildTheLinkDialogsFilter) {
  writeThumbnails("Tours", 1);
  auto* page = openOn("Tours");
  page->FileTypes->click(*page->FileTypes->labelNamed("2.  Video Formats -"));
  // A group click builds the list of all groups after All files. The test checks that Web Links
  // comes first and that Image Formats is in the list.
  const QString groups = QString::fromStdString(page->OpenDialog.filter);
  EXPECT_TRUE(groups.startsWith("All files (*.*)|*.*|Web Links")) << groups.toStdString();
  EXPECT_TRUE(groups.contains("Image Formats")) << groups.toStdString();
  // The video group is the third entry, counting from 1 with All files first.
  EXPECT_EQ(page->OpenDialog.filterIndex, 3);
  EXPECT_EQ(page->linkKind, LinkKind::File);

  page->FileTypes->click(*page->FileTypes->labelNamed("MPG,"));
  // A single type puts its filter before All files, as in the page base test.
  EXPECT_TRUE(page->OpenDialog.filter.starts_with("MPG files (*.mpg)|*.MPG|All files (*.*)"))
      << page->OpenDialog.filter;

  page->FileTypes->click(*page->FileTypes->LbChange);
  EXPECT_EQ(page->linkKind, LinkKind::Provider);
  EXPECT_TRUE(page->FileTypes->LbChange->styleSheet().contains(kHighlightColour));
}

TEST_F(ThumbnailEditorTest, LinkToAFileOffersTheChosenTypesAndCopiesTheFileIntoTheSet) {
  writeThumbnails("Tours", 2);
  auto* page = openOn("Tours");
  const std::string clip = t.write("clips/harbour.mpg", "moving pictures");
  auto& files = platform.folderBrowser;
  page->FileTypes->click(*page->FileTypes->labelNamed("MPG,"));
  // Cell (3, 2) is the link column of the second image.
  page->Grid1->setCurrentCell(3, 2);
  files.fileAnswers = {QString::fromStdString(clip)};
  page->BtnLinkClick();
  ASSERT_EQ(files.fileRequests.size(), 1u);
  // The MPG choice made before the click is offered first in the file dialog.
  EXPECT_TRUE(files.fileRequests[0].nameFilters[0].startsWith("MPG files")) << files.fileRequests[0].nameFilters[0].toStdString();
  EXPECT_EQ(page->Grid1->cell(3, 2), "harbour.mpg");
  EXPECT_EQ(read(thumbnail("Tours") + "harbour.mpg"), "moving pictures");

  // Cancelled, and a file that cannot be copied: the link stays.
  page->BtnLinkClick();
  files.fileAnswers = {QString::fromStdString(t.path() + "clips/gone.mpg")};
  page->BtnLinkClick();
  EXPECT_EQ(page->Grid1->cell(3, 2), "harbour.mpg");

  // Browse offers pictures first.
  page->Grid1->setCurrentCell(1, 1);
  page->BtnBrowseClick();
  ASSERT_EQ(files.fileRequests.size(), 4u);
  EXPECT_TRUE(files.fileRequests[3].nameFilters[0].startsWith("JPG files")) << files.fileRequests[3].nameFilters[0].toStdString();
  // In step 3, Browse puts JPG first, so it is selected as index 1. In step 2 it was second and
  // selected as index 2.
  EXPECT_EQ(files.fileRequests[3].selectedFilter, 1);
  // No file answer is queued, so Browse is cancelled and t1.jpg stays.
  EXPECT_EQ(page->Grid1->cell(1, 1), "t1.jpg");
}

// "|" separates the fields of a set's lines: a caption, text or link cell
// refuses it as the ticker editor does, instead of losing what follows it.
TEST_F(SetEditorTest, CaptionTextAndLinkCellsRefuseTheFieldSeparator) {
  // Both pages are made current so one session can open step 2 and then step 3.
  writeSlideshow("Beach", 1);
  t.write("area/Custom/Thumbnail/Harbour/Thumbnail.ini", "[Images]\r\nImage1=p1.jpg|One|\r\n");
  startWith("[Step2]\r\nCurSlideShow=Beach\r\n[Step3]\r\nCurThumbnail=Harbour\r\n");
  // The lambda returns void, so ASSERT can stop it early when no editor opens. It opens the editor
  // on row 1 of the given column and feeds the validator a text containing "|".
  auto check = [](TQxGrid& grid, int col, bool refuses) {
    SCOPED_TRACE(col);
    grid.setCurrentCell(col, 1);
    // Grid coordinates include the fixed title row and number column, while model indexes do not.
    // The fixed counts are therefore subtracted.
    grid.edit(grid.model()->index(1 - grid.FixedRows(), col - grid.FixedCols()));
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QString text = "Harbour at dawn | sunrise";
    int pos = 0;
    // An editor without a validator counts as accepting, so a column that does not refuse fails
    // the check.
    const QValidator::State state = editor->validator() ? editor->validator()->validate(text, pos) : QValidator::Acceptable;
    EXPECT_EQ(state == QValidator::Invalid, refuses);
    if (refuses) {
      EXPECT_EQ(editor->toolTip(), kNoSeparatorHint);
    }
    // The editor is closed before the next column is opened.
    grid.commitOpenEditor();
  };
  auto* slides = &openPage<TFmStep2>();
  for (int col : {2, 3, 4}) check(*slides->Grid1, col, true);
  // Closes the slideshow page before the thumbnail page is opened in the same session.
  slides->closePage();
  auto* thumbs = &openPage<TFmStep3>();
  for (int col : {2, 3}) check(*thumbs->Grid1, col, true);
}

}  // namespace
}  // namespace tavo::creator::test
