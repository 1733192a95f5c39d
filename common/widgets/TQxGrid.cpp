// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/TQxGrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

#include "common/Exceptions.h"
#include "common/FileText.h"
#include "common/GridRules.h"
#include "platform/QtText.h"

namespace tavo {

// All cells of the grid, fixed ones included, row by row. The view sees the
// scrollable part; the fixed row and column are shown by the headers.
class TQxGridModel : public QAbstractTableModel {
 public:
  // The model is parented to the grid, so the grid's QObject tree owns it, and grid_ is read on
  // every call for the current fixed row and column counts.
  TQxGridModel(TQxGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

  // View rows leave out the fixed row. For example, 8 grid rows with one fixed row give 7 view
  // rows. std::max keeps the count at 0 when the grid has fewer rows than fixed ones.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, int(rows_.size()) - grid_->FixedRows());
  }
  // View columns leave out the fixed column in the same way. With the default 5 columns and one
  // fixed column, the view has 4.
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(0, cols_ - grid_->FixedCols());
  }
  // A view index is turned back into grid coordinates by adding the fixed counts. The display and
  // edit roles get the same text, and every other role gets an empty QVariant.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return at(index.column() + grid_->FixedCols(), index.row() + grid_->FixedRows());
  }
  // Only the edit role writes. The value is stored as a string, and the change is reported for
  // that one index.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    set(index.column() + grid_->FixedCols(), index.row() + grid_->FixedRows(), value.toString());
    emit dataChanged(index, index);
    return true;
  }
  // Every cell reports itself as editable; whether an editor actually opens is decided by the
  // view's edit triggers, set in applyEditTriggers.
  Qt::ItemFlags flags(const QModelIndex&) const override {
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
  }
  // The vertical size hint gives every row the grid's default row height. For display, the title
  // row shows row 0 of the matching grid column, and the row header shows column 0 of the matching
  // grid row. Either one is empty when the grid has no fixed row or fixed column.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role == Qt::SizeHintRole && o == Qt::Vertical) return QSize(0, grid_->DefaultRowHeight());
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return grid_->FixedRows() ? at(section + grid_->FixedCols(), 0) : QString();
    return grid_->FixedCols() ? at(0, section + grid_->FixedRows()) : QString();
  }

  // An out-of-range cell returns a reference to a function-local static empty string, so every
  // caller always gets a valid reference to bind.
  const QString& at(int col, int row) const {
    static const QString empty;
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= cols_) return empty;
    return rows_[std::size_t(row)][std::size_t(col)];
  }
  // Writes outside the grid are ignored without any report.
  void set(int col, int row, QString text) {
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= cols_) return;
    rows_[std::size_t(row)][std::size_t(col)] = std::move(text);
  }
  // Changes of shape and bulk changes; each tells the views.
  void resizeRows(int rows) {
    // Grid row numbers become view rows by subtracting the fixed rows. Growing from 8 to 10 rows
    // with f = 1 inserts view rows 7..8, and shrinking from 10 to 8 removes them again. When only
    // the fixed row is affected, last < first and no begin/end pair is sent.
    const int old = int(rows_.size());
    if (rows == old) return;
    const int f = grid_->FixedRows();
    if (rows > old) {
      const int first = std::max(0, old - f), last = rows - f - 1;
      if (last >= first) beginInsertRows({}, first, last);
      // New rows get cols_ empty cells, so every row keeps the same width.
      rows_.resize(std::size_t(rows), std::vector<QString>(std::size_t(cols_)));
      if (last >= first) endInsertRows();
    } else {
      const int first = std::max(0, rows - f), last = old - f - 1;
      if (last >= first) beginRemoveRows({}, first, last);
      rows_.resize(std::size_t(rows));
      if (last >= first) endRemoveRows();
    }
  }
  // A column change touches every row, so the whole model is reset instead of sending per-column
  // notifications.
  void resizeCols(int cols) {
    beginResetModel();
    cols_ = cols;
    for (auto& r : rows_) r.resize(std::size_t(cols));
    endResetModel();
  }
  // The argument is a grid row, which this method expects to lie below the fixed row; that is not
  // checked here. It is removed from storage and as view row row - f.
  void removeGridRow(int row) {
    const int f = grid_->FixedRows();
    beginRemoveRows({}, row - f, row - f);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
  }
  // Takes over the given rows in a single reset. Each row is expected to hold cols_ cells, as the
  // rows built in loadFromFile do.
  void replaceRows(std::vector<std::vector<QString>>&& rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  // An empty reset. Nothing in storage changes, but the views ask rowCount and columnCount again
  // after the fixed counts change.
  void reshape() {
    beginResetModel();
    endResetModel();
  }
  // The arguments are grid rows. fromRow is raised to the first scrollable row, so changedRows(0,
  // 3) with one fixed row reports view rows 0..2. The row header is told as well when it shows
  // column 0's texts.
  void changedRows(int fromRow, int toRow) {
    const int f = grid_->FixedRows();
    fromRow = std::max(fromRow, f);
    if (toRow < fromRow || columnCount() == 0) return;
    // An empty model (no columns) is skipped above, because index() would return invalid indexes.
    emit dataChanged(index(fromRow - f, 0), index(toRow - f, columnCount() - 1));
    if (grid_->FixedCols()) emit headerDataChanged(Qt::Vertical, fromRow - f, toRow - f);
  }
  // Used after row 0 changes, so the title row repaints every section.
  void changedHeader() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  }

  // Cells stored as rows_[row][col], fixed ones included. The grid reaches them directly for bulk
  // moves and then reports the change itself.
  std::vector<std::vector<QString>> rows_;
  // This default matches the 8 x 5 cells the grid's constructor creates.
  int cols_ = 5;

 private:
  TQxGrid* grid_;
};

