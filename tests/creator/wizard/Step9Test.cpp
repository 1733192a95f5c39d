// SPDX-License-Identifier: Apache-2.0
// The search engine page on a temporary work area: the engine library made on
// first use, engines read in file order and written under their row numbers
// (and what the player then reads), adding, removing, dragging rows, New and Edit.
#include <QHeaderView>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmStep9.h"
#include "format/ProviderSettings.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// Tests the step 9 search engine page on a temporary work area. The fixture gives the presentation
// "Show" two providers, A and B, each with an empty profile, and makes it the current project in
// the settings. open() starts the session once, reopens the last presentation and selects provider
// A, then opens the page. Later calls after closePage() only reopen the page, so they reread the
// engine library and A's profile. Tests fill and read grid rows by number through setRow(), name()
// and string(), then check the library file and the provider profiles the page writes when it
// switches provider or closes.
class Step9Test : public CreatorFixture {
 protected:
  Step9Test() {
    // presentation() gives the folder with a trailing separator, since paths are built as show +
    // "A/!Tavo.ini".
    show = presentation("Show");
    // Each provider folder gets an empty !Tavo.ini, so A and B both exist and switching from A
    // lands on B.
    for (const char* provider : {"A", "B"}) t.write("area/Projects/Show/" + std::string(provider) + "/!Tavo.ini", "");
    writeSettings("[General]\r\nCurProject=Show\r\n");
  }
  TFmStep9& open() {
    // The session is started only on the first call, so reopening after closePage() keeps provider
    // A selected.
    if (!session) {
      start();
      session->reopenLastPresentation();
      // Index 0 is provider A, so the saves these tests check land in A/!Tavo.ini.
      session->presentation.currentProvider = 0;
    }
    // page is set again on every open, so name(), string() and setRow() work on the page just
    // opened.
    page = &openPage<TFmStep9>();
    return *page;
  }
  QString name(int row) const { return page->Grid->cell(TFmStep9::kColName, row); }
  QString string(int row) const { return page->Grid->cell(TFmStep9::kColString, row); }
  void setRow(int row, const QString& n, const QString& s) {
    page->Grid->setCell(TFmStep9::kColName, row, n);
    page->Grid->setCell(TFmStep9::kColString, row, s);
  }
  // The library sits at the root of the work area, the same file the tests write as
  // "area/TavoSearch.ini".
  std::string libraryFile() const { return area + "TavoSearch.ini"; }
  std::string show;
  TFmStep9* page = nullptr;
};

// The host of a search string: after an optional "http://", up to the first "/".
std::string hostOf(const std::string& address) {
  std::string rest = address.rfind("http://", 0) == 0 ? address.substr(7) : address;
  // With no "/" left, find gives npos and substr keeps the whole rest. The two examples give
  // "search16.example.com" and "search8.example.com".
  return rest.substr(0, rest.find('/'));
}

TEST_F(Step9Test, FirstUseCreatesTheLibraryWithTheSeventeenEnginesInOrder) {
  TFmStep9& p = open();
  const char* names[] = {"All The Web", "Alta Vista",     "AOL Search", "Ask Jeeves", "Dogpile",   "Excite",
                         "Hotbot",      "Google",         "LookSmart",  "Lycos",      "MetaCrawler", "MSN",
                         "Northern Light", "Overture",    "Teoma",      "Yahoo!",     "WebCrawler"};
  // sectionEntries keeps the file's order, so entry i is compared with names[i] and with list row
  // i.
  const auto entries = ProfileFile::load(libraryFile()).sectionEntries("Search Engines");
  ASSERT_EQ(entries.size(), std::size(names));
  ASSERT_EQ(p.LBxEngines->count(), static_cast<int>(std::size(names)));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(entries[i].key, names[i]);
    EXPECT_EQ(p.LBxEngines->item(static_cast<int>(i))->text(), names[i]);
    // Placeholder hosts only; the author sets real ones in the file.
    const std::string host = hostOf(entries[i].value);
    // ".example.com" is 12 characters, so a size above 12 also requires a non-empty label before
    // it.
    EXPECT_TRUE(host.size() > 12 && host.ends_with(".example.com")) << entries[i].value;
  }
  // Index 7 is "Google", the entry the wizard test adds from list row 7.
  EXPECT_EQ(entries[7].value, "search8.example.com/search?q");                       // host only
  EXPECT_EQ(entries[15].value, "http://search16.example.com/bin/search?p");          // with "http://"
  EXPECT_TRUE(entries[5].value.ends_with("/dog/results?otmpl=dog/webresults.htm&qkw"));
  EXPECT_EQ(p.LBxEngines->currentRow(), 0);

  // A library the author changed is read as it is, never rewritten.
  p.closePage();
  // Two keys that differ only in case: the list shows one engine, and the file must stay byte for
  // byte as written.
  t.write("area/TavoSearch.ini", "[Search Engines]\r\nHarbour Find=http://find.harbour.test/?q\r\nharbour find=x\r\n");
  open();
  ASSERT_EQ(page->LBxEngines->count(), 1);
  // A's profile is empty, so the first engine goes into row 1 with the first key's string.
  page->addEngine(0);
  EXPECT_EQ(string(1), "http://find.harbour.test/?q");
  EXPECT_EQ(read(libraryFile()), "[Search Engines]\r\nHarbour Find=http://find.harbour.test/?q\r\nharbour find=x\r\n");
}

