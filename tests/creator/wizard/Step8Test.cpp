// SPDX-License-Identifier: Apache-2.0
// The button page on a temporary work area: buttons read in file order and
// written under their row numbers (and what the player then reads), the
// browse by link kind, the file-type labels, and imports.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmStep8.h"
#include "format/ProviderSettings.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

class Step8Test : public CreatorFixture {
 protected:
  // Each test starts with empty !Tavo.ini files for A and B. The session is only started in
  // open(), so a test can write its files first.
  Step8Test() {
    show = presentation("Show");
    for (const char* provider : {"A", "B"}) t.write("area/Projects/Show/" + std::string(provider) + "/!Tavo.ini", "");
    writeSettings("[General]\r\nCurProject=Show\r\n");
  }
  // open() reopens the last presentation named in the settings, selects provider A (index 0) and
  // keeps the page for the row helpers.
  TFmStep8& open() {
    start();
    session->reopenLastPresentation();
    session->presentation.currentProvider = 0;
    page = &openPage<TFmStep8>();
    return *page;
  }
  QString name(int row) const { return page->Grid->cell(TFmStep8::kColName, row); }
  QString action(int row) const { return page->Grid->cell(TFmStep8::kColAction, row); }
  void setRow(int row, const QString& n, const QString& a) {
    page->Grid->setCell(TFmStep8::kColName, row, n);
    page->Grid->setCell(TFmStep8::kColAction, row, a);
  }
  // A missing caption is reported as a test failure.
  QLabel& label(const char* caption) {
    QLabel* l = page->FileTypes->labelNamed(caption);
    if (!l) ADD_FAILURE() << "no label " << caption;
    return *l;
  }
  std::string show;
  TFmStep8* page = nullptr;
};

// Button7 is loaded into row 1 because rows follow file order, not key numbers. Row 3 has a name
// without an action and row 4 an action without a name, so neither is written. That leaves four
// keys, the pairs for rows 2 and 5, and the stale Button7 is removed.
TEST_F(Step8Test, RowsTwoAndFiveAreWrittenUnderTheirNumbersAndReadBackIntoRowsOneAndTwo) {
  t.write("area/Projects/Show/A/!Tavo.ini",
          "[Sponsor Options]\r\nCaption Text=Kept\r\n[Buttons]\r\nButton7=Old\r\nAction7=old.htm\r\n");
  TFmStep8& p = open();
  ASSERT_EQ(p.Grid->RowCount(), 11);  // ten rows besides the titles
  EXPECT_EQ(name(1), "Old");
  p.Grid->clearCells();
  setRow(2, QString::fromUtf8("Caf\u00e9 Map"), "TownMap.htm");
  setRow(3, "No action", "");
  setRow(4, "", "orphan.htm");
  setRow(5, " Ferry ", "Subscriber B");
  // Moving to B saves A and shows B's empty grid.
  p.BtnNextProviderClick();  // saves A
  EXPECT_EQ(p.CBxProviders->currentText(), "B");
  EXPECT_EQ(name(2), "");

  const ProfileFile file = ProfileFile::load(show + "A/!Tavo.ini");
  EXPECT_EQ(file.sectionEntries("Buttons").size(), 4u);
  // The é is written as the single byte 0xE9, not as UTF-8.
  EXPECT_EQ(file.value("Buttons", "Button2"), "Caf\xE9 Map");  // single-byte, as the player reads it
  EXPECT_EQ(file.value("Buttons", "Action5"), "Subscriber B");
  EXPECT_EQ(file.value("Buttons", "Button5"), " Ferry ");  // as typed, not trimmed
  EXPECT_FALSE(file.hasKey("Buttons", "Button3"));
  EXPECT_FALSE(file.hasKey("Buttons", "Action4"));
  EXPECT_FALSE(file.hasKey("Buttons", "Button7"));
  EXPECT_EQ(file.value("Sponsor Options", "Caption Text"), "Kept");
  // The player shows buttons 2 and 5 and hides the others.
  const auto player = provider::readButtons(file, ReadMode::Player);
  ASSERT_EQ(player.size(), 2u);
  EXPECT_EQ(player[0].number, 2);
  EXPECT_EQ(player[0].action, "TownMap.htm");
  EXPECT_EQ(player[1].number, 5);
  EXPECT_EQ(player[1].caption, " Ferry ");

  // Coming back to A reloads it in file order, so the buttons saved under numbers 2 and 5 land in
  // rows 1 and 2.
  p.BtnPriorProviderClick();  // saves B (nothing) and loads A again
  EXPECT_EQ(name(1), QString::fromUtf8("Caf\u00e9 Map"));
  EXPECT_EQ(action(1), "TownMap.htm");
  EXPECT_EQ(name(2), " Ferry ");
  EXPECT_EQ(action(2), "Subscriber B");
  EXPECT_EQ(name(3), "");
  EXPECT_FALSE(ProfileFile::load(show + "B/!Tavo.ini").hasKey("Buttons", "Button1"));
}

