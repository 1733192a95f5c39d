// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <memory>

#include "common/Exceptions.h"
#include "common/widgets/TQxGrid.h"
#include "platform/QtText.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

namespace tavo {
namespace {

// A form holding a grid with a fixed title row, as the creator's editors have.
struct GridForm {
  // The grid is a child of a 500 x 300 form at (10, 20), with the default height of 147. The
  // controls placed over cells are children of the same form, so they are placed in form
  // coordinates.
  GridForm() {
    form.resize(500, 300);
    grid = new TQxGrid(&form);
    grid->move(10, 20);
    grid->resize(400, 147);
  }
  // Data rows 1..n get "r<i>" in column 1 and "k<i>" in column 2; column 0 holds "f<i>".
  void fill(int n) {
    // There is one more row than n because row 0 is the fixed title row. Column 0 is the fixed
    // column.
    grid->setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
      grid->setCell(0, r, QString("f%1").arg(r));
      grid->setCell(1, r, QString("r%1").arg(r));
      grid->setCell(2, r, QString("k%1").arg(r));
    }
  }
  QStringList column(int col) const {
    QStringList out;
    // Only data rows are read: row 0 is skipped, so index i holds row i + 1.
    for (int r = 1; r < grid->RowCount(); ++r) out << grid->cell(col, r);
    return out;
  }
  QWidget form;
  TQxGrid* grid;
};

// A fresh grid has 8 rows: 7 displayed plus the fixed row. RowsDisplayed(12) likewise gives 13
// rows. LeftColNumber sets column 0 to 25 pixels wide.
TEST(TQxGrid, ConstructionDefaults) {
  TQxGrid grid;
  EXPECT_EQ(grid.RowCount(), 8);
  EXPECT_EQ(grid.DefaultRowHeight(), 17);
  EXPECT_EQ(grid.height(), 147);
  EXPECT_EQ(grid.RowsDisplayed(), 7);
  EXPECT_FALSE(grid.AutoInsert);
  EXPECT_FALSE(grid.AutoDelete);
  EXPECT_FALSE(grid.LeftColNumber());
  EXPECT_FALSE(grid.TopRowTitle());
  grid.LeftColNumber(true);
  EXPECT_EQ(grid.colWidth(0), 25);
  grid.RowsDisplayed(12);
  EXPECT_EQ(grid.RowCount(), 13);
}

// With RowsDisplayed(1) the grid keeps at least 2 rows. Ctrl+Delete on its only data row blanks
// every cell of that row, the fixed column too, instead of removing the row.
TEST(TQxGrid, CtrlDeleteOnTheOnlyDataRowEmptiesIt) {
  GridForm f;
  f.grid->AutoDelete = true;
  f.grid->RowsDisplayed(1);
  f.grid->setTitles({"", "Text", "Link"});
  f.fill(1);
  ASSERT_EQ(f.grid->RowCount(), 2);
  f.grid->setCurrentCell(1, 1);
  QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.grid->RowCount(), 2);
  EXPECT_EQ(f.grid->cell(0, 1), "");
  EXPECT_EQ(f.grid->cell(1, 1), "");
  EXPECT_EQ(f.grid->cell(2, 1), "");
}

// Deleting row 2 moves r3 up into the selected row. Deleting the last row moves the selection up
// to the new last row.
TEST(TQxGrid, DeletingKeepsRowsDisplayedPlusOneRowsAndTheCurrentRow) {
  GridForm f;
  f.grid->RowsDisplayed(3);
  f.grid->TopRowTitle(true);
  f.fill(5);
  f.grid->setCurrentCell(1, 2);
  f.grid->deleteCurrentRow();
  EXPECT_EQ(f.column(1), QStringList({"r1", "r3", "r4", "r5"}));
  EXPECT_EQ(f.grid->Row(), 2);  // the next row moved up under the selection
  f.grid->setCurrentCell(1, 4);  // the last row
  f.grid->deleteCurrentRow();
  EXPECT_EQ(f.grid->Row(), 3);
  f.grid->deleteCurrentRow();
  f.grid->deleteCurrentRow();
  // Down to fewer than RowsDisplayed + 1 rows: empty rows come back.
  EXPECT_EQ(f.grid->RowCount(), 4);
  EXPECT_EQ(f.column(1), QStringList({"r1", "", ""}));
}