// The fixed column: row numbers, or the texts of column 0, on a button-face background.
class TQxGridRowHeader : public QHeaderView {
 public:
  // A vertical header that paints its own sections from the grid's row numbers or column-0 texts.
  TQxGridRowHeader(TQxGrid* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid) {}

 protected:
  // Each section is painted by hand rather than by the style: a button-coloured fill with grid
  // lines along its bottom and right edges.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    if (!rect.isValid()) return;
    painter->save();
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setPen(palette().buttonText().color());
    // The section number is a view row, so the fixed row is added back to get the grid row.
    const int row = section + grid_->FixedRows();
    // In number mode the grid row is printed. For example, section 0 with one fixed row shows "1".
    // The position comes from rowNumberLeftOffset and rowNumberTopOffset.
    if (grid_->LeftColNumber()) {
      const QRect text(rect.left() + rowNumberLeftOffset(row),
                       rect.top() + rowNumberTopOffset(grid_->DefaultRowHeight()), rect.width(), rect.height());
      painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, QString::number(row));
    } else {
      // Otherwise the text of column 0 is drawn, inset 2 pixels on each side and centred
      // vertically.
      painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, grid_->cell(0, row));
    }
    painter->restore();
  }

 private:
  TQxGrid* grid_;
};

namespace {

// Any widget that is neither a combo box nor a date/time edit counts as a button. Whether it is a
// CellButton is decided later, in controlKind.
ColumnControlKind kindOf(QWidget* w) {
  if (qobject_cast<QComboBox*>(w)) return ColumnControlKind::ComboBox;
  if (qobject_cast<QDateTimeEdit*>(w)) return ColumnControlKind::DateTimePicker;
  return ColumnControlKind::Button;
}

// A picker that shows no date edits a time.
bool editsTime(const QDateTimeEdit* e) {
  // True when no date section is displayed at all, which covers plain time edits.
  return !(e->displayedSections() & QDateTimeEdit::DateSections_Mask);
}

// The system's long time format without the time zone, which a cell does not keep.
QString longTimeFormat() {
  // Every 't' is removed from the format string, and trimmed() then drops the space that stood
  // before it.
  QString f = QLocale::system().timeFormat(QLocale::LongFormat);
  f.remove(QLatin1Char('t'));
  return f.trimmed();
}

// The system's short date format with the year in four digits: a two-digit
// year would read back in another century.
QString shortDateFormat() {
  // For example, "M/d/yy" becomes "M/d/yyyy", while a format that already has "yyyy" is left
  // alone.
  QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
  if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return f;
}

}  // namespace

// The model is created as a child of the grid before anything else, because the row header and
// setModel both need it.
TQxGrid::TQxGrid(QWidget* parent) : QTableView(parent), model_(new TQxGridModel(this)) {
  // The starting shape is 8 rows of 5 cells, which agrees with the model's default cols_.
  model_->rows_.assign(8, std::vector<QString>(5));
  // The custom row header is installed before setModel, so it is attached to the model from the
  // start.
  setVerticalHeader(new TQxGridRowHeader(this));
  setModel(model_);
  // A minimum section size of 1 lets rows and columns be set as narrow as callers ask.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  // The vertical header's width is the width of column 0 when that column is fixed (see colWidth
  // and setColWidth).
  verticalHeader()->setFixedWidth(64);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(64);
  // The title row gets exactly one row height, so it looks like row 0 of the grid.
  horizontalHeader()->setFixedHeight(defaultRowHeight_);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  // Headers don't react to clicks, so clicking a title or row number doesn't select a whole column
  // or row.
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionsClickable(false);
  // The corner no longer selects everything; instead it is painted as a title through the event
  // filter.
  setCornerButtonEnabled(false);
  // The corner above the number column is cell (0, 0): it shows that cell's
  // title ("#" in most grids) as the title row shows the others.
  for (QAbstractButton* b : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (b->inherits("QTableCornerButton")) corner_ = b;
  // Paint events of the corner are intercepted in eventFilter and drawn by paintCorner.
  if (corner_) corner_->installEventFilter(this);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(true);
  setWordWrap(false);
  // Rows scroll whole, as the rows of a string grid do: the top row is never cut.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // The initial height is 147 pixels; the width is kept.
  resize(width(), 147);
  applyEditTriggers();
  // A shown column control is moved again whenever scrolling or a column resize shifts its cell.
  auto follow = [this] { repositionVisibleControl(); };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, follow);
  // A button that shows its cell's text follows the text.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
    // A cell button shows its cell's text, so any data change re-places it, which refreshes its
    // caption and geometry.
    if (shownControl_ && controlKind(shownControlCol_, shownControl_) == ColumnControlKind::CellButton)
      repositionVisibleControl();
  });
  // A row dragged by its number: the header's own reordering is undone and
  // the cells move instead, so that row r stays the r-th row of the grid.
  connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int oldVisual, int newVisual) {
    {
      // The blocker stops the undo move from emitting sectionMoved again and re-entering this
      // handler.
      const QSignalBlocker quiet(verticalHeader());
      verticalHeader()->moveSection(newVisual, oldVisual);
    }
    // Visual positions are view rows, so the fixed row is added back to get grid rows.
    moveRow(oldVisual + fixedRows_, newVisual + fixedRows_);
  });
  // Makes the first scrollable cell current, so Row() and Col() name a real cell.
  ensureCurrent();
}

