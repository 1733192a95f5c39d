// SPDX-License-Identifier: Apache-2.0
// The broadcast-options page on a temporary work area: the reasons to
// install, their preview, and the setup's switch.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <QHeaderView>
#include <QStyle>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmStep10.h"
#include "creator/wizard/TFmTestTavoSetup.h"
#include "format/ProjectFile.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

// Pages are embedded in a panel the fixture owns, so a test can open, close and reopen a page on
// the same presentation to see what it stored.
class Step10Test : public CreatorFixture {
 protected:
  Step10Test() { panel = std::make_unique<QWidget>(); }
  // Show gets the given Project.ini and an empty provider folder A before the creator starts on
  // it.
  void startShow(const std::string& projectIni) {
    show = presentation("Show", projectIni);
    t.mkdir("area/Projects/Show/A");
    startOn("Show");
  }
  // FormShow is called here, so the grid and the check box hold the stored values as soon as open
  // returns.
  TFmStep10& open() {
    auto* page = TFmEmbedded::CreateEmbedded<TFmStep10>(main->context(), panel.get());
    page->FormShow();
    return *page;
  }
  // Closes and frees a page as the wizard does.
  void close(TFmStep10& page) {
    // The tests read Project.ini only after close, so closePage is where the page's values reach
    // the file; the delete comes after it.
    page.closePage();
    delete &page;
  }
  std::string projectFile() const { return show + "Project.ini"; }
  std::string show;
  std::unique_ptr<QWidget> panel;
};

TEST_F(Step10Test, ReasonsInRowsOneAndThreeAreStoredUnderTheirRowsAndPreviewedAsOneAndTwoAfterAReload) {
  startShow("");
  auto& first = open();
  EXPECT_EQ(first.GrdReasons->cell(TFmStep10::kColReason, 0),
            "List reasons/benefits why someone should install this.");
  EXPECT_EQ(first.GrdReasons->RowCount(), 13);  // a title row and twelve reason rows
  EXPECT_FALSE(first.CkBxShowReasons->isChecked());
  first.CkBxShowReasons->setChecked(true);
  first.CkBxShowReasonsClick();
  // Row 2 is left empty, so the reasons are not in consecutive rows.
  first.GrdReasons->setCell(TFmStep10::kColReason, 1, "Free weekly news");
  first.GrdReasons->setCell(TFmStep10::kColReason, 3, "Tide tables");
  {
    // While the page is open, the preview numbers each reason by its grid row, here 1 and 3.
    TFmTestTavoSetup preview("Show", first.reasonRows());
    EXPECT_EQ(preview.MemoReasons->toPlainText(), "1. Free weekly news\n3. Tide tables");
    EXPECT_EQ(preview.windowTitle(), "Tavo Setup");
    EXPECT_EQ(preview.LbTitle->text(), "- Receive Content Updates?");
  }
  close(first);

  // Each reason is stored under its row number, and the empty row 2 writes no key.
  const ProfileFile file = ProfileFile::load(projectFile());
  EXPECT_EQ(file.readString("Download Item List", "1", "?"), "Free weekly news");
  EXPECT_FALSE(file.hasKey("Download Item List", "2"));
  EXPECT_EQ(file.readString("Download Item List", "3", "?"), "Tide tables");
  EXPECT_EQ(file.readString("Presentation Options", "ShowReasonsList", "?"), "1");

  // On reload, keys 1 and 3 fill consecutive rows, so the same reasons now preview as 1 and 2.
  auto& again = open();
  EXPECT_TRUE(again.CkBxShowReasons->isChecked());
  EXPECT_TRUE(again.GrdReasons->isEnabled());
  TFmTestTavoSetup preview("Show", again.reasonRows());
  EXPECT_EQ(preview.MemoReasons->toPlainText(), "1. Free weekly news\n2. Tide tables");
  EXPECT_EQ(preview.LbPresentation->text(), "the Show Presentation?");
}

