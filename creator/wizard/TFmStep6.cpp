// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep6.h"
#include "creator/app/QtStrings.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <filesystem>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmWizard.h"
#include "creator/wizard/TimeCellDelegate.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {
// The lines panel and its bar are placed upwards from this y.
constexpr int kPageBottom = TFmWizard::kHeight - 54 - 38;  // the step page's height
// Description and pattern pairs separated by "|", used only by BtnHotlinkClick.
constexpr const char* kHtmlFilter = "HTML files (*.htm, *.html)|*.htm;*.html|All files (*.*)|*.*";

// The bar between the page's upper part and the lines panel: dragging it
// gives the panel the height below the pointer.
class SplitterBar : public QWidget {
 public:
  SplitterBar(QWidget* parent, std::function<void(int)> dragTo) : QWidget(parent), dragTo_(std::move(dragTo)) {
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  // Only while the left button is held. The pointer's y in page coordinates becomes the distance
  // to the page's bottom: with the pointer at kPageBottom - 200, the panel asks for 200 pixels,
  // which setLinesHeight then clamps.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() & Qt::LeftButton) dragTo_(kPageBottom - mapToParent(event->position().toPoint()).y());
  }

 private:
  std::function<void(int)> dragTo_;
};
}  // namespace

TFmStep6::TFmStep6(CreatorContext& context, QWidget* panel) : TFmProviderPage(context, panel) {
  stepNumber = 6;
  LbTitle->setText("Step 6 - Assign Playlist Text");
  BtnMoreInfo->setToolTip("More info on playlist text");
  MemoInstructions->setPlainText(
      "Create synchronized text files below that will display in the ticker while the Tavo Player is playing your "
      "playlist you created in Step 5.  Each item in your playlist can have information synced to it with an "
      "Internet URL link.\n\nComplete this step for each playlist item that you want to have ticker text synced to.");

  // The lines panel stands on the page's bottom edge and grows upwards over the
  // instructions: its first 25 pixels hold the item choice and the buttons,
  // the grid the rest.
  PnLines = new QWidget(this);
  PnLines->setObjectName("PnLines");
  // Filled in, so the panel hides the instructions it grows over.
  PnLines->setAutoFillBackground(true);
  SplitterLines = new SplitterBar(this, [this](int height) { setLinesHeight(height); });
  SplitterLines->setObjectName("SplitterLines");
  LbItem = new QLabel("Playlist Item:", PnLines);
  LbItem->setObjectName("LbItem");
  LbItem->setGeometry(10, 2, 84, 22);
  CBxItems = new QComboBox(PnLines);
  CBxItems->setObjectName("CBxItems");
  CBxItems->setGeometry(94, 0, 250, 24);
  BtnPriorItem = new QPushButton("<", PnLines);
  BtnPriorItem->setObjectName("BtnPriorItem");
  BtnPriorItem->setGeometry(348, 0, 26, 24);
  BtnPriorItem->setToolTip("Prior Playlist Item");
  BtnNextItem = new QPushButton(">", PnLines);
  BtnNextItem->setObjectName("BtnNextItem");
  BtnNextItem->setGeometry(376, 0, 26, 24);
  BtnNextItem->setToolTip("Next Playlist Item");
  // activated fires only on the author's choice. Prior and next pass an index one away, and
  // changeItem ignores one outside the items, so at either end the button does nothing.
  connect(CBxItems, &QComboBox::activated, this, [this](int i) { changeItem(i); });
  connect(BtnPriorItem, &QPushButton::clicked, this, [this] { changeItem(CBxItems->currentIndex() - 1); });
  connect(BtnNextItem, &QPushButton::clicked, this, [this] { changeItem(CBxItems->currentIndex() + 1); });
  BtnAskQuestion = new QPushButton("Ask a Question", PnLines);
  BtnAskQuestion->setObjectName("BtnAskQuestion");
  BtnAskQuestion->setGeometry(408, 0, 110, 24);
  BtnFlashBanner = new QPushButton("Flash Banner Ad", PnLines);
  BtnFlashBanner->setObjectName("BtnFlashBanner");
  BtnFlashBanner->setGeometry(522, 0, 116, 24);
  connect(BtnAskQuestion, &QPushButton::clicked, this, [this] { BtnAskQuestionClick(); });
  connect(BtnFlashBanner, &QPushButton::clicked, this, [this] { BtnFlashBannerClick(); });
  // The button's text is the toggle's state: toggleLines compares it with this exact string.
  BtnLines = new QPushButton("Show 16 Lines", PnLines);
  BtnLines->setObjectName("BtnLines");
  BtnLines->setGeometry(642, 0, 102, 24);
  connect(BtnLines, &QPushButton::clicked, this, [this] { toggleLines(); });

  Grid = new TQxGrid(PnLines);
  Grid->setObjectName("Grid");
  // With no fixed columns, the column constants are used directly as view columns.
  Grid->setFixedCols(0);
  Grid->setColCount(5);
  Grid->setTitles({"Mode", "Time", "Playlist Text", "Hot Links", ""});
  Grid->showTitles();
  // This column marks lines made by the question and banner dialogs, which may hold "|".
  Grid->hideColumn(kColMadeByDialog);
  Grid->RowsDisplayed(7);
  Grid->setEditing(true);
  Grid->setItemDelegateForColumn(kColTime - Grid->FixedCols(), new TimeCellDelegate(Grid, [this](TimeCellDelegate::ResetCell reset) {
                                   reportInvalidTime(std::move(reset));
                                 }));
  BtnMode = new QPushButton(Grid);
  BtnMode->setObjectName("BtnMode");
  BtnMode->setToolTip("Scroll or Flash");
  BtnMode->setStyleSheet("QPushButton { padding: 0px; }");  // the mode's text shows whole in its narrow cell
  BtnHotlink = new QPushButton("Hotlink", Grid);
  BtnHotlink->setObjectName("BtnHotlink");
  BtnHotlink->setFixedWidth(50);
  Grid->setColComponents({"mode", "", "", "hotlink"}, {BtnMode, nullptr, nullptr, BtnHotlink});
  Grid->setButtonShowsCell(kColMode);
  // Widths designed for a small font: "Scroll" and "00:00" widen their columns
  // as the font needs, the text and link columns give the room back.
  Grid->setFittedColWidths({36, 38, 532, 82}, {Grid->neededColWidth(kColMode, "Scroll"),
                                               Grid->neededColWidth(kColTime, "00:00"), Grid->neededColWidth(kColText),
                                               std::max(Grid->neededColWidth(kColLinks), BtnHotlink->width())});
  // The text column takes what the grid's width leaves, so no grey strip shows at the right.
  Grid->horizontalHeader()->setSectionResizeMode(kColText - Grid->FixedCols(), QHeaderView::Stretch);
  // Both cell buttons share this callback, and the sender tells them apart.
  Grid->OnButton1Click = [this](QObject* sender) {
    if (sender == BtnHotlink) BtnHotlinkClick();
    if (sender == BtnMode) toggleMode(Grid->Row());
  };
  // Choosing a mode cell flips it between Scroll and Flash.
  Grid->OnSelectCell = [this](int col, int row) {
    if (col == kColMode) toggleMode(row);
  };
  Grid->installEventFilter(this);
  // Only the top-left changed index is checked, turned into grid coordinates, so a typed cell gets
  // the bar check.
  connect(Grid->model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex&) {
            refuseBarInTypedText(from.column() + Grid->FixedCols(), from.row() + Grid->FixedRows());
          });
  // The panel starts at its shortest height.
  setLinesHeight(kLinesShort);

  // Opens the modal hotlink dialog for a question or a banner. On Cancel it returns false and
  // leaves the outputs untouched.
  askHotlink = [this](TFmGetWebHotlink::Mode mode, const QString& time, QString& link, QString& question,
                      QString& playTime) {
    TFmGetWebHotlink dialog(mode, time, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    link = dialog.link();
    question = dialog.question();
    playTime = dialog.playTime();
    return true;
  };
}