// Keys match in any case, so button3 pairs with ACTION3. "Caption" is not a button key. Button2
// has no action and still loads, with an empty action.
TEST_F(Step8Test, AHandWrittenSectionLoadsInFileOrderAndKeepsEveryPair) {
  std::string buttons = "[Buttons]\r\nbutton3=Third\r\nACTION3=third.htm\r\nButton1=First\r\nAction1=first.htm\r\n"
                        "Caption=not a button\r\nButton2=Lonely\r\nButton4=Four\r\nAction4=four.htm\r\n";
  for (int n = 5; n <= 12; ++n)
    buttons += "Button" + std::to_string(n) + "=B" + std::to_string(n) + "\r\nAction" + std::to_string(n) + "=a\r\n";
  t.write("area/Projects/Show/A/!Tavo.ini", buttons);
  TFmStep8& p = open();
  const std::vector<std::pair<QString, QString>> expected = {
      {"Third", "third.htm"}, {"First", "first.htm"}, {"Lonely", ""}, {"Four", "four.htm"}, {"B5", "a"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(name(row), expected[i].first) << "row " << row;
    EXPECT_EQ(action(row), expected[i].second) << "row " << row;
  }
  // Twelve pairs and a lone name: the grid grows so that each gets a row.
  EXPECT_EQ(name(12), "B12");
  EXPECT_GE(p.Grid->RowCount(), 13);
  p.closePage();
  // The lone name is dropped; the others are written under their new rows.
  const ProfileFile file = ProfileFile::load(show + "A/!Tavo.ini");
  // Row 3 holds the lone name and is dropped on saving, so no Button3 key is written, while Third
  // from row 1 becomes Button1.
  EXPECT_EQ(file.value("Buttons", "Button1"), "Third");
  EXPECT_FALSE(file.hasKey("Buttons", "Button3"));
  EXPECT_EQ(file.value("Buttons", "Button12"), "B12");
}

TEST_F(Step8Test, BrowseWritesTheActionOfTheChosenLinkKind) {
  t.write("area/Custom/Slideshow/Harbour/Slideshow.ini", "[Images]\r\nImage1=a.jpg\r\n");
  t.write("area/Custom/Slideshow/Harbour/a.jpg", "x");
  t.write("area/Custom/Thumbnail/Tours/Thumbnail.ini", "[Images]\r\n");
  TFmStep8& p = open();
  struct Case {
    const char* label;
    std::optional<QString> pick;  // the pick list's answer; nothing: cancelled
    const char* action;           // the cell afterwards
    const char* copiedFile;       // a file the set copy brings into the provider folder
  };
  // Each case uses the next row. A provider pick becomes "Subscriber <name>". Slideshow and
  // Thumbnail picks become "<Kind> <set>" and copy the set's folder into A. A cancelled pick
  // leaves "before".
  const Case cases[] = {
      {"Provider,", "B", "Subscriber B", nullptr},
      {"Slideshows,", "Harbour", "Slideshow Harbour", "Harbour/a.jpg"},
      {"Thumbnails", "Tours", "Thumbnail Tours", "Tours/Thumbnail.ini"},
      {"Slideshows,", std::nullopt, "before", nullptr},
  };
  int row = 1;
  for (const Case& c : cases) {
    setRow(row, "Name", "before");
    p.Grid->setCurrentCell(TFmStep8::kColAction, row);
    p.FileTypes->click(label(c.label));
    dialogs.pickAnswers = {c.pick};
    p.BtnBrowseClick();
    EXPECT_EQ(action(row), c.action) << c.label;
    EXPECT_EQ(name(row), "Name") << c.label;
    if (c.copiedFile) {
      EXPECT_TRUE(fs::exists(show + "A/" + c.copiedFile)) << c.label;
    }
    ++row;
  }
  EXPECT_EQ(dialogs.picksShown.at(0).caption, "Select Content Provider");
  EXPECT_EQ(dialogs.picksShown.at(1).caption, "Select Slideshow");

  // "TavoSetup.exe", double-clicked anywhere: the current row's action, and the name is replaced.
  setRow(row, "Setup", "");
  p.Grid->setCurrentCell(TFmStep8::kColName, row);
  p.FileTypes->doubleClick(label("TavoSetup.exe"));
  EXPECT_EQ(p.Grid->Col(), TFmStep8::kColAction);
  EXPECT_EQ(action(row), "TavoSetup");
  EXPECT_EQ(name(row), "Install Presentation");
}

// A's copy of the Harbour set differs from the library's copy. Answering no keeps A's file but
// still sets the link. Answering yes overwrites the file with the library version.
TEST_F(Step8Test, ASetEditedInTheProviderIsReplacedOnlyWhenTheAuthorAgrees) {
  t.write("area/Custom/Slideshow/Harbour/a.jpg", "library");
  t.write("area/Projects/Show/A/Harbour/a.jpg", "edited here");
  TFmStep8& p = open();
  p.Grid->setCurrentCell(TFmStep8::kColAction, 1);
  p.FileTypes->click(label("Slideshows,"));
  platform.messages.yesNoAnswers = {false};
  dialogs.pickAnswers = {QString("Harbour")};
  p.BtnBrowseClick();
  EXPECT_EQ(read(show + "A/Harbour/a.jpg"), "edited here");
  EXPECT_EQ(action(1), "Slideshow Harbour");  // kept, and still linked

  platform.messages.yesNoAnswers = {true};
  dialogs.pickAnswers = {QString("Harbour")};
  p.BtnBrowseClick();
  EXPECT_EQ(read(show + "A/Harbour/a.jpg"), "library");
}

// The TXT label selects the File kind and its filter. Browsing copies the chosen file into A,
// stores its bare name, and points initialDir at the library's Text Files folder.
TEST_F(Step8Test, ATextLibraryFileIsChosenWithTheTxtLabelAndImported) {
  const std::string text = t.write("area/Custom/Text Files/Ferry Times.txt", "Monday|\r\n");
  TFmStep8& p = open();
  p.Grid->setCurrentCell(TFmStep8::kColAction, 1);
  setRow(1, "Ferry Times", "");
  p.FileTypes->click(label("TXT,"));
  EXPECT_EQ(p.linkKind, LinkKind::File);
  EXPECT_EQ(p.OpenDialog.filter, "TXT files (*.txt)|*.TXT|All files (*.*)|*.*");
  p.BtnBrowseClick(QString::fromStdString(text));
  EXPECT_EQ(action(1), "Ferry Times.txt");
  EXPECT_EQ(read(show + "A/Ferry Times.txt"), "Monday|\r\n");
  EXPECT_EQ(p.initialDir, area + "Custom/Text Files");

  // A file that cannot be copied leaves the cell as it was and is named.
  p.BtnBrowseClick(QString::fromStdString(t / "gone/Schedule.pdf"));
  EXPECT_EQ(action(1), "Ferry Times.txt");
  ASSERT_FALSE(messageTexts().isEmpty());
  EXPECT_TRUE(messageTexts().back().contains("Schedule.pdf"));
  // Closing the page saves row 1 under Action1.
  p.closePage();
  EXPECT_EQ(ProfileFile::load(show + "A/!Tavo.ini").value("Buttons", "Action1"), "Ferry Times.txt");
}

// The Change caption selects the Provider kind and highlights itself and the Provider label.
// Picking MP3 returns to the File kind and turns Change black again.
TEST_F(Step8Test, TheChangeCaptionActsAsProviderAndTurnsDarkRed) {
  TFmStep8& p = open();
  p.FileTypes->click(*p.FileTypes->LbChange);
  EXPECT_EQ(p.linkKind, LinkKind::Provider);
  EXPECT_TRUE(p.FileTypes->LbChange->styleSheet().contains(kHighlightColour));
  EXPECT_TRUE(label("Provider,").styleSheet().contains(kHighlightColour));
  p.FileTypes->click(label("MP3,"));
  EXPECT_EQ(p.linkKind, LinkKind::File);
  EXPECT_TRUE(p.FileTypes->LbChange->styleSheet().contains("black"));
  // A group label sets the filter of its group.
  QLabel* web = nullptr;
  for (QLabel* l : p.FileTypes->PnTypes->findChildren<QLabel*>())
    if (l->text() == "1.  Web Links -") web = l;
  ASSERT_NE(web, nullptr);
  // Change is clicked first so the group label has a Provider choice to undo. The group label sets
  // filter index 2, whose pattern includes HTM, HTML and RAM.
  p.FileTypes->click(*p.FileTypes->LbChange);
  p.FileTypes->click(*web);  // a group of files: Browse offers files again
  EXPECT_EQ(p.linkKind, LinkKind::File);
  EXPECT_TRUE(p.FileTypes->LbChange->styleSheet().contains("black"));
  EXPECT_EQ(p.OpenDialog.filterIndex, 2);
  EXPECT_NE(p.OpenDialog.filter.find("*.HTM;*.HTML;*.RAM"), std::string::npos);
}

TEST_F(Step8Test, EnterKeepsTheTypedTextAndMovesOnAddingARowAtTheEnd) {
  TFmStep8& p = open();
  panel->show();
  p.Grid->setFocus();
  p.Grid->setCurrentCell(TFmStep8::kColName, 1);
  // F2 opens the cell's line editor. Return commits the typed text and moves right to the Action
  // column of the same row.
  QTest::keyClick(p.Grid, Qt::Key_F2);
  auto* editor = p.Grid->viewport()->findChild<QLineEdit*>();  // the cell's editor
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Ferry");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(name(1), "Ferry");
  EXPECT_EQ(p.Grid->Col(), TFmStep8::kColAction);
  EXPECT_EQ(p.Grid->Row(), 1);

  const int rows = p.Grid->RowCount();
  // Return on the last row's action appends a row and moves to its Name column.
  p.Grid->setCurrentCell(TFmStep8::kColAction, rows - 1);
  QTest::keyClick(p.Grid, Qt::Key_Return);
  EXPECT_EQ(p.Grid->RowCount(), rows + 1);
  EXPECT_EQ(p.Grid->Col(), TFmStep8::kColName);
}

// The wizard opens step 8 on provider B (index 1). Item Up on row 2 swaps the two rows, and Close
// saves B with Down as Button1 and up.htm as Action2.
TEST_F(Step8Test, TheWizardShowsThePageAndSavesItWhenClosed) {
  start();
  session->reopenLastPresentation();
  session->presentation.currentProvider = 1;
  TFmWizard& w = session->wizard();
  w.showWizard();
  w.showStep(8);
  auto* shown = dynamic_cast<TFmStep8*>(w.currentPage());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(w.BtnPrint->text(), "Print Button Assignments");
  EXPECT_EQ(shown->CBxProviders->currentText(), "B");
  shown->Grid->setCell(TFmStep8::kColName, 1, "Up");
  shown->Grid->setCell(TFmStep8::kColAction, 1, "up.htm");
  shown->Grid->setCell(TFmStep8::kColName, 2, "Down");
  shown->Grid->setCell(TFmStep8::kColAction, 2, "down.htm");
  shown->Grid->setCurrentCell(TFmStep8::kColName, 2);
  w.BtnItemUpClick();
  w.BtnCloseClick();
  const ProfileFile file = ProfileFile::load(show + "B/!Tavo.ini");
  EXPECT_EQ(file.value("Buttons", "Button1"), "Down");
  EXPECT_EQ(file.value("Buttons", "Action2"), "up.htm");
}

}  // namespace
}  // namespace tavo::creator::test
