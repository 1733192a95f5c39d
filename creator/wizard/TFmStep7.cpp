// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep7.h"
#include "creator/app/QtStrings.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>

#include "common/PresentationPath.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "format/ProfileFile.h"
#include "format/ProviderSettings.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {

constexpr const char* kSectionPresentationName = "Presentation Name";

}  // namespace

// Builds the parameters box, the grid and three overlay editors (two combo boxes and a browse
// button). The overlays are children of PnContent, not of the grid, and start hidden; selectCell
// places one of them over the current cell.
TFmStep7::TFmStep7(CreatorContext& context, QWidget* panel) : TFmProviderPage(context, panel) {
  stepNumber = 7;
  LbTitle->setText("Step 7 - Presentation Options");
  MemoInstructions->setPlainText(
      "Define the presentation parameters in the boxes below.\n\nAssign the 'Ticker On/Off', the 'Media Control "
      "Options' at the bottom.  The 'Sync File Name' should appear automatically if you added a syncronized file in "
      "Step 6.");

  // Geometry is fixed in PnContent pixels, and the labels and controls below are placed in
  // GbParameters coordinates.
  GbParameters = new QGroupBox("Presentation Parameters", PnContent);
  GbParameters->setObjectName("GbParameters");
  GbParameters->setGeometry(10, 0, 734, 84);
  auto* nameLabel = new QLabel("Name of Content Provider Presentation", GbParameters);
  nameLabel->setGeometry(8, 16, 244, 18);
  CBxPresentationName = new QComboBox(GbParameters);
  CBxPresentationName->setObjectName("CBxPresentationName");
  CBxPresentationName->setEditable(true);
  CBxPresentationName->lineEdit()->setMaxLength(36);
  CBxPresentationName->setGeometry(8, 34, 236, 22);
  // A typed name joins the list once editing ends, so closePage saves it even if it was never
  // picked from the list.
  connect(CBxPresentationName->lineEdit(), &QLineEdit::editingFinished, this, [this] { addTypedName(); });
  // Lets eventFilter catch Delete in the name box before the line edit handles it.
  CBxPresentationName->lineEdit()->installEventFilter(this);
  auto* dateLabel = new QLabel("Play Date & Time", GbParameters);
  dateLabel->setGeometry(256, 16, 200, 18);
  DtDate = new QDateEdit(GbParameters);
  DtDate->setObjectName("DtDate");
  DtDate->setGeometry(256, 34, 110, 22);
  DtTime = new QTimeEdit(GbParameters);
  DtTime->setObjectName("DtTime");
  DtTime->setGeometry(370, 34, 90, 22);
  auto* earliest = new QLabel("EARLIEST play time", GbParameters);
  earliest->setGeometry(256, 58, 200, 18);
  auto* launchLabel = new QLabel("Launch Automatically", GbParameters);
  launchLabel->setGeometry(470, 16, 130, 18);
  launchLabel->setToolTip("Rarely do you want to force a presentation on someone.");
  RbLaunchYes = new QRadioButton("Yes", GbParameters);
  RbLaunchYes->setObjectName("RbLaunchYes");
  RbLaunchYes->setGeometry(470, 34, 50, 20);
  RbLaunchNo = new QRadioButton("No", GbParameters);
  RbLaunchNo->setObjectName("RbLaunchNo");
  RbLaunchNo->setGeometry(524, 34, 50, 20);
  // All four radio buttons share GbParameters as parent, so they would be one exclusive set. The
  // two button groups split them into independent Yes/No and browser pairs.
  auto* launchGroup = new QButtonGroup(this);
  launchGroup->addButton(RbLaunchYes);
  launchGroup->addButton(RbLaunchNo);
  auto* browserLabel = new QLabel("Launch Browser", GbParameters);
  browserLabel->setGeometry(608, 16, 120, 18);
  browserLabel->setToolTip("Use Tavo Browser only   to restrict internet access");
  RbBrowserDefault = new QRadioButton("Default", GbParameters);
  RbBrowserDefault->setObjectName("RbBrowserDefault");
  RbBrowserDefault->setGeometry(608, 34, 120, 18);
  RbBrowserTavo = new QRadioButton("Tavo Browser", GbParameters);
  RbBrowserTavo->setObjectName("RbBrowserTavo");
  RbBrowserTavo->setGeometry(608, 54, 120, 18);
  auto* browserGroup = new QButtonGroup(this);
  browserGroup->addButton(RbBrowserDefault);
  browserGroup->addButton(RbBrowserTavo);

  Grid = new TQxGrid(PnContent);
  Grid->setObjectName("Grid");
  Grid->setColCount(6);
  Grid->setTitles({"#", "Playlist File Name", "PlayTime", "Tavo Player", "Media Controls", "Sync File Name"});
  Grid->showTitles();
  Grid->LeftColNumber(true);
  // The titles widen their columns as the font needs ("Tavo Player"); the
  // number column keeps its width.
  std::vector<int> needed{25};
  // Column 0 stays at 25 pixels; columns 1 to 5 are measured from their titles.
  for (int c = 1; c < 6; ++c) needed.push_back(Grid->neededColWidth(c));
  Grid->setFittedColWidths({25, 206, 69, 63, 104, 218}, needed);
  Grid->RowsDisplayed(8);
  Grid->setGeometry(10, 88, 712, 180);
  // Each cell selection repositions or hides the overlay editors.
  Grid->OnSelectCell = [this](int col, int row) { selectCell(col, row); };
  // Lets eventFilter take Enter before the grid does.
  Grid->installEventFilter(this);

  CBxPlayer = new QComboBox(PnContent);
  CBxPlayer->setObjectName("CBxPlayer");
  // Order matters: selectCell maps kTickerInvisible to index 1 and everything else to index 0.
  CBxPlayer->addItems({kTickerVisible, kTickerInvisible});
  CBxPlayer->hide();
  CBxControls = new QComboBox(PnContent);
  CBxControls->setObjectName("CBxControls");
  CBxControls->addItems({kControlsOn, kControlsOff, kControlsFfDisabled});
  CBxControls->hide();
  BtnSyncBrowse = new QPushButton("...", PnContent);
  BtnSyncBrowse->setObjectName("BtnSyncBrowse");
  BtnSyncBrowse->hide();
  // activated fires only on a user choice, so the setCurrentIndex calls in selectCell never write
  // back into the grid. The text lands in the current row's cell.
  connect(CBxPlayer, &QComboBox::activated, this,
          [this](int) { Grid->setCell(kColPlayer, Grid->Row(), CBxPlayer->currentText()); });
  connect(CBxControls, &QComboBox::activated, this,
          [this](int) { Grid->setCell(kColControls, Grid->Row(), CBxControls->currentText()); });
  connect(BtnSyncBrowse, &QPushButton::clicked, this, [this] { browseSyncFile(); });
}