void TFmStep6::refuseBarInTypedText(int col, int row) {
  // The check is skipped while the page itself writes cells, and for the title row and other
  // columns.
  if (guard_ || col != kColText || row < 1 || row >= Grid->RowCount()) return;
  QString text = Grid->cell(kColText, row);
  if (!Grid->cell(kColMadeByDialog, row).isEmpty()) {
    // A line from a dialog may keep its bars. Once they are all typed away, the mark is dropped,
    // so later typing is checked again.
    if (!text.contains('|')) Grid->setCell(kColMadeByDialog, row, QString());  // retyped as plain text
    return;
  }
  if (typedTickerTextAllowed(text.toStdString())) return;
  // A "|" would make the line read back as a banner or question line.
  guard_ = true;
  // "Hello|World" becomes "HelloWorld". The guard keeps this write from running the check again.
  Grid->setCell(kColText, row, text.remove('|'));
  guard_ = false;
  context_.platform.messages.showInfo(
      "Ticker text cannot hold \"|\".  Use \"Flash Banner Ad\" or \"Ask a Question\" for those lines.");
}

// Every row gets Scroll and the preset time for its row number. The grid is grown to at least
// kSyncPresetRows rows after the title row and never shrunk. The guard keeps the bar check out of
// these writes.
void TFmStep6::presetGrid() {
  guard_ = true;
  Grid->clearCells();
  if (Grid->RowCount() <= kSyncPresetRows) Grid->setRowCount(kSyncPresetRows + 1);
  for (int r = 1; r < Grid->RowCount(); ++r) {
    Grid->setCell(kColMode, r, "Scroll");
    Grid->setCell(kColTime, r, q(presetSyncTime(r)));
  }
  guard_ = false;
}

