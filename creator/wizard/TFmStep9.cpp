// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep9.h"
#include "creator/app/QtStrings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"

namespace tavo::creator {

namespace {


// Column count of the engine list: each column of the list is (list width − 6) / 3 wide, so the
// 330-pixel list gives columns of 108 pixels.
constexpr int kListColumns = 3;

}  // namespace

// Builds this step's widgets inside PnContent, on top of what the provider page sets up, and wires
// them up. Double-clicking a list entry and the >> button add engines to the grid, and << removes
// a grid row. New and Edit change the library list. The page also filters the grid's keys so that
// Enter moves on to the next cell.
TFmStep9::TFmStep9(CreatorContext& context, QWidget* panel) : TFmProviderPage(context, panel) {
  stepNumber = 9;
  LbTitle->setText("Step 9 - Search Engines");
  BtnMoreInfo->setToolTip("More info on defining search engines");
  MemoInstructions->setPlainText(
      "You can assign up to 10 search engines for each content provider.  The top search engines are pre-defined "
      "with their search string.\n\nIf you want to define your own your own search engine, or a new search engine "
      "that is not listed, enter the name of the search engine and the text string that launches its search "
      "function.  Make sure you test this feature thoroughly.");

  LbAddUpTo = new QLabel("Add up to 10 Search Engines to each Content Provider in your presentation.", PnContent);
  LbAddUpTo->setObjectName("LbAddUpTo");
  LbAddUpTo->setGeometry(10, 0, 734, 18);
  LbAddUpTo->setStyleSheet("QLabel { font-weight: bold; }");

  // The library: names flowing down three columns of six.
  LBxEngines = new QListWidget(PnContent);
  LBxEngines->setObjectName("LBxEngines");
  LBxEngines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The height fits exactly six 18-pixel names, plus 6 pixels of frame and the horizontal scroll
  // bar, which is always shown; for a 16-pixel bar that is 108 + 6 + 16 = 130.
  LBxEngines->setGeometry(10, 22, 330, 6 * 18 + 6 + LBxEngines->horizontalScrollBar()->sizeHint().height());
  // Top-to-bottom flow with wrapping fills one column of six names, then the next column; columns
  // past the third are reached by scrolling sideways.
  LBxEngines->setFlow(QListView::TopToBottom);
  LBxEngines->setWrapping(true);
  LBxEngines->setResizeMode(QListView::Adjust);
  LBxEngines->setUniformItemSizes(true);
  // The cell size matches the height above: with a width of 330, each cell is (330 − 6) / 3 = 108
  // by 18.
  LBxEngines->setGridSize(QSize((LBxEngines->width() - 6) / kListColumns, 18));
  LBxEngines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A list row is also the index into library_, because fillList and BtnNewClick add names in
  // library order.
  connect(LBxEngines, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { addEngine(LBxEngines->row(item)); });

  BtnAdd = new QPushButton(">>", PnContent);
  BtnAdd->setObjectName("BtnAdd");
  BtnAdd->setGeometry(346, 80, 30, 26);
  BtnAdd->setToolTip("Move selected search engines to grid");
  connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
  BtnRemove = new QPushButton("<<", PnContent);
  BtnRemove->setObjectName("BtnRemove");
  BtnRemove->setGeometry(346, 112, 30, 26);
  BtnRemove->setToolTip("Remove selected search engines from grid");
  connect(BtnRemove, &QPushButton::clicked, this, [this] { BtnRemoveClick(); });

  BtnNew = new QPushButton("New", PnContent);
  BtnNew->setObjectName("BtnNew");
  BtnNew->setGeometry(10, 162, 70, 24);
  BtnNew->setToolTip("Add a new search engine");
  connect(BtnNew, &QPushButton::clicked, this, [this] { BtnNewClick(); });
  BtnEdit = new QPushButton("Edit", PnContent);
  BtnEdit->setObjectName("BtnEdit");
  BtnEdit->setGeometry(86, 162, 70, 24);
  BtnEdit->setToolTip("Edit selected search engine");
  connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });

  Grid = new TQxGrid(PnContent);
  Grid->setObjectName("Grid");
  Grid->setColCount(3);
  Grid->setTitles({"#", "Search Engine", "Search String"});
  Grid->showTitles();
  Grid->LeftColNumber(true);
  Grid->setColWidth(kColNumber, 25);
  Grid->setColWidth(kColName, 153);
  Grid->setColWidth(kColString, 167);
  Grid->RowsDisplayed(kSearchRows);
  Grid->setRowMoving(true);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The width is the three column widths (25 + 153 + 167 = 345), plus 4, plus the vertical scroll
  // bar; the height holds kSearchRows rows and the title row, plus 4.
  Grid->setGeometry(382, 22, 345 + 4 + Grid->verticalScrollBar()->sizeHint().width(),
                    Grid->DefaultRowHeight() * (kSearchRows + 1) + 4);
  // Sends the grid's key presses through eventFilter, which turns Return and Enter into a move to
  // the next cell.
  Grid->installEventFilter(this);
  numberRows(*Grid, kColNumber);
}