// BeforeDelete runs before the row goes. A SilentAbort thrown there is caught by deleteCurrentRow
// and cancels the deletion, so all four rows remain.
TEST(TQxGrid, BeforeDeleteCanCancelSilently) {
  GridForm f;
  f.fill(4);
  int asked = 0;
  f.grid->BeforeDelete = [&](TQxGrid& g) {
    ++asked;
    EXPECT_EQ(&g, f.grid);
    throw SilentAbort();
  };
  f.grid->setCurrentCell(1, 2);
  EXPECT_NO_THROW(f.grid->deleteCurrentRow());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.column(1), QStringList({"r1", "r2", "r3", "r4"}));
}

// The empty row goes in at row 3, and the rows below move down one; RowCount grows from 5 to 6.
// OnInsert runs once, and the current cell stays at column 2 on the new row.
TEST(TQxGrid, InsertKeyOnRowThreeOfFiveMovesTheRowsBelowDown) {
  GridForm f;
  f.grid->AutoInsert = true;
  f.grid->RowsDisplayed(1);
  f.fill(4);  // five rows with the title row
  int inserted = 0;
  f.grid->OnInsert = [&](TQxGrid&) { ++inserted; };
  f.grid->setCurrentCell(2, 3);
  QTest::keyClick(f.grid, Qt::Key_Insert);
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(f.grid->RowCount(), 6);
  EXPECT_EQ(f.column(1), QStringList({"r1", "r2", "", "r3", "r4"}));
  EXPECT_EQ(f.column(2), QStringList({"k1", "k2", "", "k3", "k4"}));
  // The fixed column does not move.
  EXPECT_EQ(f.column(0), QStringList({"f1", "f2", "f3", "f4", ""}));
  EXPECT_EQ(f.grid->Row(), 3);
  EXPECT_EQ(f.grid->Col(), 2);
}

// Without AutoInsert, Down on the last data row leaves RowCount at 4 (3 data rows and the title).
// With AutoInsert it adds a row.
TEST(TQxGrid, DownOnTheLastRowAddsARowOnlyWithAutoInsert) {
  GridForm f;
  f.grid->RowsDisplayed(1);
  f.fill(3);
  f.grid->setCurrentCell(1, 3);
  QTest::keyClick(f.grid, Qt::Key_Down);
  EXPECT_EQ(f.grid->RowCount(), 4);
  f.grid->AutoInsert = true;
  QTest::keyClick(f.grid, Qt::Key_Down);
  EXPECT_EQ(f.grid->RowCount(), 5);
  EXPECT_EQ(f.grid->Row(), 4);  // and the grid moved into it
}

TEST(TQxGrid, MovingRows) {
  GridForm f;
  f.grid->RowsDisplayed(1);
  f.grid->setTitles({"", "Text"});
  f.grid->showTitles();
  f.fill(4);
  f.grid->setCurrentCell(1, 1);
  // moveRowUp swaps the current row with the one above, never with the title row. moveRowDown
  // swaps with the row below, never past the last row. Each swap moves the current cell with its
  // row.
  f.grid->moveRowUp();  // the title row stays where it is
  EXPECT_EQ(f.column(1), QStringList({"r1", "r2", "r3", "r4"}));
  EXPECT_EQ(f.grid->cell(1, 0), "Text");
  f.grid->setCurrentCell(1, 3);
  f.grid->moveRowUp();
  EXPECT_EQ(f.column(1), QStringList({"r1", "r3", "r2", "r4"}));
  EXPECT_EQ(f.grid->Row(), 2);
  f.grid->setCurrentCell(1, 4);
  f.grid->moveRowDown();  // already the last row
  EXPECT_EQ(f.column(1), QStringList({"r1", "r3", "r2", "r4"}));
  f.grid->setCurrentCell(1, 1);
  f.grid->moveRowDown();
  EXPECT_EQ(f.column(1), QStringList({"r3", "r1", "r2", "r4"}));
  EXPECT_EQ(f.grid->Row(), 2);
}