// Each showing resets the browser to Default, Launch to No and the date and time to now. Then
// loadProvider may override the browser choice from the provider's settings.
void TFmStep7::FormShow() {
  TFmCustWizardPage::FormShow();
  RbBrowserDefault->setChecked(true);
  RbLaunchNo->setChecked(true);
  const QDateTime now = QDateTime::currentDateTime();
  DtDate->setDate(now.date());
  DtTime->setTime(now.time());
  loadProvider();
  CBxPresentationName->clear();
  const ProfileFile settings = ProfileFile::load(context_.settings.path());
  presentationNames_.clear();
  // Names pass through presentationNames_, which closePage uses to encode them again. An exact
  // duplicate is listed once; two entries reading "Spring" give one item.
  for (const auto& e : settings.sectionEntries(kSectionPresentationName)) {
    const QString name = q(presentationNames_.read(e.value));
    if (CBxPresentationName->findText(name, Qt::MatchExactly) < 0) CBxPresentationName->addItem(name);
  }
  // Leaves the name box blank instead of preselecting the first saved name.
  CBxPresentationName->setCurrentIndex(-1);
  Grid->setFocus();
  playStepSound("Step7.wav");
}

// Writes the combo list as Name0, Name1, … in list order. The section is erased first, so removed
// names do not linger. With three saved names and one deleted, the section holds only Name0 and
// Name1, and an empty list leaves no section at all.
void TFmStep7::closePage() {
  ProfileFile settings = ProfileFile::load(context_.settings.path());
  std::vector<ProfileEntry> names;
  for (int i = 0; i < CBxPresentationName->count(); ++i)
    names.push_back({"Name" + std::to_string(i), presentationNames_.write(s(CBxPresentationName->itemText(i))).bytes});
  settings.eraseSection(kSectionPresentationName);
  if (!names.empty()) settings.rewriteSection(kSectionPresentationName, names);
  settings.save(context_.settings.path());
  TFmProviderPage::closePage();
}