// The base page is shown first, then the grid is filled from the current provider and the list
// from the library. The first entry is then selected so that >> works at once.
void TFmStep9::FormShow() {
  TFmCustWizardPage::FormShow();
  loadProvider();
  loadLibrary();
  if (LBxEngines->count() > 0) LBxEngines->setCurrentRow(0);
  Grid->setFocus();
  playStepSound("Step9.wav");
}

// The entries that were read are listed even when loading reports an error; the error is shown
// after the list is filled.
void TFmStep9::loadLibrary() {
  SearchLibrary loaded = loadSearchLibrary(programFolder);
  library_ = std::move(loaded.engines);
  fillList();
  if (!loaded.error.empty()) context_.platform.messages.showError(q(loaded.error));
}

// clear() drops the selection, so the current row is taken first and put back only if it still
// exists.
void TFmStep9::fillList() {
  const int current = LBxEngines->currentRow();
  LBxEngines->clear();
  for (const SearchEngine& engine : library_) LBxEngines->addItem(q(engine.name));
  if (current >= 0 && current < LBxEngines->count()) LBxEngines->setCurrentRow(current);
}

// The grid is cleared first, so a page with no provider folder shows an empty grid.
void TFmStep9::loadProvider() {
  Grid->clearCells();
  if (providerFolder.empty()) return;
  const std::vector<provider::GridPair> rows = loadSearchRows(providerFolder);
  // The grid grows so that it has row 0 for the titles and one row per entry, but it never
  // shrinks; for example, 12 entries in an 11-row grid make it 13 rows.
  if (Grid->RowCount() <= static_cast<int>(rows.size())) Grid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Grid rows start at 1 because row 0 holds the titles.
    const int r = static_cast<int>(i) + 1;
    Grid->setCell(kColName, r, q(rows[i].first));
    Grid->setCell(kColString, r, q(rows[i].second));
  }
  numberRows(*Grid, kColNumber);
}

// Takes every row below the titles, empty ones included and in grid order, so there are always
// RowCount − 1 pairs.
std::vector<provider::GridPair> TFmStep9::gridRows() const {
  std::vector<provider::GridPair> rows;
  for (int r = 1; r < Grid->RowCount(); ++r) rows.push_back({s(Grid->cell(kColName, r)), s(Grid->cell(kColString, r))});
  return rows;
}

// With no provider folder nothing is written; a failed write is shown as an error rather than
// passed on.
void TFmStep9::saveProvider() {
  if (providerFolder.empty()) return;
  std::string error;
  if (!saveSearchRows(providerFolder, gridRows(), &error))
    context_.platform.messages.showError("The search engines could not be saved: " + q(error));
}

