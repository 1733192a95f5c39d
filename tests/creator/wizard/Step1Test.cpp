// SPDX-License-Identifier: Apache-2.0
// Step 1: the content-provider grid carried out on the folders, the list and
// current provider written on close, row moves and deletion, copy and import.

#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/logic/Presentations.h"
#include "creator/wizard/TFmCopySubscriber.h"
#include "creator/wizard/TFmStep1.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;
using Kind = platform::testing::TestMessages::Kind;

// Fixture that writes a presentation "Show" and drives the Step 1 page only through its grid.
// `folder` is set by openWith, and every test then joins provider names onto it to check the disk.
class Step1Test : public CreatorFixture {
 protected:
  // The creator on presentation "Show" with these providers (folders made), at Step 1.
  TFmStep1& openWith(const std::vector<std::string>& providers) {
    // The list is written as numbered keys with CRLF endings. For example, {"A", "B"} gives
    // "Subscriber1=A" and "Subscriber2=B", and an empty vector leaves only the section header.
    std::string ini = "[Subscribers]\r\n";
    for (std::size_t i = 0; i < providers.size(); ++i)
      ini += "Subscriber" + std::to_string(i + 1) + "=" + providers[i] + "\r\n";
    folder = presentation("Show", ini);
    // Each listed provider gets its folder before the creator starts, so the page opens on
    // providers that already exist on disk. Names are joined straight onto `folder`, so it must
    // end with a separator.
    for (const auto& name : providers) fs::create_directories(folder + name);
    startOn("Show");
    session->wizard().showWizard();
    session->wizard().showStep(1);
    // After showStep(1), the wizard's current page must be a TFmStep1, and the check reports it
    // when it is not.
    auto* page = dynamic_cast<TFmStep1*>(session->wizard().currentPage());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // Types `text` into column 1 of `row` as the author would, then enters `next`.
  void type(TFmStep1& page, int row, const QString& text, int next) {
    // The steps follow an author's edit: select the cell, change its text, report the edit text,
    // then move to row `next`. The tests check what the page did on disk only after this last
    // move.
    page.GridSubscribers->setCurrentCell(1, row);
    page.GridSubscribers->setCell(1, row, text);
    page.GridSubscribersSetEditText(text);
    page.GridSubscribers->setCurrentCell(1, next);
  }
  // Column 1 holds the provider name, and providers start at row 1: openWith({"Alpha", ...}) puts
  // Alpha in cell(page, 1).
  QString cell(TFmStep1& page, int row) { return page.GridSubscribers->cell(1, row); }
  // The providers as the next opening of the presentation finds them.
  std::vector<std::string> reopened() {
    // Works on a copy of the session presentation, so reading the list back from disk leaves the
    // session's own list as it was.
    Presentation p = session->presentation;
    loadContentProviders(p);
    return p.contentProviders;
  }
  std::vector<std::string> listed() {
    // Unlike reopened, this clears the copied list first, so only what loadContentProviders reads
    // is returned.
    Presentation p = session->presentation;
    p.contentProviders.clear();
    loadContentProviders(p);
    return p.contentProviders;
  }
  // Showing Step 0 leaves Step 1, and the tests read the list and current provider from session
  // and disk only after this.
  void leave() { session->wizard().showStep(0); }
  std::vector<std::string> subfoldersOf(const std::string& path) { return listVisibleSubfoldersSorted(path); }

  std::string folder;
};

// A typed name in an empty row makes a folder, a new name over it renames that folder, and
// clearing the cell asks a yes/no question before deleting.
TEST_F(Step1Test, TypingCreatesChangingRenamesAndClearingDeletesAfterYes) {
  TFmStep1& page = openWith({});
  type(page, 1, "Music", 2);
  EXPECT_TRUE(fs::is_directory(folder + "Music"));
  type(page, 1, "Songs", 2);
  EXPECT_FALSE(fs::exists(folder + "Music"));
  EXPECT_TRUE(fs::is_directory(folder + "Songs"));
  // Puts a file into Songs, so the folder removed after Yes is not an empty one.
  t.write("area/Projects/Show/Songs/!Tavo.ini", "[x]\r\n");
  // One queued answer for the single question that clearing raises; the shown list must then hold
  // exactly that question.
  platform.messages.yesNoAnswers = {true};
  type(page, 1, "", 2);
  ASSERT_EQ(platform.messages.shown.size(), 1u);
  EXPECT_EQ(platform.messages.shown[0].kind, Kind::Question);
  EXPECT_EQ(platform.messages.shown[0].text, "Delete content provider Songs?");
  EXPECT_EQ(platform.messages.shown[0].title, "Delete content provider?");
  EXPECT_FALSE(fs::exists(folder + "Songs"));
}

// No to the question leaves the provider as it was: its folder and its row.
TEST_F(Step1Test, ClearingAnsweredNoKeepsTheRowAndTheFolder) {
  TFmStep1& page = openWith({"Alpha", "Beta", "Gamma"});
  platform.messages.yesNoAnswers = {false};
  // Row 1 is Alpha; clearing it meets the queued No.
  type(page, 1, "", 2);
  EXPECT_TRUE(fs::is_directory(folder + "Alpha"));
  EXPECT_EQ(cell(page, 1), "Alpha");
  // Both the session list and a fresh read from disk must keep all three names in their first
  // order.
  leave();
  EXPECT_EQ(session->presentation.contentProviders, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(reopened(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(Step1Test, ATypedProviderIsMadeWithAnEmptySettingsFile) {
  TFmStep1& page = openWith({});
  type(page, 1, "News", 2);
  // A new provider starts with an empty "!Tavo.ini", not without one.
  EXPECT_EQ(read(folder + "News/!Tavo.ini"), "");
  // A rename carries the file along.
  t.write("area/Projects/Show/News/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=Kept\r\n");
  type(page, 1, "Town News", 2);
  EXPECT_EQ(read(folder + "Town News/!Tavo.ini"), "[Sponsor Options]\r\nCaption Text=Kept\r\n");
}

// A typed name passes the new-name rules: nothing nests, nothing leaves the
// presentation, and the row shows its old name again.
TEST_F(Step1Test, RefusedNamesChangeNothingOnDiskAndRestoreTheCell) {
  // `message` is the expected info text, or nullptr when only the count and kind of the message
  // are checked.
  struct Case {
    const char* typed;
    const char* message;
  };
  // The first four hold a slash, a climb out of the folder, a colon, or ".." alone. The last
  // matches the existing Beta.
  const Case cases[] = {
      {"News/Sport", nullptr}, {"../Other", nullptr}, {"a:b", nullptr}, {"..", nullptr},
      {"Beta", "A content provider by that name already exists"},
  };
  TFmStep1& page = openWith({"Alpha", "Beta"});
  // Checked after each case, so a name such as "../Other" provably made no folder beside Show.
  const std::string projects = area + "Projects/";
  for (const Case& c : cases) {
    for (int row : {1, 3}) {  // a rename of Alpha, a new name in an empty row
      platform.messages.shown.clear();
      type(page, row, c.typed, 4);
      // After a refusal the cell shows its old text again: "Alpha" for the rename, empty for the
      // new row.
      const QString old = row == 1 ? "Alpha" : "";
      EXPECT_EQ(cell(page, row), old) << c.typed;
      ASSERT_EQ(platform.messages.shown.size(), 1u) << c.typed;
      EXPECT_EQ(platform.messages.shown[0].kind, Kind::Info);
      if (c.message) {
        EXPECT_EQ(platform.messages.shown[0].text, c.message);
      }
      // Exactly Alpha and Beta remain inside Show, listed sorted, whatever was typed.
      EXPECT_EQ(subfoldersOf(folder), (std::vector<std::string>{"Alpha", "Beta"})) << c.typed;
      EXPECT_EQ(subfoldersOf(projects), (std::vector<std::string>{"Show"})) << c.typed;
    }
  }
  leave();
  EXPECT_EQ(session->presentation.contentProviders, (std::vector<std::string>{"Alpha", "Beta"}));
}

// Blanks around "  Music  " are trimmed before the folder is made. Typing "News" over "news"
// differs only in letter case, so it renames rather than counting as a duplicate, and no message
// appears.
TEST_F(Step1Test, BlanksAroundANameAreDroppedAndALetterCaseChangeRenames) {
  TFmStep1& page = openWith({"news"});
  type(page, 2, "  Music  ", 3);
  EXPECT_EQ(cell(page, 2), "Music");
  EXPECT_TRUE(fs::is_directory(folder + "Music"));
  type(page, 1, "News", 3);
  EXPECT_EQ(cell(page, 1), "News");
  EXPECT_EQ(subfoldersOf(folder), (std::vector<std::string>{"Music", "News"}));
  EXPECT_TRUE(platform.messages.shown.empty());
}

TEST_F(Step1Test, TwentyProvidersShownAndKeptInOrderWhenNothingChanges) {
  std::vector<std::string> names;
  // Names run from 20 down to 1. Sorting would put "Provider 1" in row 1, so finding it in row 20
  // shows that file order is kept.
  for (int i = 20; i >= 1; --i) names.push_back("Provider " + std::to_string(i));
  TFmStep1& page = openWith(names);
  // Twenty provider rows begin at row 1, so the grid has at least 21 rows.
  EXPECT_GE(page.GridSubscribers->RowCount(), 21);
  EXPECT_EQ(cell(page, 20), "Provider 1");
  leave();
  // Leaving with no edits must write the same order back.
  EXPECT_EQ(reopened(), names);
}

TEST_F(Step1Test, ItemUpAndDownWriteTheNewOrderAndKeepTheCurrentProviderByName) {
  TFmStep1& page = openWith({"A", "B", "C"});
  // Setting index 0 and then calling FormShow makes A the provider the page treats as current.
  session->presentation.currentProvider = 0;
  page.FormShow();  // current provider A
  // Row 3 holds C, and the moves follow from there as the inline comments trace.
  page.GridSubscribers->setCurrentCell(1, 3);
  page.GridSubscribersSelectCell(1, 3);
  page.moveItemUp();  // A C B
  page.moveItemUp();  // C A B
  // After "C A B", row 2 holds A, and moving it down gives "C B A".
  page.GridSubscribers->setCurrentCell(1, 2);
  page.moveItemDown();  // C B A
  leave();
  EXPECT_EQ(reopened(), (std::vector<std::string>{"C", "B", "A"}));
  // A's index went from 0 to 2, yet the current provider is still A, so it is kept by name, not by
  // position.
  EXPECT_EQ(session->presentation.currentProviderName(), "A");
  EXPECT_EQ(subfoldersOf(folder), (std::vector<std::string>{"A", "B", "C"}));  // moving renames nothing
}

TEST_F(Step1Test, DeletingARowAsksAndNoKeepsRowAndFolder) {
  TFmStep1& page = openWith({"A", "B", "C"});
  page.GridSubscribers->setCurrentCell(1, 2);
  platform.messages.yesNoAnswers = {false};
  // The first delete meets No, so row 2 still shows B and its folder stays.
  page.GridSubscribers->deleteCurrentRow();
  EXPECT_EQ(cell(page, 2), "B");
  EXPECT_TRUE(fs::is_directory(folder + "B"));
  platform.messages.yesNoAnswers = {true};
  // The Yes removes B's folder, and C moves up into row 2.
  page.GridSubscribers->deleteCurrentRow();
  EXPECT_FALSE(fs::exists(folder + "B"));
  EXPECT_EQ(cell(page, 2), "C");
  // The row now current is C's: typing there renames C, not the deleted B.
  type(page, page.GridSubscribers->Row(), "D", 1);
  EXPECT_TRUE(fs::is_directory(folder + "D"));
  // Exactly two messages, one question per delete, so the rename of C raised none. The joined
  // texts are printed when the count differs.
  EXPECT_TRUE(platform.messages.shown.size() == 2u) << platform.messages.texts().join(" / ").toStdString();
  leave();
  // Only A and the renamed D are stored; B is gone from the list as well as the disk.
  EXPECT_EQ(reopened(), (std::vector<std::string>{"A", "D"}));
}

// The first folder chosen has no "!Tavo.ini", so the page says "Import Incomplete" and asks for a
// folder again. The second is copied in.
TEST_F(Step1Test, ImportAsksAgainWithoutTheSettingsFileThenCopiesClearingReadOnly) {
  TFmStep1& page = openWith({"A"});
  t.write("elsewhere/Empty/readme.txt", "x");
  t.write("elsewhere/Radio/!Tavo.ini", "[Channel Options]\r\n");
  // Owner-read-only source file; the copied file must come out with owner write set.
  fs::permissions(t.path() + "elsewhere/Radio/!Tavo.ini", fs::perms::owner_read);
  platform.folderBrowser.answers = {QString::fromStdString(t.path() + "elsewhere/Empty/"),
                                    QString::fromStdString(t.path() + "elsewhere/Radio/")};
  page.BtnImportClick();
  EXPECT_EQ(platform.folderBrowser.prompts.size(), 2);
  ASSERT_EQ(platform.messages.shown.size(), 2u);
  EXPECT_EQ(platform.messages.shown[0].title, "Import Incomplete");
  EXPECT_EQ(platform.messages.shown[1].text, "Content provider copied");
  EXPECT_TRUE(fs::is_regular_file(folder + "Radio/!Tavo.ini"));
  EXPECT_NE(fs::status(folder + "Radio/!Tavo.ini").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(cell(page, 2), "Radio");
  // Radio is added after A at index 1, and the import makes it the current provider.
  EXPECT_EQ(session->presentation.currentProvider, 1);
  leave();
  EXPECT_EQ(reopened(), (std::vector<std::string>{"A", "Radio"}));
  EXPECT_EQ(session->presentation.currentProviderName(), "Radio");
}

// copyProvider onto a name already listed gives "Copy Incomplete" and copies no file. Current
// moves to the existing Radio at index 1, and no row 3 is added.
TEST_F(Step1Test, CopyOntoAnExistingNameCopiesNothingYetMakesItCurrent) {
  TFmStep1& page = openWith({"A", "Radio"});
  t.write("other/Radio/!Tavo.ini", "[Channel Options]\r\n");
  page.copyProvider(t.path() + "other/Radio", "Radio");
  ASSERT_EQ(platform.messages.shown.size(), 1u);
  EXPECT_EQ(platform.messages.shown[0].title, "Copy Incomplete");
  EXPECT_FALSE(fs::exists(folder + "Radio/!Tavo.ini"));
  EXPECT_EQ(session->presentation.currentProvider, 1);
  EXPECT_EQ(cell(page, 3), "");
}

}  // namespace
}  // namespace tavo::creator::test

namespace tavo::creator::test {
namespace {

// The dialog is given the Projects folder and "Show", and it must offer only the other
// presentation, behind a "Select a project" first entry.
TEST_F(Step1Test, TheCopyDialogListsOtherPresentationsAndWantsAProvider) {
  TFmStep1& page = openWith({"A"});
  // Other has a Project.ini and two provider folders, Radio and TV, each with a "!Tavo.ini".
  t.write("area/Projects/Other/Project.ini", "");
  t.write("area/Projects/Other/Radio/!Tavo.ini", "[Sponsor Options]\r\n");
  t.write("area/Projects/Other/TV/!Tavo.ini", "");
  TFmCopySubscriber dialog(platform.platform().messages, area + "Projects/", "Show");
  EXPECT_EQ(dialog.windowTitle(), "Copy Content Provider");
  ASSERT_EQ(dialog.CBxProjects->count(), 2);
  EXPECT_EQ(dialog.CBxProjects->itemText(0), "Select a project");
  EXPECT_EQ(dialog.CBxProjects->itemText(1), "Other");
  // Opening the list drops the "Select a project" entry, so index 0 is now Other.
  dialog.CBxProjectsDropDown();
  EXPECT_EQ(dialog.CBxProjects->count(), 1);
  dialog.CBxProjects->setCurrentIndex(0);
  // Choosing Other fills LBxProviders with its two providers.
  dialog.CBxProjectsChange();
  ASSERT_EQ(dialog.LBxProviders->count(), 2);
  // OK with no provider selected shows one message and leaves the dialog not accepted.
  dialog.BtnOKClick();
  EXPECT_EQ(messageTexts(), QStringList{"Please select a content provider to copy"});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // Row 0 is Radio, as providerName and sourceFolder then confirm.
  dialog.LBxProviders->setCurrentRow(0);
  dialog.BtnOKClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.providerName, "Radio");
  EXPECT_EQ(dialog.sourceFolder, area + "Projects/Other/Radio");

  // The page's chooser is replaced by a lambda that returns the dialog's choice, so BtnCopyClick
  // runs without showing a dialog.
  page.askProviderToCopy = [&] { return std::optional(std::make_pair(dialog.sourceFolder, dialog.providerName)); };
  page.BtnCopyClick();
  EXPECT_TRUE(fs::is_regular_file(folder + "Radio/!Tavo.ini"));
  EXPECT_EQ(messageTexts().back(), "Content provider copied");
  // The copied Radio follows A at index 1 and becomes current.
  EXPECT_EQ(session->presentation.currentProvider, 1);
}


TEST_F(Step1Test, TheCopyAndImportButtonsSitUnderTheGridInsideThePage) {
  TFmStep1& page = openWith({"Alpha"});
  // rect() starts at (0,0) in PnContent's own coordinates. These are the coordinates that the
  // geometry() of its direct children uses.
  const QRect pageRect = page.PnContent->rect();
  const QRect grid = page.GridSubscribers->geometry();
  for (QPushButton* button : {page.BtnCopy, page.BtnImport}) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_TRUE(pageRect.contains(button->geometry())) << "outside the page, out of sight";
    // Each button's top must lie below the grid's bottom edge.
    EXPECT_GT(button->geometry().top(), grid.bottom());
  }
  EXPECT_TRUE(pageRect.contains(grid));
}

}  // namespace
}  // namespace tavo::creator::test