TEST_F(Step9Test, RowsOneAndThreeAreWrittenAsOneAndThreeAndReadBackIntoRowsOneAndTwo) {
  // An engine stored under number 9 is still read into the first row.
  t.write("area/Projects/Show/A/!Tavo.ini", "[Search Links]\r\nSearchName9=Old\r\nSearchAction9=http://old.test/?q\r\n");
  TFmStep9& p = open();
  EXPECT_EQ(name(1), "Old");
  // With every cell cleared, only the three rows set below are saved.
  p.Grid->clearCells();
  setRow(1, "Harbour Find", "http://find.example.com/?q");
  // Row 2 has a name but no string, so it is not saved.
  setRow(2, "Half", "");
  setRow(3, "Town Search", "http://town.example.com/s?words");
  p.BtnNextProviderClick();  // saves A
  EXPECT_EQ(p.CBxProviders->currentText(), "B");
  const ProfileFile file = ProfileFile::load(show + "A/!Tavo.ini");
  // Four keys: a name and an action for row 1 and for row 3. Row 2 and the old number 9 are gone.
  EXPECT_EQ(file.sectionEntries("Search Links").size(), 4u);
  EXPECT_EQ(file.value("Search Links", "SearchName1"), "Harbour Find");
  EXPECT_EQ(file.value("Search Links", "SearchAction3"), "http://town.example.com/s?words");
  EXPECT_FALSE(file.hasKey("Search Links", "SearchName2"));
  EXPECT_FALSE(file.hasKey("Search Links", "SearchName9"));
  // The player keeps both engines, in number order, across the gap.
  const auto player = provider::readSearchLinks(file, ReadMode::Player);
  ASSERT_EQ(player.size(), 2u);
  EXPECT_EQ(player[0].number, 1);
  EXPECT_EQ(player[1].number, 3);
  EXPECT_EQ(player[1].name, "Town Search");

  // Going back rereads A's profile, and the engines fill rows 1 and 2 without the gap.
  p.BtnPriorProviderClick();
  EXPECT_EQ(name(1), "Harbour Find");
  EXPECT_EQ(name(2), "Town Search");
  EXPECT_EQ(string(2), "http://town.example.com/s?words");
  EXPECT_EQ(name(3), "");
}

TEST_F(Step9Test, AddingPutsAnEngineIntoTheFirstEmptyRowOnceByItsExactName) {
  t.write("area/TavoSearch.ini",
          "[Search Engines]\r\nFinder=http://finder.example.com/?q\r\nSeeker=http://seeker.example.com/?q\r\n"
          "Looker=http://looker.example.com/?q\r\n");
  TFmStep9& p = open();
  setRow(1, "finder", "typed by hand");
  // Row 1 is taken and row 3 is filled, so row 2 is the first empty row.
  setRow(3, "Mine", "http://mine.example.com/?q");
  p.BtnAddClick();  // "Finder" differs from "finder" in capitals only: added, into row 2
  EXPECT_EQ(name(2), "Finder");
  EXPECT_EQ(string(2), "http://finder.example.com/?q");
  // After an add, the list selection moves on to the next entry.
  EXPECT_EQ(p.LBxEngines->currentRow(), 1);
  p.addEngine(0);  // already in the grid: nothing happens
  // Row 4 stays empty because "Finder" is already in row 2.
  EXPECT_EQ(name(4), "");
  p.BtnAddClick();
  EXPECT_EQ(name(4), "Seeker");
  EXPECT_EQ(p.LBxEngines->currentRow(), 2);
  p.BtnAddClick();
  EXPECT_EQ(name(5), "Looker");
  EXPECT_EQ(p.LBxEngines->currentRow(), 2);  // the last entry stays selected

  // A full grid: the engine replaces row 10.
  for (int row = 1; row <= 10; ++row) setRow(row, QString("E%1").arg(row), "s");
  p.addEngine(1);
  EXPECT_EQ(name(9), "E9");
  EXPECT_EQ(name(10), "Seeker");
  EXPECT_EQ(string(10), "http://seeker.example.com/?q");
}