// An index outside the library is ignored. Otherwise rowForEngine chooses a row from the names in
// rows 1 onward, and that row takes the engine's name and string; if it chooses none, the grid is
// left as it is.
void TFmStep9::addEngine(int index) {
  if (index < 0 || index >= static_cast<int>(library_.size())) return;
  const SearchEngine& engine = library_[static_cast<std::size_t>(index)];
  std::vector<std::string> names;
  for (int r = 1; r < Grid->RowCount(); ++r) names.push_back(s(Grid->cell(kColName, r)));
  const std::optional<int> row = rowForEngine(names, engine.name);
  if (!row) return;
  Grid->setCell(kColName, *row, q(engine.name));
  Grid->setCell(kColString, *row, q(engine.searchString));
}

// With nothing selected nothing happens. Afterwards the selection moves down one entry, so
// repeated clicks add entries one after another; at the last entry the selection stays where it
// is.
void TFmStep9::BtnAddClick() {
  const int current = LBxEngines->currentRow();
  if (current < 0) return;
  addEngine(current);
  if (current + 1 < LBxEngines->count()) LBxEngines->setCurrentRow(current + 1);
}

// Only the name and string columns move up, so the # column keeps its numbers. Example: in an
// 11-row grid, removing row 4 moves rows 5–10 up to 4–9 and empties row 10; the row count never
// changes.
void TFmStep9::BtnRemoveClick() {
  const int row = Grid->Row();
  if (row < 1) return;
  const int last = Grid->RowCount() - 1;
  for (int r = row; r < last; ++r)
    for (int c : {kColName, kColString}) Grid->setCell(c, r, Grid->cell(c, r + 1));
  Grid->setCell(kColName, last, QString());
  Grid->setCell(kColString, last, QString());
}

// The engine is written to the library file first, and the page's list changes only if that
// succeeds. Cancelling the dialog changes nothing.
void TFmStep9::BtnNewClick() {
  TwoStringsRequest request;
  request.caption = "Predefined Search Engines & Search Strings";
  request.label1 = "Search Engine";
  request.label2 = "Search String";
  const auto answer = context_.dialogs.getTwoStrings(request);
  if (!answer) return;
  const SearchEngine engine{s(answer->first), s(answer->second)};
  std::string error;
  if (!storeSearchEngine(programFolder, engine, &error)) {
    context_.platform.messages.showError("The search engine could not be added: " + q(error));
    return;
  }
  // The file holds one string per name (names compared without regard to
  // case): a name already listed takes the new string in its place.
  if (const auto at = findLibraryKey(library_, engine.name)) {
    // The name and the list text keep the spelling already listed; only the search string is
    // replaced.
    library_[*at].searchString = engine.searchString;
    LBxEngines->setCurrentRow(static_cast<int>(*at));
    return;
  }
  // A new name goes at the end of both library_ and the list, so their rows stay parallel, and it
  // is then selected.
  library_.push_back(engine);
  LBxEngines->addItem(q(engine.name));
  LBxEngines->setCurrentRow(LBxEngines->count() - 1);
}

void TFmStep9::BtnEditClick() {
  const int current = LBxEngines->currentRow();
  // The row is also checked against library_, the list's parallel store.
  if (current < 0 || current >= static_cast<int>(library_.size())) return;
  SearchEngine& engine = library_[static_cast<std::size_t>(current)];
  TwoStringsRequest request;
  request.caption = "Predefined Search Engines & Search Strings";
  request.label1 = "Search Engine";
  request.label2 = "Search String";
  request.first = q(engine.name);
  request.second = q(engine.searchString);
  const auto answer = context_.dialogs.getTwoStrings(request);
  if (!answer) return;
  // Only the page's lists change: the edit lasts while the page is shown.
  engine = {s(answer->first), s(answer->second)};
  // The list text follows the new name, so the row still matches its library entry.
  LBxEngines->item(current)->setText(answer->first);
}

// Return and Enter on the grid are consumed and move to the next cell; every other key, and every
// other watched object, goes to the base page's filter.
bool TFmStep9::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nextCell(*Grid);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

}  // namespace tavo::creator