void TFmStep6::FormShow() {
  TFmCustWizardPage::FormShow();
  presetGrid();
  Grid->setCurrentCell(kColText, 1);
  Grid->setFocus();
  // Reset on every show, so the banner picture dialog opens in the program's FileSet folder.
  pictureFolder = programFolder + "FileSet";
  loadProvider();
  playStepSound("Step6.wav");
}

void TFmStep6::loadProvider() {
  // With no provider, the item list is empty.
  items = providerFolder.empty() ? std::vector<PlaylistTextItem>() : loadPlaylistTextItems(providerFolder);
  CBxItems->clear();
  for (const auto& item : items) CBxItems->addItem(platform::fromFileText(item.entry));
  const bool any = !items.empty();
  for (QWidget* w : std::initializer_list<QWidget*>{Grid, CBxItems, BtnAskQuestion, BtnFlashBanner, BtnLines, LbItem})
    w->setEnabled(any);
  Grid->setStyleSheet(any ? QString() : "QTableView { background: palette(button); }");
  CBxItems->setStyleSheet(any ? QString() : "QComboBox { background: palette(button); }");
  // Prior starts disabled because the first item is shown first. Next needs a second item.
  BtnPriorItem->setEnabled(false);
  BtnNextItem->setEnabled(items.size() >= 2);
  // With no current item and no file, saveProvider does nothing until an item has been loaded.
  currentItem = -1;
  currentFile.clear();
  if (!any) {
    // With no items, the disabled grid still shows the preset lines.
    presetGrid();
    return;
  }
  CBxItems->setCurrentIndex(0);
  currentItem = 0;
  loadLines();
}

// Indexes outside the items are ignored. The shown lines are saved to the old item before
// currentItem moves on, then the new item's lines are loaded.
void TFmStep6::changeItem(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  CBxItems->setCurrentIndex(index);
  BtnPriorItem->setEnabled(index != 0);
  BtnNextItem->setEnabled(index != static_cast<int>(items.size()) - 1);
  saveProvider();
  currentItem = index;
  loadLines();
}

void TFmStep6::loadLines() {
  presetGrid();
  currentFile.clear();
  fileTexts_.clear();
  // The grid is preset and the file forgotten first, so an item without a readable file shows the
  // preset lines and gets a name asked for on save.
  if (currentItem < 0) return;
  // The options value may have changed since the list was filled (a save of
  // another item records its new file).
  items = loadPlaylistTextItems(providerFolder);
  if (currentItem >= static_cast<int>(items.size())) return;
  const PlaylistTextItem& item = items[currentItem];
  if (item.syncFile.empty()) return;
  // The item's sync file is resolved within the presentation and provider folders. A name that
  // does not resolve leaves no file.
  const auto inside = resolveInside(context_.presentation.presentationFolder, withTrailingSeparator(providerFolder),
                                    item.syncFile);
  if (!inside) return;
  // Set before the existence check, so a named file that is missing is written under that name on
  // save.
  currentFile = *inside;
  if (!isFile(currentFile)) return;
  const auto rows = readSyncRows(currentFile);
  guard_ = true;
  if (Grid->RowCount() <= static_cast<int>(rows.size())) Grid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    // The file's rows hold no mode, so each loaded line shows Scroll.
    Grid->setCell(kColMode, r, "Scroll");
    Grid->setCell(kColTime, r, q(fileTexts_.read(rows[i].time)));
    Grid->setCell(kColText, r, q(fileTexts_.read(rows[i].text)));
    Grid->setCell(kColLinks, r, q(fileTexts_.read(rows[i].hotlink)));
    // A line already holding "|" is marked as made by a dialog, so the bar check leaves it alone.
    Grid->setCell(kColMadeByDialog, r, rows[i].text.find('|') != std::string::npos ? "1" : "");
  }
  guard_ = false;
}