TEST(TQxGrid, MovingARowToAnotherPlaceShiftsTheRowsBetween) {
  struct Case {
    int from, to;
    QStringList order;
    int current;  // the row the current cell is on afterwards
  };
  // A valid move takes the row out and puts it in at the target, shifting the rows between; the
  // current cell goes to the target row. Moves into the title row or past the last row change
  // nothing, so the current row stays at 3.
  const Case cases[] = {
      {4, 1, {"r4", "r1", "r2", "r3", "r5"}, 1},
      {1, 5, {"r2", "r3", "r4", "r5", "r1"}, 5},
      {2, 3, {"r1", "r3", "r2", "r4", "r5"}, 3},
      {3, 0, {"r1", "r2", "r3", "r4", "r5"}, 3},  // never into the title row
      {5, 6, {"r1", "r2", "r3", "r4", "r5"}, 3},  // nor past the last row
  };
  for (const Case& c : cases) {
    GridForm f;
    f.grid->RowsDisplayed(1);
    f.grid->setTitles({"", "Text", "Key"});
    f.grid->showTitles();
    f.fill(5);
    f.grid->setCurrentCell(2, 3);
    f.grid->moveRow(c.from, c.to);
    EXPECT_EQ(f.column(1), c.order) << c.from << " to " << c.to;
    // Columns 2 and 0 are derived from the expected column 1 by changing the letter, so all three
    // columns must move together.
    EXPECT_EQ(f.column(2).join(","), QString(c.order.join(",")).replace('r', 'k')) << "whole rows move";
    EXPECT_EQ(f.column(0).join(","), QString(c.order.join(",")).replace('r', 'f')) << "the fixed column too";
    EXPECT_EQ(f.grid->cell(1, 0), "Text");
    EXPECT_EQ(f.grid->Row(), c.current) << c.from << " to " << c.to;
  }
}

// Row moving is off by default; setRowMoving makes the number column's sections movable. The drop
// moves the cells, and the header order is reset, so the numbers still read 1 to 4.
TEST(TQxGrid, ARowDraggedByItsNumberMovesItsCellsWhenRowMovingIsOn) {
  GridForm f;
  f.grid->setTitles({"", "Text", "Key"});
  f.grid->showTitles();
  f.fill(4);
  EXPECT_FALSE(f.grid->verticalHeader()->sectionsMovable());
  f.grid->setRowMoving(true);
  EXPECT_TRUE(f.grid->verticalHeader()->sectionsMovable());
  // Row 1 dragged by its number and dropped on row 3.
  f.form.show();
  QWidget* numbers = f.grid->verticalHeader()->viewport();
  const int h = f.grid->DefaultRowHeight();
  QTest::mousePress(numbers, Qt::LeftButton, {}, QPoint(10, h / 2));
  // The steps go from the middle of row 1 (y = h / 2) to three quarters down row 3 (y = 2h + 3h /
  // 4) in 4-pixel moves. Each move event is built by hand with the left button held, as a drag
  // needs.
  for (int y = h / 2; y <= 2 * h + 3 * h / 4; y += 4) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, y), numbers->mapToGlobal(QPointF(10, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(numbers, &move);
  }
  QTest::mouseRelease(numbers, Qt::LeftButton, {}, QPoint(10, 2 * h + 3 * h / 4));
  EXPECT_EQ(f.column(1), QStringList({"r2", "r3", "r1", "r4"}));
  EXPECT_EQ(f.grid->verticalHeader()->visualIndex(0), 0);  // the numbers stay 1, 2, 3, 4
  EXPECT_EQ(f.grid->Row(), 3);
}

TEST(TQxGrid, MovingDownScrollsTheRowIntoView) {
  GridForm f;
  f.form.show();
  f.fill(40);
  f.grid->setCurrentCell(1, 1);
  const int visible = f.grid->VisibleRowCount();
  // Moving r1 down more rows than are visible pushes it below the first view; the grid must scroll
  // to keep the current cell inside the viewport.
  for (int i = 0; i < visible + 3; ++i) f.grid->moveRowDown();
  EXPECT_EQ(f.grid->cell(1, f.grid->Row()), "r1");
  const QRect r = f.grid->visualRect(f.grid->currentIndex());
  EXPECT_TRUE(f.grid->viewport()->rect().contains(r)) << r.top() << " " << f.grid->viewport()->height();
  EXPECT_GT(f.grid->TopRow(), 1);
}