TEST_F(Step9Test, RemovingMovesTheRowsBelowUpAndDraggingMovesARow) {
  TFmStep9& p = open();
  for (int row = 1; row <= 10; ++row) setRow(row, QString("E%1").arg(row), QString("s%1").arg(row));
  // Row 2 ("E2") becomes the current row, and BtnRemoveClick removes it.
  p.Grid->setCurrentCell(TFmStep9::kColName, 2);
  p.BtnRemoveClick();
  EXPECT_EQ(name(2), "E3");
  // Every row below moves up one, so "s10" ends in row 9 and row 10 is cleared in both columns.
  EXPECT_EQ(string(9), "s10");
  EXPECT_EQ(name(10), "");
  EXPECT_EQ(string(10), "");

  // Row 3 ("E4") dragged by its number to the top.
  p.Grid->verticalHeader()->moveSection(2, 0);
  EXPECT_EQ(name(1), "E4");
  EXPECT_EQ(name(2), "E1");
  EXPECT_EQ(name(3), "E3");
  EXPECT_EQ(p.Grid->verticalHeader()->logicalIndex(0), 0);  // row numbers stay in order
  // The current row follows the dragged row to its new place.
  EXPECT_EQ(p.Grid->Row(), 1);
  // Closing saves the new order, so "E4" is stored as number 1.
  p.closePage();
  EXPECT_EQ(ProfileFile::load(show + "A/!Tavo.ini").value("Search Links", "SearchName1"), "E4");
}

TEST_F(Step9Test, NewStoresTheEngineAndAnExistingKeyTakesTheNewString) {
  t.write("area/TavoSearch.ini",
          "[Search Engines]\r\nFinder=http://finder.example.com/?q\r\nSeeker=http://seeker.example.com/?q\r\n");
  TFmStep9& p = open();
  // This queues the answer the next two-string dialog returns.
  dialogs.twoStringAnswers = {std::pair<QString, QString>{"Town Search", "http://town.example.com/s?w"}};
  p.BtnNewClick();
  ASSERT_EQ(dialogs.twoStringRequests.size(), 1u);
  EXPECT_EQ(dialogs.twoStringRequests[0].caption, "Predefined Search Engines & Search Strings");
  EXPECT_EQ(dialogs.twoStringRequests[0].label1, "Search Engine");
  EXPECT_EQ(dialogs.twoStringRequests[0].label2, "Search String");
  // New asks for no folder, so the request carries no target folder.
  EXPECT_FALSE(dialogs.twoStringRequests[0].targetFolder.has_value());
  EXPECT_EQ(p.LBxEngines->count(), 3);
  // The new engine is listed and selected, and it is stored in the library at once.
  EXPECT_EQ(p.LBxEngines->currentItem()->text(), "Town Search");
  EXPECT_EQ(ProfileFile::load(libraryFile()).value("Search Engines", "Town Search"), "http://town.example.com/s?w");

  // A name the file has already (its keys match without regard to case):
  // the file's string is replaced, and the list shows the engine once, with it.
  dialogs.twoStringAnswers = {std::pair<QString, QString>{"SEEKER", "http://seeker2.example.com/?q"}};
  p.BtnNewClick();
  const auto entries = ProfileFile::load(libraryFile()).sectionEntries("Search Engines");
  // There are still three entries, so no second key was added. The existing key keeps its place
  // (index 1) and takes the new string.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].value, "http://seeker2.example.com/?q");
  EXPECT_EQ(p.LBxEngines->count(), 3);
  // The entry that was replaced becomes the selected one.
  EXPECT_EQ(p.LBxEngines->currentRow(), 1);
  p.BtnAddClick();
  // The grid is still empty, so Add fills row 1 with the replaced string.
  EXPECT_EQ(string(1), "http://seeker2.example.com/?q");

  // A name that cannot be a key is refused and named; nothing changes.
  dialogs.twoStringAnswers = {std::pair<QString, QString>{"a=b", "http://x.example.com/?q"}};
  p.BtnNewClick();
  EXPECT_EQ(p.LBxEngines->count(), 3);
  ASSERT_FALSE(messageTexts().isEmpty());
  EXPECT_TRUE(messageTexts().back().contains("a=b"));
  EXPECT_EQ(ProfileFile::load(libraryFile()).sectionEntries("Search Engines").size(), 3u);
}