void TFmStep6::saveProvider() {
  if (currentItem < 0 || currentItem >= static_cast<int>(items.size()) || providerFolder.empty()) return;
  const PlaylistTextItem& item = items[currentItem];
  std::vector<SyncRow> rows;
  // Every row after the title row is written, blank ones too. The mode column is not saved.
  for (int r = 1; r < Grid->RowCount(); ++r)
    rows.push_back({fileTexts_.write(s(Grid->cell(kColTime, r))).bytes,
                    fileTexts_.write(s(Grid->cell(kColText, r))).bytes,
                    fileTexts_.write(s(Grid->cell(kColLinks, r))).bytes});
  if (currentFile.empty()) {
    // An item without a file whose grid holds no line gets none: an empty file
    // would only be listed in Step 7 and linked into the playlist options.
    if (formatSyncLines(rows).empty()) return;
    const std::string candidate = defaultSyncFileName(providerFolder, item.entry);
    // name changes only when a name is accepted, so Cancel keeps the default candidate. A rejected
    // name is asked again with the typed text, and an existing one with the checked name under the
    // "File exists" title.
    std::string name = candidate;
    QString title = "File name";
    QString proposal = q(candidate);
    for (;;) {
      const auto answer = context_.dialogs.inputBox(title, "Enter a file name", proposal);
      if (!answer) break;  // Cancel: the proposal
      const SyncNameAnswer checked = checkSyncFileName(answer->toStdString());
      if (!checked.accepted()) {
        context_.platform.messages.showInfo(q(checked.message));
        proposal = *answer;
        continue;
      }
      if (!fileExistsIn(withTrailingSeparator(providerFolder), checked.name)) {
        name = checked.name;
        break;
      }
      title = "File exists";
      proposal = q(checked.name);
    }
    // The item's options, found by its key, record the new file, and later saves write to it
    // directly.
    setPlaylistSyncFile(providerFolder, item.key, name);
    currentFile = withTrailingSeparator(providerFolder) + name;
  }
  std::string error;
  if (!writeSyncLines(currentFile, rows, &error))
    context_.platform.messages.showError("The text file could not be written: " + q(error));
}

void TFmStep6::putDialogLine(const QString& text, const QString& time) {
  // Row 0 is the title row, so the line goes to row 1 at least. The mark and the guard keep its
  // "|" from being stripped.
  const int row = std::max(1, Grid->Row());
  guard_ = true;
  Grid->setCell(kColText, row, text);
  Grid->setCell(kColMadeByDialog, row, "1");
  Grid->setCell(kColTime, row, time);
  guard_ = false;
  // At the last row one more row is added, so the cursor can move below the new line.
  if (row + 1 >= Grid->RowCount()) Grid->setRowCount(row + 2);
  Grid->setCurrentCell(kColText, row + 1);
}

void TFmStep6::BtnAskQuestionClick() {
  QString link, question, time;
  if (!askHotlink(TFmGetWebHotlink::Mode::Question, Grid->cell(kColTime, std::max(1, Grid->Row())), link, question, time))
    return;
  // A question line is stored as "link|question", at the time the dialog returns.
  putDialogLine(link + "|" + question, time);
}