// setTitles with four titles raises the column count from 2 to 4 and turns on TopRowTitle. The
// titles fill row 0, and the model's horizontal header as well; header section 2 is grid column 3
// because the fixed column 0 is not a model column.
TEST(TQxGrid, TitlesRaiseTheColumnCount) {
  TQxGrid grid;
  grid.setColCount(2);
  grid.setTitles({"#", "Picture", "Caption", "Link"});
  EXPECT_TRUE(grid.TopRowTitle());
  grid.showTitles();
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.cell(3, 0), "Link");
  EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "Link");
}

class TQxGridFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file tests use no fixed column and two columns: column 0 holds the text and column 1 the
    // link.
    grid.setFixedCols(0);
    grid.setColCount(2);
    grid.setRowCount(10);
  }
  QString path(const char* name) const { return platform::fromPath(tmp / name); }
  test::TempFolder tmp;
  TQxGrid grid;
};

TEST_F(TQxGridFileTest, SaveSkipsRowsWithBothCellsEmptyAndWritesCrLf) {
  grid.setCell(0, 1, "Ferry news");
  grid.setCell(1, 1, "http://ferry");
  grid.setCell(0, 3, "Only text");
  grid.setCell(1, 5, "Only link");
  grid.setCell(0, 6, "two\nlines");
  // Rows with both cells empty are skipped, and a row with one empty cell is kept. The two cells
  // are joined by '|', each line ends in CR LF, and a line break inside a cell becomes a space.
  grid.saveToFile(path("Ticker.txt"));
  EXPECT_EQ(test::readFile(tmp / "Ticker.txt"),
            "Ferry news|http://ferry\r\nOnly text|\r\n|Only link\r\ntwo lines|\r\n");

  TQxGrid back;
  back.setFixedCols(0);
  back.setColCount(2);
  back.loadFromFile(path("Ticker.txt"));
  EXPECT_EQ(back.cell(0, 2), "Only text");  // the empty rows closed up
  EXPECT_EQ(back.cell(1, 3), "Only link");
}

TEST_F(TQxGridFileTest, LoadGrowsTheGridAndKeepsRowsAfterTheLastLine) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "line " + std::to_string(i) + "|link " + std::to_string(i) + "|dropped\r\n";
  tmp.write("long.txt", text);
  // The 25 lines need more than the 10 rows, so the grid grows to at least 26. Only two fields are
  // read from each line, so the third field is dropped.
  grid.loadFromFile(path("long.txt"));
  EXPECT_GE(grid.RowCount(), 26);
  EXPECT_EQ(grid.cell(0, 1), "line 1");
  EXPECT_EQ(grid.cell(1, 25), "link 25");

  // LF and a bare CR each end a line. "c" has no '|', so its second cell is empty. Rows past the
  // last line are not cleared by the load.
  tmp.write("short.txt", "a|b\nc\rd|\n");
  grid.loadFromFile(path("short.txt"));
  EXPECT_EQ(grid.cell(0, 1), "a");
  EXPECT_EQ(grid.cell(1, 1), "b");
  EXPECT_EQ(grid.cell(0, 2), "c");
  EXPECT_EQ(grid.cell(1, 2), "");
  EXPECT_EQ(grid.cell(0, 3), "d");
  EXPECT_EQ(grid.cell(0, 4), "line 4");  // rows after the last line keep their contents
}