TEST_F(Step10Test, UncheckedReasonsStayStoredAndComeBackEditable) {
  startShow("[Presentation Options]\r\nShowReasonsList=1\r\n[Download Item List]\r\n1=Maps\r\n2=Offers\r\n");
  auto& page = open();
  // Turning the list off disables the grid and greys it through its style sheet, but keeps its
  // text.
  page.CkBxShowReasons->setChecked(false);
  page.CkBxShowReasonsClick();
  EXPECT_FALSE(page.GrdReasons->isEnabled());
  EXPECT_NE(page.GrdReasons->styleSheet().indexOf("rgb(128, 128, 128)"), -1);
  close(page);
  // The stored reasons survive a close with the switch off; only ShowReasonsList turns to off.
  EXPECT_EQ(project::readDownloadItems(projectFile()), (std::vector<std::string>{"Maps", "Offers"}));
  EXPECT_FALSE(project::readShowReasonsList(projectFile()));

  auto& again = open();
  EXPECT_FALSE(again.GrdReasons->isEnabled());
  again.CkBxShowReasons->setChecked(true);
  again.CkBxShowReasonsClick();
  EXPECT_TRUE(again.GrdReasons->isEnabled());
  // Reopened and switched on, row 2 holds the second stored reason.
  EXPECT_EQ(again.GrdReasons->cell(TFmStep10::kColReason, 2), "Offers");
}

// A section written by hand (or by another tool) may hold more reasons than
// the grid's twelve rows: the page grows and writes every one back.
TEST_F(Step10Test, MoreReasonsThanRowsAreAllKeptThroughALoadAndSave) {
  std::string ini = "[Download Item List]\r\n";
  std::vector<std::string> stored;
  // Keys run 2, 4, … 30, so the page must cope with gaps and with numbers past twelve. Reason i
  // lands in grid row i, so Reason 15 is in row 15.
  for (int i = 1; i <= 15; ++i) {
    stored.push_back("Reason " + std::to_string(i));
    ini += std::to_string(i * 2) + "=" + stored.back() + "\r\n";
  }
  startShow(ini);
  auto& page = open();
  EXPECT_EQ(page.GrdReasons->cell(TFmStep10::kColReason, 15), "Reason 15");
  // The number cell may carry padding, hence the trim.
  EXPECT_EQ(page.GrdReasons->cell(TFmStep10::kColNumber, 15).trimmed(), "15");
  close(page);
  EXPECT_EQ(project::readDownloadItems(projectFile()), stored);
  // Written back under consecutive keys: Reason 15 is stored under key 15, not 30.
  EXPECT_EQ(ProfileFile::load(projectFile()).readString("Download Item List", "15", "?"), "Reason 15");
}

TEST_F(Step10Test, AMissingProjectFileShowsNoReasonsAndTheListOff) {
  startShow("");
  std::filesystem::remove(projectFile());
  auto& page = open();
  EXPECT_FALSE(page.CkBxShowReasons->isChecked());
  EXPECT_FALSE(page.GrdReasons->isEnabled());
  // With no file, the grid holds its twelve empty reason rows.
  EXPECT_TRUE(page.reasonRows() == std::vector<std::string>(12));
}

// The reasons column shows its whole title, and the grid stays inside the page.
TEST_F(Step10Test, TheReasonsTitleFitsItsColumn) {
  startShow("");
  auto& page = open();
  QHeaderView* header = page.GrdReasons->horizontalHeader();
  // The header has no sections for fixed columns, so the reason column's section is its grid
  // column less FixedCols.
  const int section = TFmStep10::kColReason - page.GrdReasons->FixedCols();
  // The title as the header draws it (in its own font, never bold here) with the style's margins.
  const QString title = page.GrdReasons->cell(TFmStep10::kColReason, 0);
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // The text's advance plus the style's header margin on each side must fit the section's width.
  EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 2 * margin, header->sectionSize(section));
  EXPECT_GE(page.GrdReasons->colWidth(TFmStep10::kColReason), 270);
  // The grid stays inside the content panel, and its viewport reaches at least the end of the
  // reason section, so the column is seen without scrolling.
  EXPECT_LE(page.GrdReasons->geometry().right(), page.PnContent->width());
  EXPECT_GE(page.GrdReasons->viewport()->width(), header->sectionSize(section) + header->sectionPosition(section));
  close(page);
}

}  // namespace
}  // namespace tavo::creator::test