void TFmStep6::BtnFlashBannerClick(const QString& picture) {
  // The picture is copied into the provider folder before the dialog asks for its link. Cancelling
  // the dialog then leaves the picture copied, but no line is added.
  if (providerFolder.empty()) return;
  QString chosen = picture;
  if (chosen.isEmpty()) {
    OpenDialog.filter = "Bitmaps (*.bmp)|*.bmp|JPEG Image File (*.jpg, *jpeg)|*.jpg;*.jpeg|All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp";
    OpenDialog.initialFolder = pictureFolder;
    OpenDialog.filterIndex = 0;
    chosen = executeOpenDialog();
  }
  if (chosen.isEmpty()) return;
  const std::string source = platform::toPath(chosen);
  if (!importFile(source, providerFolder)) {
    context_.platform.messages.showError("The file " + chosen + " could not be copied");
    return;
  }
  // The next banner picture dialog starts in this picture's folder.
  pictureFolder = std::filesystem::path(source).parent_path().string();
  QString link, question, time;
  if (!askHotlink(TFmGetWebHotlink::Mode::Banner, Grid->cell(kColTime, std::max(1, Grid->Row())), link, question, time))
    return;
  // A banner line is stored as "picture file name|link".
  putDialogLine(q(std::filesystem::path(source).filename().string()) + "|" + link, time);
}

void TFmStep6::toggleLines() {
  // The button's text tells the current state: "Show 16 Lines" means the panel is short now.
  const bool tall = BtnLines->text() == "Show 16 Lines";
  setLinesHeight(tall ? kLinesTall : kLinesShort);
  BtnLines->setText(tall ? "Show 6 Lines" : "Show 16 Lines");
}

void TFmStep6::setLinesHeight(int height) {
  // Heights from dragging and toggling are clamped between the short and tall sizes.
  height = std::clamp(height, kLinesShort, kLinesTall);
  const int width = TFmWizard::kWidth;
  PnLines->setGeometry(0, kPageBottom - height, width, height);
  // The grid leaves the panel's top 25 pixels to the item row and keeps a 4-pixel margin at each
  // side.
  Grid->setGeometry(4, 25, width - 8, height - 25);
  SplitterLines->setGeometry(0, kPageBottom - height - 4, width, 4);
  // Raised so the bar and panel lie above the instructions they cover.
  SplitterLines->raise();
  PnLines->raise();
}

void TFmStep6::toggleMode(int row) {
  // The title row and rows past the end are ignored.
  if (row < 1 || row >= Grid->RowCount()) return;
  Grid->setCell(kColMode, row, Grid->cell(kColMode, row) == "Scroll" ? "Flash" : "Scroll");
}

void TFmStep6::enterInTimeColumn() {
  // At the end, the grid grows by a row. Otherwise a row is inserted after the cursor moves to the
  // next row. Either way the new line gets Scroll under the guard.
  const int row = Grid->Row() + 1;
  guard_ = true;
  if (row >= Grid->RowCount()) {
    Grid->setRowCount(row + 1);  // a new last row is blank already
    Grid->setCurrentCell(kColTime, row);
  } else {
    Grid->setCurrentCell(kColTime, row);
    Grid->insertRow();
  }
  Grid->setCell(kColMode, row, "Scroll");
  guard_ = false;
}

bool TFmStep6::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter in a time cell starts a new line. Elsewhere it moves on to the next cell, and the
      // key is consumed.
      if (Grid->Col() == kColTime)
        enterInTimeColumn();
      else
        nextCell(*Grid, kColMadeByDialog);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

// Moving does nothing while the grid is disabled, that is, while the provider has no playlist
// items.
void TFmStep6::moveItemUp() {
  if (Grid->isEnabled()) TFmCustWizardPage::moveItemUp();
}

void TFmStep6::moveItemDown() {
  if (Grid->isEnabled()) TFmCustWizardPage::moveItemDown();
}

void TFmStep6::BtnHotlinkClick(const QString& file) {
  // Needs a provider and a line below the title row.
  if (providerFolder.empty() || Grid->Row() < 1) return;
  const int row = Grid->Row();
  QString chosen = file;
  if (chosen.isEmpty()) {
    // The open dialog's set-up is put back afterwards, so this HTML filter does not carry over to
    // other dialogs.
    const DialogChoice previous = OpenDialog;
    OpenDialog.filter = kHtmlFilter;
    OpenDialog.filterIndex = 0;
    OpenDialog.initialFolder = initialDir;
    chosen = executeOpenDialog();
    OpenDialog = previous;
  }
  if (chosen.isEmpty()) return;
  const std::string source = platform::toPath(chosen);
  if (!importFile(source, providerFolder)) {
    context_.platform.messages.showError("The file " + chosen + " could not be copied");
    return;
  }
  rememberFolder(source);
  // Only the file name goes into the cell, since the file has been copied into the provider
  // folder.
  Grid->setCell(kColLinks, row, q(std::filesystem::path(source).filename().string()));
}

}  // namespace tavo::creator