TQxGrid::~TQxGrid() = default;

// ---- string grid ---------------------------------------------------------------

int TQxGrid::RowCount() const { return int(model_->rows_.size()); }

// At least one scrollable row is always kept. For example, setRowCount(0) with one fixed row gives
// 2 rows.
void TQxGrid::setRowCount(int rows) {
  // Raising the count to at least fixedRows_ + 1 ensures the grid never drops to its fixed row
  // alone.
  model_->resizeRows(std::max(rows, fixedRows_ + 1));
  ensureCurrent();
}

int TQxGrid::ColCount() const { return model_->cols_; }

// Likewise, at least one scrollable column is kept, and an unchanged count returns early without
// resetting.
void TQxGrid::setColCount(int cols) {
  cols = std::max(cols, fixedCols_ + 1);
  if (cols == model_->cols_) return;
  const int col = Col(), row = Row();
  // The reset loses the current index. It is restored afterwards on the same row, with the column
  // clamped to the new last column.
  model_->resizeCols(cols);
  setCurrentCell(std::min(col, cols - 1), row);
}

void TQxGrid::setFixedRows(int rows) {
  // Only 0 or 1 fixed row is supported. For example, 3 becomes 1 and -1 becomes 0.
  fixedRows_ = std::clamp(rows, 0, 1);
  // Storage is grown directly, without notifications, because the reshape below resets the whole
  // model anyway.
  if (RowCount() < fixedRows_ + 1) model_->rows_.resize(std::size_t(fixedRows_ + 1), std::vector<QString>(std::size_t(ColCount())));
  model_->reshape();
  // The title row is the horizontal header, so it disappears along with the fixed row.
  horizontalHeader()->setVisible(fixedRows_ > 0);
  ensureCurrent();
}

void TQxGrid::setFixedCols(int cols) {
  // Column 0's width is read before the change and applied after it. That width moves between the
  // vertical header and the first section, so the column keeps its width either way.
  const int w = colWidth(0);
  fixedCols_ = std::clamp(cols, 0, 1);
  if (ColCount() < fixedCols_ + 1) model_->resizeCols(fixedCols_ + 1);
  model_->reshape();
  verticalHeader()->setVisible(fixedCols_ > 0);
  setColWidth(0, w);
  ensureCurrent();
}

// Returns a copy of the cell; cells outside the grid read as empty.
QString TQxGrid::cell(int col, int row) const { return model_->at(col, row); }

// The notification depends on where the cell lies: row 0 repaints the titles (and the corner for
// cell (0, 0)), column 0 repaints its row header entry, and any other cell reports itself as
// changed.
void TQxGrid::setCell(int col, int row, const QString& text) {
  model_->set(col, row, text);
  if (row < fixedRows_) {
    model_->changedHeader();
    if (col < fixedCols_ && corner_) corner_->update();
  } else if (col < fixedCols_) {
    model_->changedRows(row, row);
  } else {
    const QModelIndex i = indexOf(col, row);
    emit model_->dataChanged(i, i);
  }
}

// A fixed column 0 is as wide as the whole row header.
int TQxGrid::colWidth(int col) const {
  if (col < fixedCols_) return verticalHeader()->width();
  return horizontalHeader()->sectionSize(col - fixedCols_);
}

// Columns outside the grid are ignored.
void TQxGrid::setColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) return;
  if (col < fixedCols_)
    verticalHeader()->setFixedWidth(width);
  else
    horizontalHeader()->resizeSection(col - fixedCols_, width);
}

// Returns the width that fits both the title in row 0 and the sample text, each with its padding
// added. An empty sample with no fixed row gives 0.
int TQxGrid::neededColWidth(int col, const QString& sample) const {
  // With a focus-frame margin of 2, for example, cellPadding is 2 * 3 + 1 = 7 pixels.
  const int cellPadding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
  const int titlePadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 2;
  const int title = fixedRows_ > 0 ? horizontalHeader()->fontMetrics().horizontalAdvance(cell(col, 0)) + titlePadding : 0;
  const int text = sample.isEmpty() ? 0 : fontMetrics().horizontalAdvance(sample) + cellPadding;
  return std::max(title, text);
}

void TQxGrid::setFittedColWidths(const std::vector<int>& designed, const std::vector<int>& needed) {
  // The fitted widths are applied from column 0 on, one per entry that fitColumnWidths returns.
  const std::vector<int> widths = fitColumnWidths(designed, needed);
  for (std::size_t c = 0; c < widths.size(); ++c) setColWidth(static_cast<int>(c), widths[c]);
}

// Row height and title height are changed together, so the title row keeps matching the other
// rows.
void TQxGrid::setDefaultRowHeight(int height) {
  defaultRowHeight_ = height;
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height);
}