TEST_F(Step9Test, EditChangesTheEngineWhileThePageIsShownOnly) {
  const std::string library = "[Search Engines]\r\nFinder=http://finder.example.com/?q\r\n";
  t.write("area/TavoSearch.ini", library);
  TFmStep9& p = open();
  dialogs.twoStringAnswers = {std::pair<QString, QString>{"Finder Plus", "http://plus.example.com/?q"}};
  p.BtnEditClick();
  ASSERT_EQ(dialogs.twoStringRequests.size(), 1u);
  // The dialog opens filled with the selected entry's name and string.
  EXPECT_EQ(dialogs.twoStringRequests[0].first, "Finder");
  EXPECT_EQ(dialogs.twoStringRequests[0].second, "http://finder.example.com/?q");
  EXPECT_EQ(p.LBxEngines->item(0)->text(), "Finder Plus");
  // The edit changes only the list in memory; the library file keeps its bytes.
  EXPECT_EQ(read(libraryFile()), library);
  p.addEngine(0);
  EXPECT_EQ(name(1), "Finder Plus");
  EXPECT_EQ(string(1), "http://plus.example.com/?q");
  p.closePage();
  // A row added after the edit keeps the edited values when the page saves.
  EXPECT_EQ(ProfileFile::load(show + "A/!Tavo.ini").value("Search Links", "SearchAction1"),
            "http://plus.example.com/?q");
  open();
  // Opening the page again rereads the unchanged library, so the edit is gone.
  EXPECT_EQ(page->LBxEngines->item(0)->text(), "Finder");
}

TEST_F(Step9Test, ALibraryThatCannotBeReadIsSaidAndTheDefaultsAreStillOffered) {
  // A directory at the library's path makes both reading and storing the library fail.
  fs::create_directories(libraryFile());  // a folder where the file belongs
  TFmStep9& p = open();
  ASSERT_FALSE(messageTexts().isEmpty());
  EXPECT_TRUE(messageTexts().back().contains("TavoSearch.ini")) << messageTexts().back().toStdString();
  // When the library cannot be read, the seventeen default engines are still listed.
  ASSERT_EQ(p.LBxEngines->count(), 17);
  p.addEngine(0);
  EXPECT_EQ(name(1), "All The Web");
  dialogs.twoStringAnswers = {std::pair<QString, QString>{"Town Search", "http://town.example.com/s?w"}};
  p.BtnNewClick();  // cannot be stored: said, and not listed as if it were
  EXPECT_EQ(p.LBxEngines->count(), 17);
  EXPECT_TRUE(messageTexts().back().contains("could not be added"));
  // The failed store leaves the directory in place; nothing replaces it with a file.
  EXPECT_TRUE(fs::is_directory(libraryFile()));
}

TEST_F(Step9Test, TheWizardShowsThePageAndSavesItWhenClosed) {
  start();
  session->reopenLastPresentation();
  // Provider 1 is B, so this save is checked in B/!Tavo.ini.
  session->presentation.currentProvider = 1;
  TFmWizard& w = session->wizard();
  w.showWizard();
  w.showStep(9);
  auto* shown = dynamic_cast<TFmStep9*>(w.currentPage());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(w.BtnPrint->text(), "Print Search Engines");
  // List row 7 is "Google", whose default string the first test checks as entry 7.
  shown->LBxEngines->setCurrentRow(7);
  shown->BtnAddClick();
  // Closing the wizard saves the open page.
  w.BtnCloseClick();
  const ProfileFile file = ProfileFile::load(show + "B/!Tavo.ini");
  EXPECT_EQ(file.value("Search Links", "SearchName1"), "Google");
  EXPECT_EQ(file.value("Search Links", "SearchAction1"), "search8.example.com/search?q");
}

}  // namespace
}  // namespace tavo::creator::test