TEST_F(TQxGridFileTest, SingleByteTextReadsAndWritesBack) {
  // The byte 0xE9 is not valid UTF-8, so the file is read as single-byte text.
  tmp.write("w.txt", "Caf\xe9|\r\n");
  grid.loadFromFile(path("w.txt"));
  EXPECT_EQ(grid.cell(0, 1), QString::fromUtf8("Caf\xc3\xa9"));
  bool utf8 = true;
  // saveToFile reports through the flag whether it wrote UTF-8. It writes single bytes while every
  // character has a single-byte code, and UTF-8 once one does not.
  grid.saveToFile(path("w2.txt"), &utf8);
  EXPECT_FALSE(utf8);
  EXPECT_EQ(test::readFile(tmp / "w2.txt"), "Caf\xe9|\r\n");
  grid.setCell(1, 1, QString::fromUtf8("\xe2\x86\x92"));  // an arrow has no single-byte code
  grid.saveToFile(path("w3.txt"), &utf8);
  EXPECT_TRUE(utf8);
  EXPECT_EQ(test::readFile(tmp / "w3.txt"), "Caf\xc3\xa9|\xe2\x86\x92\r\n");
}

TEST_F(TQxGridFileTest, FileErrorsReachTheCaller) {
  // A missing file and a missing folder both throw FileError to the caller.
  EXPECT_THROW(grid.loadFromFile(path("missing.txt")), FileError);
  EXPECT_THROW(grid.saveToFile(path("no/such/folder/x.txt")), FileError);
}

// A form with a combo column (2), a date column (3) and a button column (4).
struct ControlsForm : GridForm {
  ControlsForm() {
    grid->setColCount(5);
    combo = new QComboBox(&form);
    combo->addItems({"Slideshow Beach", "Thumbnail Boats", "Subscriber News"});
    picker = new QDateEdit(&form);
    button = new QPushButton("...", &form);
    button->resize(20, 19);
    // The names and the controls pair up by column. Columns 0 and 1 have no control; columns 2, 3
    // and 4 get the combo, the date edit and the button.
    grid->setColComponents({"", "", "links", "dates", "pick"}, {nullptr, nullptr, combo, picker, button});
    fill(12);
    form.show();
    // The form is shown and made active so that focus and visibility can be checked.
    QApplication::setActiveWindow(&form);
  }
  QRect cellOnForm(int col, int row) const {
    // The model has no fixed row or column, so grid cell (col, row) is model index (row - 1, col -
    // 1). The rectangle is mapped from the viewport into the form, where the controls live.
    QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
    return QRect(grid->viewport()->mapTo(&form, r.topLeft()), r.size());
  }
  QComboBox* combo;
  QDateEdit* picker;
  QPushButton* button;
};