// With no current index, this reports the first scrollable row rather than -1.
int TQxGrid::Row() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + fixedRows_ : fixedRows_;
}

int TQxGrid::Col() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() + fixedCols_ : fixedCols_;
}

void TQxGrid::setCurrentCell(int col, int row) {
  const QModelIndex i = indexOf(col, row);
  if (i.isValid()) setCurrentIndex(i);
}

// rowAt(0) is -1 on an empty view; that case is read as view row 0.
int TQxGrid::TopRow() const {
  const int r = rowAt(0);
  return (r < 0 ? 0 : r) + fixedRows_;
}

// Uses the current column, so the scroll keeps the horizontal position. A row outside the grid
// gives an invalid index and is ignored.
void TQxGrid::setTopRow(int row) {
  const QModelIndex i = indexOf(std::max(Col(), fixedCols_), row);
  if (i.isValid()) scrollTo(i, QAbstractItemView::PositionAtTop);
}

// Counts the whole rows that fit the viewport, and never fewer than 1. A 100-pixel viewport with
// 24-pixel rows gives 4.
int TQxGrid::VisibleRowCount() const { return std::max(1, viewport()->height() / defaultRowHeight_); }

// For example, 5 rows of 24 pixels plus a 24-pixel title, a 17-pixel scroll bar and a 1-pixel
// frame give 120 + 24 + 17 + 2 = 163.
int TQxGrid::heightForRows(int rows) const {
  const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
  const int scrollBar = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : horizontalScrollBar()->sizeHint().height();
  return rows * defaultRowHeight_ + titles + scrollBar + 2 * frameWidth();
}

// The triggers are re-applied immediately, so the new editing mode takes effect on the next key or
// click.
void TQxGrid::setEditing(bool on) {
  editing_ = on;
  applyEditTriggers();
}