void TFmStep7::addTypedName() {
  // Surrounding spaces are dropped. Empty text, or a name already in the list, adds nothing.
  const QString name = CBxPresentationName->currentText().trimmed();
  if (!name.isEmpty() && CBxPresentationName->findText(name, Qt::MatchExactly) < 0) CBxPresentationName->addItem(name);
}

void TFmStep7::removeSelectedName() {
  const int index = CBxPresentationName->currentIndex();
  // Nothing is selected, so there is nothing to remove.
  if (index < 0) return;
  CBxPresentationName->removeItem(index);
  // Clears both the selection and the edit text, so the removed name does not remain typed in the
  // box.
  CBxPresentationName->setCurrentIndex(-1);
  CBxPresentationName->clearEditText();
}

// The grid, tickerLocation and fileTexts_ are cleared before the early return, so a page without a
// provider shows blank rows.
void TFmStep7::loadProvider() {
  Grid->clearCells();
  tickerLocation.clear();
  RbBrowserDefault->setChecked(true);
  fileTexts_.clear();
  if (providerFolder.empty()) return;
  const auto rows = loadPlaylistGrid(providerFolder, false);
  // Row 0 holds the titles, so twelve playlist rows need at least 13 grid rows. The grid grows
  // when needed but never shrinks.
  if (Grid->RowCount() <= static_cast<int>(rows.size())) Grid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    // Every text is read through fileTexts_, which keeps what is needed for gridRows to write it
    // back unchanged.
    Grid->setCell(kColEntry, r, q(fileTexts_.read(rows[i].entry)));
    Grid->setCell(kColTime, r, q(fileTexts_.read(rows[i].playTime)));
    // One stored options value fills three cells: player, controls and sync file.
    const OptionCells cells = optionCellsFrom(rows[i].options);
    Grid->setCell(kColPlayer, r, q(fileTexts_.read(cells.player)));
    Grid->setCell(kColControls, r, q(fileTexts_.read(cells.controls)));
    Grid->setCell(kColSync, r, q(fileTexts_.read(cells.syncFile)));
  }
  numberRows(*Grid, kColNumber);
  // The browser choice and tickerLocation come from the provider's settings file. tickerLocation
  // is only kept here to hand back to writeBrowserOptions.
  const auto browser = provider::readBrowserOptions(ProfileFile::load(provider::settingsFilePath(providerFolder)),
                                                    ReadMode::Editor);
  tickerLocation = browser.tickerLocation;
  RbBrowserTavo->setChecked(browser.ownBrowser);
  RbBrowserDefault->setChecked(!browser.ownBrowser);
}

// Returns every row from 1 to the last, blank rows included. Each cell is encoded through
// fileTexts_, and the three option cells are joined back into one options value.
std::vector<PlaylistGridRow> TFmStep7::gridRows() const {
  std::vector<PlaylistGridRow> rows;
  for (int r = 1; r < Grid->RowCount(); ++r) {
    auto bytes = [&](int col) { return fileTexts_.write(s(Grid->cell(col, r))).bytes; };
    PlaylistGridRow row{bytes(kColEntry), bytes(kColTime), {}};
    row.options = optionsValueFrom({bytes(kColPlayer), bytes(kColControls), bytes(kColSync)});
    rows.push_back(std::move(row));
  }
  return rows;
}

void TFmStep7::saveProvider() {
  if (providerFolder.empty()) return;
  std::string error;
  // The playlist and the browser choice are written separately. A failed playlist save still lets
  // the browser choice be written, and each failure shows its own message.
  if (!savePlaylistGrid(providerFolder, gridRows(), PlaylistWriter::PresentationOptions, &error))
    context_.platform.messages.showError("The presentation options could not be saved: " + q(error));
  if (!provider::writeBrowserOptions(providerFolder, RbBrowserTavo->isChecked(), tickerLocation))
    context_.platform.messages.showError("The browser choice could not be saved");
}