TEST(TQxGridControls, ComboFollowsTheSelectionAndWritesIntoTheCell) {
  ControlsForm f;
  f.grid->setCell(2, 4, "Thumbnail Boats");
  f.grid->setCurrentCell(2, 4);
  ASSERT_TRUE(f.combo->isVisible());
  EXPECT_FALSE(f.picker->isVisible());
  EXPECT_EQ(f.combo->currentText(), "Thumbnail Boats");
  const QRect cell = f.cellOnForm(2, 4);
  // The combo covers the cell: it is the column width plus 2 wide and the row height of 17 tall.
  // While it is shown, the grid's own edit triggers are off, so edits go through the combo.
  EXPECT_EQ(f.combo->geometry(), QRect(cell.left(), cell.top(), f.grid->colWidth(2) + 2, 17));
  EXPECT_EQ(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);

  f.combo->setCurrentIndex(2);
  EXPECT_EQ(f.grid->cell(2, 4), "Subscriber News");

  // A cell whose text is no entry selects none, and placing does not touch the cell.
  f.grid->setCurrentCell(2, 5);
  EXPECT_EQ(f.combo->currentIndex(), -1);
  EXPECT_EQ(f.grid->cell(2, 5), "k5");

  // Another column: the combo goes away and the cell is editable again.
  f.grid->setCurrentCell(1, 5);
  EXPECT_FALSE(f.combo->isVisible());
  EXPECT_NE(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(TQxGridControls, ControlIsPlacedOverACellScrolledIntoView) {
  ControlsForm f;
  f.grid->setCurrentCell(2, 12);  // below the visible rows
  ASSERT_TRUE(f.combo->isVisible());
  const QRect cell = f.cellOnForm(2, 12);
  EXPECT_TRUE(f.grid->viewport()->rect().contains(f.grid->visualRect(f.grid->currentIndex())));
  // Placing the combo over row 12 first scrolls the cell into view. The combo then sits at the
  // cell's top-left corner on the form.
  EXPECT_EQ(f.combo->pos(), cell.topLeft());
  // Scrolling back moves the combo out of view with its cell.
  f.grid->verticalScrollBar()->setValue(0);
  // Each scroll moves the combo with its cell, and it is hidden while the cell is out of view.
  EXPECT_FALSE(f.combo->isVisible());
  f.grid->verticalScrollBar()->setValue(f.grid->verticalScrollBar()->maximum());
  EXPECT_TRUE(f.combo->isVisible());
  EXPECT_EQ(f.combo->pos(), f.cellOnForm(2, 12).topLeft());
}

TEST(TQxGridControls, NavigationKeysInTheComboMoveTheGrid) {
  ControlsForm f;
  f.grid->setCurrentCell(2, 2);
  ASSERT_TRUE(f.combo->hasFocus());
  // The focus follows the grid into the next column's control, so the picker takes the Left key
  // and sends the grid back to column 2.
  QTest::keyClick(f.combo, Qt::Key_Return);  // Enter moves like Tab
  EXPECT_EQ(f.grid->Col(), 3);
  EXPECT_EQ(f.grid->Row(), 2);
  EXPECT_FALSE(f.combo->isVisible());
  EXPECT_TRUE(f.picker->isVisible());
  EXPECT_TRUE(f.picker->hasFocus());
  QTest::keyClick(f.picker, Qt::Key_Left);
  EXPECT_EQ(f.grid->Col(), 2);
  // Down in the closed combo moves the grid down a row without writing into row 2, which keeps
  // "k2".
  QTest::keyClick(f.combo, Qt::Key_Down);  // the closed combo does not change its entry
  EXPECT_EQ(f.grid->Row(), 3);
  EXPECT_EQ(f.grid->cell(2, 2), "k2");
  QTest::keyClick(f.combo, Qt::Key_Tab);
  EXPECT_EQ(f.grid->Col(), 3);
}

TEST(TQxGridControls, TypingInTheClosedComboDropsItsListAndKeysThenStayInIt) {
  ControlsForm f;
  f.grid->setCurrentCell(2, 2);
  ASSERT_FALSE(f.combo->view()->isVisible());
  // A letter typed in the closed combo opens its list.
  QTest::keyClick(f.combo, Qt::Key_T);
  EXPECT_TRUE(f.combo->view()->isVisible());
  // With the list open, Down moves in the list, not in the grid.
  QTest::keyClick(f.combo->view(), Qt::Key_Down);
  EXPECT_EQ(f.grid->Row(), 2);
  // The list is closed so that no popup outlives the test.
  f.combo->hidePopup();
}

// The number column as drawn: the first dark pixel of each number sits at its
// offset (a glyph may start a pixel or two inside its advance).
TEST(TQxGrid, RowNumbersAreDrawnAtTheirOffsets) {
  GridForm f;
  f.grid->LeftColNumber(true);
  f.fill(130);
  f.form.show();
  // Each row is scrolled to the top before its number is grabbed. The expected offsets drop by 5
  // pixels per extra digit: 12 for one digit, 7 for two, 2 for three. The scan goes column by
  // column, skipping the top and bottom pixel rows of the section.
  for (const auto& [row, offset] : {std::pair{7, 12}, {42, 7}, {123, 2}}) {
    f.grid->setTopRow(row);
    QHeaderView* header = f.grid->verticalHeader();
    const int section = row - 1;
    const QImage image = header->grab().toImage();
    const int top = header->sectionViewportPosition(section), height = header->sectionSize(section);
    int firstDark = -1;
    for (int x = 0; x < image.width() && firstDark < 0; ++x)
      for (int y = top + 1; y < top + height - 1; ++y)
        if (qGray(image.pixel(x, y)) < 100) {
          firstDark = x;
          break;
        }
    EXPECT_GE(firstDark, offset) << row;
    EXPECT_LE(firstDark, offset + 2) << row;
  }
}

// The corner above the number column is cell (0, 0) and shows its title.
TEST(TQxGrid, TheCornerShowsTheTitleOfColumnZero) {
  GridForm f;
  f.grid->setTitles({"#", "Text", "Link"});
  f.grid->showTitles();
  f.grid->LeftColNumber(true);
  f.form.show();
  QWidget* corner = nullptr;
  // The corner is found among the grid's direct children by class name. It is as wide as the
  // number column, 25 pixels.
  for (QWidget* w : f.grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->inherits("QTableCornerButton")) corner = w;
  ASSERT_NE(corner, nullptr);
  ASSERT_TRUE(corner->isVisible());
  EXPECT_EQ(corner->geometry().width(), 25);
  // Dark pixels of the text, away from the edges where a style draws its lines.
  auto textPixels = [&] {
    const QImage image = corner->grab().toImage();
    int dark = 0;
    // A margin of 3 pixels on every side keeps the style's border lines out of the count.
    for (int x = 3; x < image.width() - 3; ++x)
      for (int y = 3; y < image.height() - 3; ++y)
        if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
  };
  EXPECT_GT(textPixels(), 0);
  // The corner shows whatever is in cell (0, 0): emptying it removes the text, and setting it
  // again draws it once more.
  f.grid->setCell(0, 0, "");
  EXPECT_EQ(textPixels(), 0);
  f.grid->setCell(0, 0, "#");
  EXPECT_GT(textPixels(), 0);
}

TEST(TQxGridControls, DatePickerAndButton) {
  ControlsForm f;
  f.picker->setDate(QDate(2020, 1, 2));
  f.grid->setCell(3, 2, "not a date");
  // Text that is not a date leaves the picker's date as it was. The picker is the row height plus
  // 4 tall, so 21.
  f.grid->setCurrentCell(3, 2);
  EXPECT_EQ(f.picker->date(), QDate(2020, 1, 2));  // kept
  EXPECT_EQ(f.picker->height(), 17 + 4);
  f.picker->setDate(QDate(2021, 3, 4));
  const QString written = f.grid->cell(3, 2);
  EXPECT_TRUE(written.contains("2021")) << written.toStdString();  // the century is kept
  f.grid->setCurrentCell(1, 3);
  // The hidden picker is not tied to any cell, so the cell keeps what was written before.
  f.picker->setDate(QDate(2000, 1, 1));  // while hidden: writes nowhere
  EXPECT_EQ(f.grid->cell(3, 2), written);
  f.grid->setCell(3, 3, written);
  f.grid->setCurrentCell(3, 3);
  EXPECT_EQ(f.picker->date(), QDate(2021, 3, 4));  // read back from the cell

  QObject* sender = nullptr;
  f.grid->OnButton1Click = [&](QObject* s) { sender = s; };
  f.grid->setCurrentCell(4, 2);
  ASSERT_TRUE(f.button->isVisible());
  const QRect cell = f.cellOnForm(4, 2);
  // The button sits at the cell's right edge: its left side is the cell's left plus the column
  // width, less 20, plus 1, and it keeps its 20 x 19 size. Unlike the combo, it leaves the cell
  // editable.
  EXPECT_EQ(f.button->geometry(), QRect(cell.left() + f.grid->colWidth(4) - 20 + 1, cell.top(), 20, 19));
  EXPECT_NE(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);  // the cell stays editable
  // A click calls OnButton1Click with the button as the sender.
  f.button->click();
  EXPECT_EQ(sender, f.button);
}

// ---- editing in place ----------------------------------------------------------

// Types into whatever has the focus at each key, as a user does; no event
// loop runs between the keys, so nothing that waits for it can take them.
void typeIntoFocus(const QString& text) {
  // The focus widget is looked up again for each key, so an editor that opens or takes the focus
  // partway through gets the rest of the keys.
  for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void clickCell(TQxGrid* grid, int col, int row) {
  // The model index leaves out the fixed rows and columns. The click lands in the centre of the
  // cell's rectangle in the viewport.
  const QRect r = grid->visualRect(grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols()));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

struct ShownGridForm : GridForm {
  // The form is shown, active and focused on the grid, so that clicks and keys reach the grid as a
  // user's would.
  ShownGridForm() {
    fill(6);
    form.show();
    QApplication::setActiveWindow(&form);
    grid->setFocus();
  }
};

TEST(TQxGridEditing, AClickOnTheSelectedCellOpensItsEditorAtOnceAndKeepsQuickTyping) {
  ShownGridForm f;
  f.grid->setCurrentCell(1, 2);
  // A click on the cell that is already current opens its editor at once and takes the focus.
  // Return then commits the text, and processEvents lets the editor close before the cell is read.
  clickCell(f.grid, 1, 2);
  ASSERT_NE(QApplication::focusWidget(), f.grid) << "no editor opened on the click";
  typeIntoFocus("abc");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(f.grid->cell(1, 2), "abc");

  // A click on another cell only selects it; a second click then edits.
  clickCell(f.grid, 2, 4);
  EXPECT_EQ(QApplication::focusWidget(), f.grid);
  EXPECT_EQ(f.grid->Col(), 2);
  EXPECT_EQ(f.grid->Row(), 4);
  clickCell(f.grid, 2, 4);
  typeIntoFocus("x");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f.grid->cell(2, 4), "x");

  // Without editing, a click opens nothing.
  f.grid->setEditing(false);
  // With editing off, even two clicks on the same cell leave the focus on the grid.
  clickCell(f.grid, 1, 5);
  clickCell(f.grid, 1, 5);
  EXPECT_EQ(QApplication::focusWidget(), f.grid);
}

// Collects Qt's warnings while it lives.
class QtWarnings {
 public:
  // The previous handler is kept so the destructor can put it back.
  QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::collect); }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  static QStringList& seen() {
    // The list is function-static, so every instance shares it, and a test must clear it before
    // use.
    static QStringList list;
    return list;
  }

 private:
  static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages are ignored; warnings and worse are collected.
    if (type != QtDebugMsg && type != QtInfoMsg) seen() << message;
  }
  QtMessageHandler previous_;
};

