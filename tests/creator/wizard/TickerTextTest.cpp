// SPDX-License-Identifier: Apache-2.0
// The ticker text editor: modes, loading and saving on every close, Open and
// Save As in the text library, and the refusal of "|" in the cells.

#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QValidator>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmTickerText.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// Tests the ticker text editor on the provider folder "News" of presentation "Show". SetUp creates
// that folder, starts the session on the presentation and notes the shared text library under
// Custom/Text Files. editor() builds a TFmTickerText for one file name in that folder and calls
// FormShow(), so the grid is loaded before a test reads it. Closing with either accept() or
// reject() saves the grid as CRLF lines of "text|hotlink". Open and Save As work in the library,
// with chooseFile and the fixture's queued dialog answers giving the author's choices.
class TickerTextTest : public CreatorFixture {
 protected:
  void SetUp() override {
    // The presentation folder ends with a separator, so "News" is appended directly. provider
    // itself has no trailing separator, so later paths add "/".
    provider = presentation("Show") + "News";
    fs::create_directories(provider);
    startOn("Show");
    library = area + "Custom/Text Files/";
  }
  // Each call builds a new editor, owned by the returned pointer.
  std::unique_ptr<TFmTickerText> editor(const std::string& fileName) {
    auto e = std::make_unique<TFmTickerText>(*session, nullptr, fileName, provider);
    e->FormShow();
    return e;
  }
  std::string provider, library;
};

// Only the exact name "Adstream.txt" selects streaming ad mode. "adstream.txt" differs in case
// only and stays in ticker mode.
TEST_F(TickerTextTest, TheModeFollowsTheExactFileName) {
  struct Case {
    const char* file;
    const char* caption;
    bool second;
  };
  const Case cases[] = {{"Ticker.txt", "Tavo Player Ticker Text - Ticker.txt", true},
                        {"Adstream.txt", "Streaming Ad Text - Adstream.txt", false},
                        {"adstream.txt", "Tavo Player Ticker Text - adstream.txt", true}};
  for (const Case& c : cases) {
    auto e = editor(c.file);
    EXPECT_EQ(e->windowTitle(), c.caption);
    // isVisibleTo checks the label against the editor, because the editor window itself is never
    // shown.
    EXPECT_EQ(e->LbSecond->isVisibleTo(e.get()), c.second) << c.file;
    EXPECT_EQ(e->Grid->titles(), (QStringList{"Ticker Idle Text", "Hotlink"})) << c.file;
    // Only the streaming ad mode mentions "streaming ad" in its top instruction.
    EXPECT_EQ(e->mode.topInstruction.find("streaming ad") != std::string::npos, !c.second) << c.file;
  }
}

TEST_F(TickerTextTest, ClosingWithoutChangesRewritesTheFileAndKeepsEveryLine) {
  // The first line has a third field, the second line is empty, and "Second" has no hotlink. Ten
  // more lines follow, 13 lines in all.
  std::string bytes = "First|Slideshow Beach|dropped\r\n\r\nSecond\r\n";
  for (int i = 3; i <= 12; ++i) bytes += "Line " + std::to_string(i) + "|www.example.com/" + std::to_string(i) + "\r\n";
  t.write("area/Projects/Show/News/Ticker.txt", bytes);
  auto e = editor("Ticker.txt");
  EXPECT_GE(e->Grid->RowCount(), 14);
  EXPECT_EQ(e->Grid->cell(0, 13), "Line 12");
  // Closing without changes still saves the file.
  e->reject();  // the close box
  // On save, the third field is dropped, the empty line is left out and "Second" gets an empty
  // hotlink.
  std::string expected = "First|Slideshow Beach\r\nSecond|\r\n";
  for (int i = 3; i <= 12; ++i) expected += "Line " + std::to_string(i) + "|www.example.com/" + std::to_string(i) + "\r\n";
  EXPECT_EQ(read(provider + "/Ticker.txt"), expected);
}

TEST_F(TickerTextTest, AMissingFileIsCreatedOnCloseAndAnExistingOneIsFoundWhateverItsCase) {
  auto e = editor("Adstream.txt");
  // Adstream.txt does not exist yet; the cell typed here is what creates it on close.
  e->Grid->setCell(0, 1, "Buy now");
  e->accept();
  EXPECT_EQ(read(provider + "/Adstream.txt"), "Buy now|\r\n");

  t.write("area/Projects/Show/News/ticker.TXT", "Old|\r\n");
  // The file on disk is "ticker.TXT", and asking for "Ticker.txt" finds it whatever its case.
  auto f = editor("Ticker.txt");
  EXPECT_EQ(f->Grid->cell(0, 1), "Old");
  f->Grid->setCell(0, 1, "New");
  f->accept();
  EXPECT_EQ(read(provider + "/ticker.TXT"), "New|\r\n");
  // The save goes back to the file that was found, and no file is made under the requested
  // spelling.
  EXPECT_FALSE(fs::exists(provider + "/Ticker.txt"));
}