void TFmStep7::selectCell(int col, int row) {
  // All overlays are hidden first, so at most one shows at a time.
  CBxPlayer->hide();
  CBxControls->hide();
  BtnSyncBrowse->hide();
  // Grid rows and columns count the fixed title row and number column, but the model does not,
  // hence the subtraction. The rect is in viewport coordinates.
  const QRect rect = Grid->visualRect(Grid->model()->index(row - Grid->FixedRows(), col - Grid->FixedCols()));
  // Adds the grid's position and header sizes to move the rect into PnContent coordinates, where
  // the overlays live.
  const QPoint at(Grid->x() + Grid->verticalHeader()->width() + rect.x(),
                  Grid->y() + Grid->horizontalHeader()->height() + rect.y());
  if (col == kColPlayer) {
    Grid->setEditing(false);
    // Only the exact kTickerInvisible text selects index 1; an empty or unknown cell shows as
    // visible.
    CBxPlayer->setCurrentIndex(Grid->cell(col, row) == kTickerInvisible ? 1 : 0);
    CBxPlayer->setGeometry(at.x(), at.y(), rect.width(), rect.height());
    CBxPlayer->show();
  } else if (col == kColControls) {
    Grid->setEditing(false);
    const int index = CBxControls->findText(Grid->cell(col, row));
    // A cell text that matches no option shows the first option.
    CBxControls->setCurrentIndex(index < 0 ? 0 : index);
    CBxControls->setGeometry(at.x(), at.y(), rect.width(), rect.height());
    CBxControls->show();
  } else if (col == kColSync) {
    // The sync cell stays typeable, with a 22-pixel browse button over its right edge. Every other
    // column is not typeable.
    Grid->setEditing(true);
    BtnSyncBrowse->setGeometry(at.x() + rect.width() - 22, at.y(), 22, rect.height());
    BtnSyncBrowse->show();
  } else {
    Grid->setEditing(false);
  }
}

void TFmStep7::browseSyncFile(const QString& file) {
  if (providerFolder.empty()) return;
  // The row is taken before the dialog opens, so the chosen file goes to the row that was current
  // when Browse was pressed.
  const int row = Grid->Row();
  QString chosen = file;
  if (chosen.isEmpty()) {
    // The dialog starts on the cell's file when it names one of the channel.
    const DialogChoice previous = OpenDialog;
    const std::string current = Grid->cell(kColSync, row).trimmed().toStdString();
    const auto path = current.empty() ? std::nullopt
                                      : resolveInside(context_.presentation.presentationFolder, providerFolder, current);
    QString startFile;
    // Starts on the cell's file only when its text resolves inside the provider folder and names
    // an existing file.
    if (path && isFile(*path)) {
      OpenDialog.initialFolder = std::filesystem::path(*path).parent_path().string();
      startFile = q(*path);
    }
    chosen = executeOpenDialog(startFile);
    // Restores the dialog settings, so the start folder set here applies to this call only.
    OpenDialog = previous;
  }
  if (chosen.isEmpty()) return;
  const std::string source = platform::toPath(chosen);
  if (!importFile(source, providerFolder)) {
    context_.platform.messages.showError("The file " + chosen + " could not be copied");
    return;
  }
  // The cell keeps only the file name, since importFile has put the file in the provider folder.
  Grid->setCell(kColSync, row, q(std::filesystem::path(source).filename().string()));
  rememberFolder(source);
}

bool TFmStep7::eventFilter(QObject* watched, QEvent* event) {
  // Delete removes the name only while text is selected. Otherwise it edits the text as usual.
  if (watched == CBxPresentationName->lineEdit() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && CBxPresentationName->lineEdit()->hasSelectedText()) {
    removeSelectedName();
    return true;
  }
  if (watched == Grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter is consumed, so the grid never handles it itself. The number column is refreshed
      // after the move.
      nextCell(*Grid);
  numberRows(*Grid, kColNumber);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

}  // namespace tavo::creator