// A click on the selected cell opens its editor in mouseReleaseEvent, at once:
// the view's own SelectedClicked trigger waits a double-click time first and
// drops every key typed while it waits.
void TQxGrid::applyEditTriggers() {
  // When editsInPlace holds, a double click, the edit key or any typed key opens an editor;
  // otherwise nothing does. mouseReleaseEvent checks editsInPlace again for its own opening.
  if (editsInPlace())
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
  else
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Grid coordinates become a model index. Fixed cells and cells outside the grid give an invalid
// index, which callers test.
QModelIndex TQxGrid::indexOf(int col, int row) const {
  return model_->index(row - fixedRows_, col - fixedCols_);
}

// Sets the top-left scrollable cell as current only when there is none and the view has at least
// one cell.
void TQxGrid::ensureCurrent() {
  if (!currentIndex().isValid() && model_->rowCount() > 0 && model_->columnCount() > 0)
    setCurrentIndex(model_->index(0, 0));
}

// ---- rows ----------------------------------------------------------------------

void TQxGrid::LeftColNumber(bool on) {
  // Switching number mode also sets column 0 to 25 pixels and repaints the row header.
  leftColNumber_ = on;
  setColWidth(0, 25);
  verticalHeader()->viewport()->update();
}

// Stores the minimum row count and grows the grid at once if it is below it.
void TQxGrid::RowsDisplayed(int rows) {
  rowsDisplayed_ = rows;
  raiseToRowsDisplayed();
}

void TQxGrid::raiseToRowsDisplayed() {
  // The title row counts as one, so RowsDisplayed(10) keeps at least 11 rows.
  if (RowCount() < rowsDisplayed_ + 1) setRowCount(rowsDisplayed_ + 1);
}

void TQxGrid::appendRow() { setRowCount(RowCount() + 1); }

// Inserts an empty row at the current row. With 5 rows and the cursor on row 2, rows 2..4 move to
// 3..5. Only the scrollable columns move, so a fixed column 0 stays where it was.
void TQxGrid::insertRow() {
  const int at = Row(), col = Col();
  appendRow();
  auto& rows = model_->rows_;
  for (int r = RowCount() - 1; r > at; --r)
    for (int c = fixedCols_; c < ColCount(); ++c) rows[std::size_t(r)][std::size_t(c)] = std::move(rows[std::size_t(r - 1)][std::size_t(c)]);
  // The cells of the freed row are cleared after the shift.
  for (int c = fixedCols_; c < ColCount(); ++c) rows[std::size_t(at)][std::size_t(c)].clear();
  model_->changedRows(at, RowCount() - 1);
  setCurrentCell(col, at);
  // OnInsert runs once the new row is current.
  if (OnInsert) OnInsert(*this);
}

void TQxGrid::deleteCurrentRow() {
  // BeforeDelete can cancel the deletion by throwing SilentAbort. Any other exception passes on to
  // the caller.
  if (BeforeDelete) {
    try {
      BeforeDelete(*this);
    } catch (const SilentAbort&) {
      return;
    }
  }
  const int row = Row(), col = Col();
  if (row < fixedRows_ || row >= RowCount()) return;
  // The row is cleared first, so a row that has to stay (the last scrollable one) still ends up
  // empty.
  for (auto& text : model_->rows_[std::size_t(row)]) text.clear();
  model_->changedRows(row, row);
  const int lastRow = RowCount() - 1;
  // With a title in row 0, more than 2 rows are needed; without one, more than 1.
  if (topRowTitle_ ? RowCount() > 2 : RowCount() > 1) {
    // With one fixed row and only 2 rows in all, the row is cleared but not removed.
    if (RowCount() - 1 >= fixedRows_ + 1) {  // a grid keeps one scrollable row
      model_->removeGridRow(row);
      // The cursor stays on the same row number. When the last row was deleted, it moves to the
      // new last row.
      setCurrentCell(col, row < lastRow ? row : RowCount() - 1);
    }
  }
  // Deleting can drop the count below RowsDisplayed, so the minimum is restored.
  raiseToRowsDisplayed();
}

// Only the scrollable cells are cleared; the titles and column 0 (when fixed) stay.
void TQxGrid::clearCells() {
  for (int r = fixedRows_; r < RowCount(); ++r)
    for (int c = fixedCols_; c < ColCount(); ++c) model_->rows_[std::size_t(r)][std::size_t(c)].clear();
  model_->changedRows(fixedRows_, RowCount() - 1);
}

void TQxGrid::moveRowUp() {
  // Rows never move into the fixed row, titled or not.
  const int firstMovable = std::max(fixedRows_, topRowTitle_ ? 1 : 0);
  // Whole rows are swapped, including column 0, unlike insertRow, which leaves column 0 in place.
  const int row = Row(), col = Col();
  if (row <= firstMovable) return;
  std::swap(model_->rows_[std::size_t(row)], model_->rows_[std::size_t(row - 1)]);
  model_->changedRows(row - 1, row);
  setCurrentCell(col, row - 1);
  scrollTo(currentIndex());
}

void TQxGrid::moveRowDown() {
  const int row = Row(), col = Col();
  // Neither the fixed row nor the last row can move down.
  if (row < fixedRows_ || row >= RowCount() - 1) return;
  std::swap(model_->rows_[std::size_t(row)], model_->rows_[std::size_t(row + 1)]);
  model_->changedRows(row, row + 1);
  setCurrentCell(col, row + 1);
  scrollTo(currentIndex());
}

void TQxGrid::moveRow(int from, int to) {
  const int firstMovable = std::max(fixedRows_, topRowTitle_ ? 1 : 0);
  // Moves within the fixed or title row, and moves outside the grid, are ignored.
  if (from == to || from < firstMovable || to < firstMovable || from >= RowCount() || to >= RowCount()) return;
  const int col = Col();
  auto& rows = model_->rows_;
  // Moving row 2 to 5 shifts rows 3..5 up by one and puts the old row 2 at 5. Moving 5 to 2 does
  // the reverse.
  if (from < to)
    std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
  else
    std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
  model_->changedRows(std::min(from, to), std::max(from, to));
  setCurrentCell(col, to);
  scrollTo(currentIndex());
}

// Rows can be dragged by their numbers; the constructor's sectionMoved handler then moves the
// cells.
void TQxGrid::setRowMoving(bool on) {
  rowMoving_ = on;
  verticalHeader()->setSectionsMovable(on);
}

// Only stores the titles and marks row 0 as a title row; showTitles writes them into the grid.
void TQxGrid::setTitles(const QStringList& titles) {
  titles_ = titles;
  topRowTitle_ = true;
}

// The grid is widened to hold every title. Titles go into row 0 from column 0 on, and the first
// one is shown in the corner.
void TQxGrid::showTitles() {
  if (ColCount() < titles_.size()) setColCount(int(titles_.size()));
  for (int i = 0; i < titles_.size(); ++i) model_->set(i, 0, titles_[i]);
  model_->changedHeader();
  if (corner_) corner_->update();
}

// ---- files ---------------------------------------------------------------------

void TQxGrid::loadFromFile(const QString& path) {
  // An unreadable file throws FileError, leaving the grid untouched.
  const std::optional<std::string> bytes = readFileBytes(platform::toPath(path));
  if (!bytes) throw FileError("Cannot open file \"" + platform::toPath(path) + "\"");
  const QString text = platform::fromFileText(*bytes);
  // At least two columns are needed, because every line fills columns 0 and 1.
  if (ColCount() < 2) setColCount(2);

  const int col = Col(), row = Row();
  const qsizetype n = text.size();
  qsizetype start = 0;
  int line = 1;
  // The rows are taken out of the model while the file is parsed, then handed back in one reset.
  std::vector<std::vector<QString>> rows = std::move(model_->rows_);
  const std::size_t cols = std::size_t(model_->cols_);
  while (start < n) {
    qsizetype end = start;
    while (end < n && text[end] != u'\n' && text[end] != u'\r') ++end;
    const QStringView l = QStringView(text).mid(start, end - start);
    if (std::size_t(line) >= rows.size()) rows.resize(std::size_t(line) + 1, std::vector<QString>(cols));
    // The text before the first bar goes to column 0, and the text between the first and second
    // bar goes to column 1; anything after a second bar is dropped. "x|y|z" gives x and y, and a
    // line with no bar fills column 0 and clears column 1.
    const qsizetype bar1 = l.indexOf(u'|');
    auto& r = rows[std::size_t(line)];
    if (bar1 < 0) {
      r[0] = l.toString();
      r[1].clear();
    } else {
      const qsizetype bar2 = l.indexOf(u'|', bar1 + 1);
      r[0] = l.left(bar1).toString();
      // A length of -1 takes the rest of the line.
      r[1] = l.mid(bar1 + 1, bar2 < 0 ? -1 : bar2 - bar1 - 1).toString();
    }
    ++line;
    // CRLF counts as one line end, and a lone CR or LF also counts as one. A final line end adds
    // no extra row, while empty lines in between give rows of empty cells.
    start = (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? end + 2 : end + 1;
  }
  model_->replaceRows(std::move(rows));
  // The cursor returns to its row, clamped to the new last row.
  setCurrentCell(col, std::min(row, RowCount() - 1));
  ensureCurrent();
}

// Writes rows from 1 on as "column 0|column 1" with CRLF line ends, the format loadFromFile reads.
// The encoding is chosen by toFileText, which also reports through storedAsUtf8.
void TQxGrid::saveToFile(const QString& path, bool* storedAsUtf8) {
  QString text;
  // A line end inside a cell would split its row into two lines of the file.
  auto oneLine = [](QString s) {
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
  };
  for (int r = 1; r < RowCount(); ++r) {
    const QString& a = cell(0, r);
    const QString& b = cell(1, r);
    // Rows with both cells empty are left out of the file.
    if (a.isEmpty() && b.isEmpty()) continue;
    text += oneLine(a);
    text += u'|';
    text += oneLine(b);
    text += u"\r\n";
  }
  std::string error;
  // On failure the error text is added to the FileError.
  if (!writeFileAtomic(platform::toPath(path), platform::toFileText(text, storedAsUtf8), &error))
    throw FileError("Cannot write file \"" + platform::toPath(path) + "\": " + error);
}

// ---- keys and selection --------------------------------------------------------

void TQxGrid::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is ignored, so keypad arrows and keys count as plain ones.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Down on the last row, with AutoInsert set, first adds a row; the base handler below then moves
  // the cursor into it.
  if (event->key() == Qt::Key_Down && mods == Qt::NoModifier && AutoInsert && Row() == RowCount() - 1)
    appendRow();
  else if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier && AutoInsert)
    insertRow();
  else if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier && AutoDelete)
    deleteCurrentRow();
  // The base class handles every key afterwards as well, including the three above.
  QTableView::keyPressEvent(event);
}

void TQxGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // A plain left press on the cell that is already current and selected is remembered. A
  // persistent index stays correct if rows move before the release.
  pressedOnSelected_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && at.isValid() &&
                       at == currentIndex() && selectionModel()->isSelected(at) ? QPersistentModelIndex(at)
                                                                                   : QPersistentModelIndex();
  QTableView::mousePressEvent(event);
}

void TQxGrid::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // The editor opens only when the release lands on the same cell that was pressed.
  const bool opens = event->button() == Qt::LeftButton && at.isValid() && at == pressedOnSelected_;
  pressedOnSelected_ = QPersistentModelIndex();
  QTableView::mouseReleaseEvent(event);
  // Checked after the base handler: that cell must still be current, editing must be allowed, and
  // no editor may be open yet.
  if (opens && editsInPlace() && state() != QAbstractItemView::EditingState && at == currentIndex()) edit(at);
}

void TQxGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  // View coordinates become grid coordinates before the handler and control placement see them.
  const int col = current.column() + fixedCols_, row = current.row() + fixedRows_;
  if (OnSelectCell) OnSelectCell(col, row);  // the selection is allowed whatever the handler does
  if (!colComponentNames_.isEmpty()) placeColumnControl(col, row);
}

// ---- column controls -----------------------------------------------------------

void TQxGrid::setColComponents(const QStringList& names, const QList<QWidget*>& controls) {
  // Earlier controls stop sending their events and signals to this grid.
  for (auto& c : colControls_)
    if (c) {
      c->removeEventFilter(this);
      disconnect(c, nullptr, this, nullptr);
    }
  colComponentNames_ = names;
  // There is one slot per name. Names without a control keep a null entry, and controls beyond the
  // names are ignored.
  colControls_.assign(std::size_t(names.size()), nullptr);
  for (qsizetype i = 0; i < names.size() && i < controls.size(); ++i) {
    colControls_[std::size_t(i)] = controls[i];
    if (controls[i]) wireControl(controls[i]);
  }
  // The control for the current cell is shown at once.
  if (!names.isEmpty() && currentIndex().isValid()) placeColumnControl(Col(), Row());
}

QWidget* TQxGrid::colComponent(int col) const {
  // Columns without an entry give null.
  return col >= 0 && col < int(colControls_.size()) ? colControls_[std::size_t(col)].data() : nullptr;
}

void TQxGrid::setButtonShowsCell(int col) {
  // Each column is registered only once.
  if (std::find(cellButtonCols_.begin(), cellButtonCols_.end(), col) == cellButtonCols_.end()) cellButtonCols_.push_back(col);
  // When that column's control is already shown, it is placed again so it becomes a cell button
  // now.
  if (col == shownControlCol_) placeColumnControl(Col(), Row());
}

ColumnControlKind TQxGrid::controlKind(int col, QWidget* control) const {
  // A plain button in a registered column is treated as a CellButton.
  const ColumnControlKind kind = kindOf(control);
  if (kind == ColumnControlKind::Button &&
      std::find(cellButtonCols_.begin(), cellButtonCols_.end(), col) != cellButtonCols_.end())
    return ColumnControlKind::CellButton;
  return kind;
}