// What the creator's pages do: Enter on the grid moves to the next cell.
class EnterMovesOn : public QObject {
 public:
  // The filter watches only the grid itself, and it consumes Return and Enter so the grid never
  // sees them.
  explicit EnterMovesOn(TQxGrid* grid) : grid_(grid) { grid->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The next column on the same row, or, from the last column, column 1 of the next row.
        grid_->setCurrentCell(grid_->Col() + 1 < grid_->ColCount() ? grid_->Col() + 1 : 1,
                              grid_->Col() + 1 < grid_->ColCount() ? grid_->Row() : grid_->Row() + 1);
        return true;
      }
    }
    return false;
  }

 private:
  TQxGrid* grid_;
};

TEST(TQxGridEditing, ATypicalEditSequenceKeepsTheTextsAndWarnsOfNothing) {
  // The same edit sequence runs once on a plain grid and once with the form's Enter filter
  // installed.
  for (const bool formMovesOnEnter : {false, true}) {
    SCOPED_TRACE(formMovesOnEnter ? "the form moves on Enter" : "a plain grid");
    ShownGridForm f;
    std::unique_ptr<EnterMovesOn> mover;
    if (formMovesOnEnter) mover = std::make_unique<EnterMovesOn>(f.grid);
    QtWarnings warnings;
    QtWarnings::seen().clear();
    // Each text typed, by the cell it goes into (a later one replaces an earlier one).
    std::map<std::pair<int, int>, QString> typed;
    auto type = [&](const QString& text) {
      // The key is the cell that is current when the typing starts. A later text for the same cell
      // replaces the earlier one, so only the last text is expected there.
      typed[{f.grid->Col(), f.grid->Row()}] = text;
      typeIntoFocus(text);
    };
    f.grid->setCurrentCell(1, 2);
    clickCell(f.grid, 1, 2);
    type("one");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    type("two");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    type("three");
    clickCell(f.grid, 1, 6);
    QApplication::processEvents();
    type("four");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // These keys follow Return with no event loop in between, yet they must still land in the cell
    // that is current then.
    type("five");  // before the event loop runs again
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();

    // Every cell that was typed into must hold its last text.
    for (const auto& [cell, text] : typed) EXPECT_EQ(f.grid->cell(cell.first, cell.second), text);
    // The whole sequence must pass without a single Qt warning.
    EXPECT_EQ(QtWarnings::seen(), QStringList());
  }
}

}  // namespace
}  // namespace tavo