TEST_F(TickerTextTest, OpenSavesFirstThenEditsGoToTheLibraryFile) {
  t.write("area/Custom/Text Files/Shared.txt", "Shared line|Subscriber News\r\n");
  auto e = editor("Ticker.txt");
  e->Grid->setCell(0, 1, "Provider line");
  QString offeredFilter, offeredFolder;
  // chooseFile replaces the file dialog. It receives the filter and the starting folder, and
  // returns the path picked.
  e->chooseFile = [&](const QString& filter, const QString& folder) {
    offeredFilter = filter;
    offeredFolder = folder;
    return QString::fromStdString(library + "Shared.txt");
  };
  e->BtnOpenClick();
  EXPECT_EQ(offeredFilter, "All files (*.*);;Text files (*.txt)");
  EXPECT_EQ(offeredFolder.toStdString(), library);
  // Open first saves the provider file with the edit made before it.
  EXPECT_EQ(read(provider + "/Ticker.txt"), "Provider line|\r\n");
  EXPECT_EQ(e->Grid->cell(0, 1), "Shared line");
  // After Open, the title shows the full library path instead of the bare file name.
  EXPECT_EQ(e->windowTitle().toStdString(), "Tavo Player Ticker Text - " + library + "Shared.txt");
  e->Grid->setCell(0, 2, "Added");
  e->accept();
  // Later edits go to the library file; row 2 is appended after its existing line.
  EXPECT_EQ(read(library + "Shared.txt"), "Shared line|Subscriber News\r\nAdded|\r\n");
  EXPECT_EQ(read(provider + "/Ticker.txt"), "Provider line|\r\n");
}

// A Save As answer stays a plain name inside the library; refused answers ask again.
TEST_F(TickerTextTest, SaveAsKeepsTheAnswerInsideTheLibrary) {
  t.write("area/Custom/Text Files/Taken.txt", "old\r\n");
  auto e = editor("Ticker.txt");
  e->Grid->setCell(0, 1, "Line");
  // "../x" leaves the library, "" is empty and "a/b" holds a separator, so all three are refused.
  // "Taken.txt" already exists, so the author is asked whether to overwrite it.
  dialogs.inputAnswers = {QString("../x"), QString(""), QString("a/b"), QString("Taken.txt")};
  // The one yes/no answer confirms overwriting Taken.txt.
  platform.messages.yesNoAnswers = {true};
  e->BtnSaveAsClick();
  ASSERT_GE(dialogs.inputs.size(), 1u);
  EXPECT_EQ(dialogs.inputs[0].caption, "Save As");
  EXPECT_EQ(dialogs.inputs[0].second, "Save Ticker.txt As");
  EXPECT_EQ(dialogs.inputs[0].third, "Ticker.txt");
  EXPECT_EQ(dialogs.inputs.size(), 4u);
  EXPECT_EQ(platform.messages.shown.size(), 4u);  // three refusals, one overwrite question
  // "../x" would have written into Custom, beside the library; nothing was made there.
  EXPECT_FALSE(fs::exists(area + "Custom/x"));
  EXPECT_EQ(read(library + "Taken.txt"), "Line|\r\n");
  // "a/b" created no subfolder in the library.
  EXPECT_EQ(listVisibleSubfoldersSorted(library), std::vector<std::string>{});
}

// Save As leaves a copy in the library; the editor goes on with the channel's
// own file, which keeps every line, later ones too.
TEST_F(TickerTextTest, SaveAsKeepsACopyAndTheChannelFileGoesOnBeingEdited) {
  auto e = editor("Ticker.txt");
  e->Grid->setCell(0, 1, "First");
  dialogs.inputAnswers = {QString("Copy.txt")};
  e->BtnSaveAsClick();
  EXPECT_EQ(read(library + "Copy.txt"), "First|\r\n");
  // After Save As, the editor still works on the channel's file, not the copy.
  EXPECT_EQ(e->currentFile, provider + "/Ticker.txt");
  EXPECT_EQ(e->windowTitle(), "Tavo Player Ticker Text - Ticker.txt");
  e->Grid->setCell(0, 2, "Second");
  e->accept();
  EXPECT_EQ(read(provider + "/Ticker.txt"), "First|\r\nSecond|\r\n");
  EXPECT_EQ(read(library + "Copy.txt"), "First|\r\n");
  // A new editor on the same file reads the second row back.
  EXPECT_EQ(editor("Ticker.txt")->Grid->cell(0, 2), "Second");
}

TEST_F(TickerTextTest, ACellDoesNotTakeTheFieldSeparator) {
  auto e = editor("Ticker.txt");
  QStyleOptionViewItem option;
  // This opens the grid delegate's editor for the first cell, the same way the view does when a
  // cell is edited.
  QWidget* editorWidget = e->Grid->itemDelegate()->createEditor(e->Grid->viewport(), option, e->Grid->model()->index(0, 0));
  auto* edit = qobject_cast<QLineEdit*>(editorWidget);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->validator(), nullptr);
  QString typed = "News | Sport";
  int at = 0;
  // at is the cursor position the validator may move; any value works for this check.
  EXPECT_EQ(edit->validator()->validate(typed, at), QValidator::Invalid);
  QString plain = "News and Sport";
  EXPECT_EQ(edit->validator()->validate(plain, at), QValidator::Acceptable);
  EXPECT_FALSE(edit->toolTip().isEmpty());
  delete editorWidget;
  // Text that reached a cell otherwise never moves into the hotlink.
  e->Grid->setCell(0, 1, "a|b");
  e->accept();
  // A "|" set directly in a cell is removed on save, so "a|b" becomes "ab" and never splits into
  // the hotlink.
  EXPECT_EQ(read(provider + "/Ticker.txt"), "ab|\r\n");
}

}  // namespace
}  // namespace tavo::creator::test