void TQxGrid::wireControl(QWidget* control) {
  // Each control stays hidden until its column's cell is selected.
  control->hide();
  control->raise();
  control->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // An editable combo's line edit receives the keys itself, so it is filtered too.
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
    connect(combo, &QComboBox::currentTextChanged, this, [this, combo] { writeControlIntoCell(combo); });
  } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker] { writeControlIntoCell(picker); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, [this, button] {
      if (OnButton1Click) OnButton1Click(button);
    });
  }
}

void TQxGrid::writeControlIntoCell(QWidget* control) {
  // placing_ stops the values loaded in placeColumnControl from being written back. Only the
  // control currently shown writes, into the current cell.
  if (placing_ || control != shownControl_) return;
  QString text;
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    text = combo->currentText();
  } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
    // A time picker writes the long time format without the zone; a date picker writes the short
    // date with a four-digit year.
    text = editsTime(picker) ? QLocale::system().toString(picker->time(), longTimeFormat())
                             : QLocale::system().toString(picker->date(), shortDateFormat());
  } else {
    return;
  }
  setCell(Col(), Row(), text);
}

void TQxGrid::placeColumnControl(int col, int row) {
  // Every control is hidden and the shown one is forgotten before the new column's control is
  // chosen.
  for (auto& c : colControls_)
    if (c) c->hide();
  shownControl_ = nullptr;
  shownControlCol_ = -1;
  QWidget* control = colComponent(col);
  const bool wasSuppressed = controlSuppressesEditing_;
  // A combo, picker or cell button marks in-place editing as suppressed, while a plain button does
  // not; applyEditTriggers runs only when that flag changes.
  controlSuppressesEditing_ = control && controlKind(col, control) != ColumnControlKind::Button;
  if (wasSuppressed != controlSuppressesEditing_) applyEditTriggers();
  if (!control) return;

  const QModelIndex index = indexOf(col, row);
  if (!index.isValid()) return;
  scrollTo(index);  // a cell out of view comes into view first
  shownControl_ = control;
  shownControlCol_ = col;
  placing_ = true;
  const QString text = cell(col, row);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Text not in the list gives -1, which leaves the combo with no selection.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
  } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
    if (!text.isEmpty()) {
      if (editsTime(picker)) {
        // The cell is parsed in the long format, then the short one, then ISO. Text that none of
        // them read leaves the picker's previous value.
        QTime t = QLocale::system().toTime(text, longTimeFormat());
        if (!t.isValid()) t = QLocale::system().toTime(text, QLocale::ShortFormat);
        if (!t.isValid()) t = QTime::fromString(text, Qt::ISODate);
        if (t.isValid()) picker->setTime(t);
      } else {
        QDate d = QLocale::system().toDate(text, shortDateFormat());
        if (!d.isValid()) d = QLocale::system().toDate(text, QLocale::ShortFormat);
        if (!d.isValid()) d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) picker->setDate(d);
      }
    }
  }
  placing_ = false;
  repositionVisibleControl();
  // Combos and pickers take the focus so typing goes to them. kindOf reports cell buttons as
  // buttons too, so no button takes the focus.
  if (!control->isHidden() && kindOf(control) != ColumnControlKind::Button) control->setFocus();  // never a button
}

void TQxGrid::repositionVisibleControl() {
  QWidget* control = shownControl_;
  if (!control) return;
  // The control stays on its column but follows the current row.
  const QModelIndex index = indexOf(shownControlCol_, Row());
  const QRect cellRect = visualRect(index);
  // An out-of-view cell hides the control but keeps it as shown, so scrolling back brings it back.
  // An invalid index means the cell is gone, so the control is forgotten.
  if (!index.isValid() || !cellRect.intersects(viewport()->rect())) {
    control->hide();  // scrolled away; shown again when the cell is selected or in view
    if (index.isValid()) return;
    shownControl_ = nullptr;
    return;
  }
  QWidget* parent = control->parentWidget();
  QPoint topLeft = cellRect.topLeft();
  // The cell's viewport position is turned into the control's parent coordinates: global for a
  // top-level control, direct mapping for an ancestor of the viewport, or through global
  // coordinates otherwise.
  if (!parent)
    topLeft = viewport()->mapToGlobal(topLeft);
  else if (parent == viewport() || parent->isAncestorOf(viewport()))
    topLeft = viewport()->mapTo(parent, topLeft);
  else
    topLeft = parent->mapFromGlobal(viewport()->mapToGlobal(topLeft));
  // A button keeps the width its caption was given; narrowed to leave the
  // cell's text in view, it shows "…" and its caption as its hint.
  const ColumnControlKind kind = controlKind(shownControlCol_, control);
  auto* button = kind == ColumnControlKind::Button ? qobject_cast<QAbstractButton*>(control) : nullptr;
  if (kind == ColumnControlKind::CellButton)
    if (auto* cellButton = qobject_cast<QAbstractButton*>(control)) cellButton->setText(cell(shownControlCol_, Row()));
  int ownWidth = control->width();
  if (button) {
    // On the first placement, the caption and its width are stored as properties. Later placements
    // measure against that width, not against the narrowed button.
    if (!button->property("tavoCaption").isValid()) {
      button->setProperty("tavoCaption", button->text());
      button->setProperty("tavoCaptionWidth", button->width());
    }
    ownWidth = button->property("tavoCaptionWidth").toInt();
  }
  // The control's rectangle is computed from its kind, the cell's corner, the column width, the
  // row height and its own width.
  const ControlRect r = columnControlRect(kind, topLeft.x(), topLeft.y(), colWidth(shownControlCol_),
                                          defaultRowHeight_, ownWidth);
  if (button) {
    const QString caption = button->property("tavoCaption").toString();
    const bool narrowed = r.width < ownWidth;
    button->setText(narrowed ? QString::fromUtf8("\u2026") : caption);
    // A tooltip is only added when the button has none.
    if (narrowed && button->toolTip().isEmpty()) button->setToolTip(caption);
  }
  control->setGeometry(r.left, r.top, r.width, r.height);
  control->show();
  control->raise();
}

bool TQxGrid::passKeyToGrid(QWidget* control, QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  // Keys with modifiers stay with the control.
  if (mods != Qt::NoModifier) return false;
  int k = key->key();
  switch (k) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Tab:
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return and Enter move on as Tab does.
      k = Qt::Key_Tab;
      break;
    default:
      return false;
  }
  // An open combo list keeps its arrows and Enter.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->view()->isVisible()) return false;
  // Handled here, at once, as if the key had been pressed in the grid.
  setFocus(Qt::OtherFocusReason);
  QKeyEvent gridKey(QEvent::KeyPress, k, Qt::NoModifier);
  // With tab-key navigation on, moving focus forward moves the current cell. Other keys go through
  // keyPressEvent, so Down on the last row still honours AutoInsert.
  if (k == Qt::Key_Tab)
    focusNextPrevChild(true);
  else
    keyPressEvent(&gridKey);
  return true;
}

void TQxGrid::paintCorner() {
  // The corner is drawn as one header section, with the same font as the titles.
  QPainter painter(corner_);
  QStyleOptionHeader option;
  option.initFrom(corner_);
  option.state |= QStyle::State_Enabled | QStyle::State_Raised;  // a title, not a disabled button
  option.palette.setCurrentColorGroup(QPalette::Active);
  option.rect = corner_->rect();
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.orientation = Qt::Horizontal;
  option.textAlignment = horizontalHeader()->defaultAlignment();
  // The corner shows cell (0, 0) only when there is both a fixed row and a fixed column.
  option.text = fixedRows_ > 0 && fixedCols_ > 0 ? cell(0, 0) : QString();
  painter.setFont(horizontalHeader()->font());
  corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
}

bool TQxGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Returns the base class's answer unchanged.
  const bool editing = QTableView::edit(index, trigger, event);
  // Watched after the delegate, so this grid sees the editor's keys first.
  if (QWidget* editor = editing ? indexWidget(index) : nullptr) editor->installEventFilter(this);
  return editing;
}

// Enter in a cell editor. The delegate would commit it later, from the event
// loop; by then a form that moves to the next cell on Enter has already moved
// on and closed the editor, and the late commit names an editor the view no
// longer has. So the cell is committed and closed here, at once, and the Enter
// then goes to the grid as it would from a closed editor.
bool TQxGrid::commitOnEnter(QWidget* editor, QKeyEvent* key) {
  // Only Return and Enter are taken; every other key reaches the editor as usual.
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  commitEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  // A copy of the key, with the same modifiers and text, is sent to the grid after the editor has
  // closed.
  QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
  QCoreApplication::sendEvent(this, &again);
  return true;
}

void TQxGrid::commitEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // A line edit with a validator and unacceptable text gets one fixup before the commit. The
  // committed text can still be unacceptable.
  if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->hasAcceptableInput() && line->validator()) {
    QString text = line->text();
    line->validator()->fixup(text);
    line->setText(text);
  }
  // The delegate of the current cell does the commit and close.
  QAbstractItemDelegate* delegate = itemDelegateForIndex(currentIndex());
  emit delegate->commitData(editor);  // through the delegate, as a form listening to it expects
  emit delegate->closeEditor(editor, hint);
}

void TQxGrid::commitOpenEditor() {
  // Does nothing when no editor is open; otherwise the open editor is committed and closed without
  // moving on.
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) commitEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TQxGrid::eventFilter(QObject* watched, QEvent* event) {
  // The corner's paint events are fully handled here, and its own painting never runs.
  if (watched == corner_ && event->type() == QEvent::Paint) {
    paintCorner();
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* editor = static_cast<QWidget*>(watched);
    // Only the open editor of the current cell commits on Enter here.
    if (editor->parentWidget() == viewport() && state() == QAbstractItemView::EditingState &&
        indexWidget(currentIndex()) == editor && commitOnEnter(editor, static_cast<QKeyEvent*>(event)))
      return true;
  }
  QWidget* control = nullptr;
  for (auto& c : colControls_)
    if (c && (c == watched || c->isAncestorOf(qobject_cast<QWidget*>(watched)))) control = c;
  if (!control) return QTableView::eventFilter(watched, event);
  // Buttons keep all their keys.
  if (event->type() == QEvent::KeyPress && kindOf(control) != ColumnControlKind::Button) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (passKeyToGrid(control, key)) return true;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      const QString t = key->text();
      // A printable character (code above 32, so not a space) opens a closed combo list. The key
      // still reaches the combo afterwards.
      if (!t.isEmpty() && t.at(0).unicode() > 32 && !combo->view()->isVisible()) combo->showPopup();
    }
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace tavo
