// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep5.h"
#include "creator/app/QtStrings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <filesystem>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/widgets/NamePrompts.h"
#include "common/widgets/TQxGrid.h"
#include "creator/logic/PlaylistLibrary.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/PagePrompts.h"
#include "creator/wizard/TimeCellDelegate.h"
#include "platform/QtText.h"
#include "platform/TFileOperation.h"

namespace tavo::creator {

namespace {


// The same sentence is shown in the label under the buttons and again by showPlaylistInfo, so
// changing it here changes both.
constexpr const char* kInfoText = "The Playlist you create will start when user's click the 'Play' button.";

// Built once, on first call, as a function-local static, so the reference stays valid for the
// page's lifetime. The trailing commas belong to the shown extension text. The constructor looks
// up the seventh group's label by its exact text, so that label must stay as written here.
const std::vector<FileTypeChooser::Group>& fileTypes() {
  static const std::vector<FileTypeChooser::Group> groups = {
      {"1.  Web Links -", 1, {"HTM,", "HTML,", "RAM"}},
      {"2.  Video Formats -", 2, {"AVI,", "MOV,", "MPG,", "MPEG,", "WMV"}},
      {"3.  Audio Formats -", 3, {"RAM,", "MP3,", "WAV", "MIDI,"}},
      {"4.  Executable Formats -", 4, {"EXE,"}},
      {"5.  Office File Formats -", 5, {"DOC,", "XLS,", "PPT,", "RTF,", "TXT,", "PDF"}},
      {"6.  Image Formats -", 6, {"BMP,", "EPS,", "GIF,", "JPG,", "TIF,", "LYX,", "SCR"}},
      {"7.  Tavo Formats -", 7, {"Provider,", "Slideshows,", "Thumbnails", "TavoSetup.exe"}},
  };
  return groups;
}

}  // namespace

TFmStep5::TFmStep5(CreatorContext& context, QWidget* panel) : TFmProviderPage(context, panel) {
  stepNumber = 5;
  LbTitle->setText("Step 5 - Create Playlists");
  MemoInstructions->setPlainText(
      "Each content provider you create can have a playlist of files.  Build a playlist for each content provider "
      "or just leave the grid blank.\n\nVideo & music files already have 'Playtime' pre-defined.  Other files like "
      "PowerPoint and Flash Presentations, virtual Tours, Exe files, and Image files need an assigned amount of "
      "'Playtime' entered in the field like this- 01:14.");

  Grid = new TQxGrid(PnContent);
  Grid->setObjectName("Grid");
  Grid->setColCount(4);
  Grid->setTitles({"#", "Playlist File Name", "Play Time", ""});
  Grid->showTitles();
  Grid->LeftColNumber(true);
  // 25 + 257 + 59 = 341 of the grid's 362 pixels; the hidden options column gets no width.
  Grid->setColWidth(kColNumber, 25);
  Grid->setColWidth(kColEntry, 257);
  Grid->setColWidth(kColTime, 59);
  Grid->hideColumn(kColOptions - Grid->FixedCols());  // a view column: the number column is the row header
  Grid->AutoInsert = Grid->AutoDelete = true;
  // The grid's height comes from heightForRows(8), so this count and that call must agree.
  Grid->RowsDisplayed(8);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setGeometry(10, 4, 362, Grid->heightForRows(8));
  // Each cell choice goes through selectCell, which decides whether the cell is editable and where
  // the Browse button stands.
  Grid->OnSelectCell = [this](int col, int row) { selectCell(col, row); };
  // The page's eventFilter takes Return and Enter before the grid sees them.
  Grid->installEventFilter(this);
  // The delegate is set on the view column, so the fixed number column is subtracted. An invalid
  // time is reported with a callback that can reset the cell.
  Grid->setItemDelegateForColumn(kColTime - Grid->FixedCols(), new TimeCellDelegate(Grid, [this](TimeCellDelegate::ResetCell reset) {
                                   reportInvalidTime(std::move(reset));
                                 }));

  BtnBrowse = new QPushButton("Browse ... ", PnContent);
  BtnBrowse->setObjectName("BtnBrowse");
  BtnBrowse->setGeometry(376, 26, 70, 22);
  // Hidden until selectCell shows it beside an entry cell.
  BtnBrowse->hide();
  // With no file passed, browse asks with the open dialog.
  connect(BtnBrowse, &QPushButton::clicked, this, [this] { browse(); });

  // Each file type on a line of its own, its extensions on the line below
  // (and on one more when they do not fit the page's width).
  constexpr int kPanelLeft = 452, kPanelWidth = 298, kLine = 16;
  addFileTypes(fileTypes(), {FileTypeChooser::Layout::Below, kPanelWidth, false});
  FileTypes->PnTypes->move(kPanelLeft, 2);
  FileTypes->PnExtensions->move(kPanelLeft, 2);
  // Found by its exact text, which must match the label in fileTypes.
  const int tavoTypeY = FileTypes->labelNamed("7.  Tavo Formats -")->y();
  FileTypes->LbChange->setGeometry(kPanelLeft + 160, 2 + tavoTypeY, 60, kLine);  // beside the Tavo formats' type line
  // Activating a file type starts a browse for the current row right away.
  connect(FileTypes, &FileTypeChooser::activated, this, [this] { browse(); });

  auto* savedTitle = new QLabel("Saved Playlists", PnContent);
  savedTitle->setGeometry(10, Grid->geometry().bottom() + 6, 120, 18);
  LBxSaved = new QListWidget(PnContent);
  LBxSaved->setObjectName("LBxSaved");
  LBxSaved->setGeometry(10, Grid->geometry().bottom() + 24, 200, 60);
  // changingSelection_ is set while the page itself changes the list, so only the author's own
  // choice reaches chooseSavedPlaylist, which can delete files. An empty name comes when the
  // selection is cleared and is ignored.
  connect(LBxSaved, &QListWidget::currentTextChanged, this, [this](const QString& name) {
    if (!changingSelection_ && !name.isEmpty()) chooseSavedPlaylist(name);
  });
  const int buttons = Grid->geometry().bottom() + 24;
  BtnNew = new QPushButton("New", PnContent);
  BtnNew->setObjectName("BtnNew");
  BtnNew->setGeometry(216, buttons, 70, 22);
  connect(BtnNew, &QPushButton::clicked, this, [this] { BtnNewClick(); });
  BtnSaveAs = new QPushButton("Save As", PnContent);
  BtnSaveAs->setObjectName("BtnSaveAs");
  BtnSaveAs->setGeometry(216, buttons + 26, 70, 22);
  connect(BtnSaveAs, &QPushButton::clicked, this, [this] { BtnSaveAsClick(); });
  BtnTest = new QPushButton("Test", PnContent);
  BtnTest->setObjectName("BtnTest");
  BtnTest->setGeometry(292, buttons, 70, 22);
  BtnTest->setToolTip("Test Playlist");
  connect(BtnTest, &QPushButton::clicked, this, [this] { BtnTestClick(); });
  auto* info = new QLabel(kInfoText, PnContent);
  info->setGeometry(40, 246, 400, 18);
  BtnInfo = new QPushButton("i", PnContent);
  BtnInfo->setObjectName("BtnInfo");
  BtnInfo->setGeometry(10, 244, 22, 22);
  connect(BtnInfo, &QPushButton::clicked, this, [this] { showPlaylistInfo(); });
}

// The order matters: the saved list and the saved choice are reset before the provider's grid is
// loaded, then the first entry row is made current.
void TFmStep5::FormShow() {
  TFmCustWizardPage::FormShow();
  fillSaved();
  currentSavedPlaylist.clear();
  loadProvider();
  Grid->setFocus();
  Grid->setCurrentCell(kColEntry, 1);
  selectCell(kColEntry, 1);  // the current cell's Browse button, as for a chosen one
  playStepSound("Step5.wav");
}

// Each saved playlist is a subfolder of this folder, and its name is the folder's name.
std::string TFmStep5::libraryFolder() const { return programFolder + "Custom/Playlist/"; }

// Refilled under the guard and left with no row selected, so refilling never offers to replace the
// playlist.
void TFmStep5::fillSaved() {
  changingSelection_ = true;
  LBxSaved->clear();
  for (const std::string& name : listVisibleSubfoldersSorted(libraryFolder())) LBxSaved->addItem(q(name));
  LBxSaved->setCurrentRow(-1);
  changingSelection_ = false;
}

// Row 0 is the title row. Every row after it is returned, blank ones too. fileTexts_ turns each
// cell back into the bytes it was read from when it is unchanged. An empty options cell leaves the
// row without an options value.
std::vector<PlaylistGridRow> TFmStep5::gridRows() const {
  std::vector<PlaylistGridRow> rows;
  for (int r = 1; r < Grid->RowCount(); ++r) {
    PlaylistGridRow row{fileTexts_.write(s(Grid->cell(kColEntry, r))).bytes,
                        fileTexts_.write(s(Grid->cell(kColTime, r))).bytes, {}};
    const QString options = Grid->cell(kColOptions, r);
    if (!options.isEmpty()) row.options = fileTexts_.write(s(options)).bytes;
    rows.push_back(std::move(row));
  }
  return rows;
}

void TFmStep5::CBxProvidersChange() {
  // Cleared quietly, so clearing the choice does not start a replacement.
  selectSavedQuietly(-1);
  currentSavedPlaylist.clear();
  TFmProviderPage::CBxProvidersChange();
}

// The grid and the text memory are cleared first, so with no provider the page shows an empty grid
// and remembers no texts. The grid grows to one row more than the items (10 items: 11 rows,
// counting the title row) and is never shrunk here.
void TFmStep5::loadProvider() {
  Grid->clearCells();
  fileTexts_.clear();
  if (providerFolder.empty()) return;
  const auto rows = loadPlaylistGrid(providerFolder);
  if (Grid->RowCount() <= static_cast<int>(rows.size())) Grid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    Grid->setCell(kColEntry, r, q(fileTexts_.read(rows[i].entry)));
    Grid->setCell(kColTime, r, q(fileTexts_.read(rows[i].playTime)));
    Grid->setCell(kColOptions, r, q(fileTexts_.read(rows[i].options.value_or(std::string()))));
  }
  numberRows(*Grid, kColNumber);
}

// Writes with the playlist editor's writer. On failure the grid is kept as it is and only the
// error is shown.
void TFmStep5::saveProvider() {
  if (providerFolder.empty()) return;
  std::string error;
  if (!savePlaylistGrid(providerFolder, gridRows(), PlaylistWriter::PlaylistEditor, &error))
    context_.platform.messages.showError("The playlist could not be saved: " + q(error));
}

// Entry cells are editable and get the Browse button beside them. Time cells of media files are
// set to not applicable and locked; other time cells stay editable. Every other column is
// read-only.
void TFmStep5::selectCell(int col, int row) {
  if (col == kColEntry) {
    Grid->setEditing(true);
    // The model index leaves out the fixed rows and columns, so the grid coordinates are shifted
    // down by them.
    const QRect cell = Grid->visualRect(Grid->model()->index(row - Grid->FixedRows(), col - Grid->FixedCols()));
    // visualRect is measured in the viewport, below the header, so the header's height is added to
    // line the button up with the row.
    BtnBrowse->move(Grid->x() + Grid->width() + 4, Grid->y() + cell.y() + Grid->horizontalHeader()->height());
    BtnBrowse->show();
  } else if (col == kColTime) {
    BtnBrowse->hide();
    if (isMediaFile(Grid->cell(kColEntry, row).toStdString())) {
      Grid->setCell(kColTime, row, kNotApplicable);
      Grid->setEditing(false);
    } else {
      Grid->setEditing(true);
    }
  } else {
    Grid->setEditing(false);
    BtnBrowse->hide();
  }
}

// Works on the current row. Setup links are written without asking. Picked links ask for a target,
// and an empty answer cancels. Everything else is a file, which is copied into the provider folder
// before it is entered.
void TFmStep5::browse(const QString& file) {
  if (providerFolder.empty()) return;
  const int row = Grid->Row();
  if (linkKind == LinkKind::Setup) {
    Grid->setCell(kColEntry, row, q(linkText(linkKind, {})));
    return;
  }
  if (isPickedLink(linkKind)) {
    const std::string name = pickLinkTarget();
    if (name.empty()) return;
    Grid->setCell(kColEntry, row, q(linkText(linkKind, name)));
    return;
  }
  const QString chosen = file.isEmpty() ? executeOpenDialog() : file;
  if (chosen.isEmpty()) return;
  const std::string source = platform::toPath(chosen);
  // A file that did not reach the provider folder would be a broken entry:
  // the row stays as it was.
  if (!importFile(source, providerFolder)) {
    context_.platform.messages.showError("The file " + chosen + " could not be copied");
    return;
  }
  const std::string name = std::filesystem::path(source).filename().string();
  Grid->setCell(kColEntry, row, q(name));
  Grid->setCell(kColOptions, row, QString());  // another file: the old item's options do not apply
  // Media files have their own play time. Other files start at 00:00, and the cursor moves to the
  // time cell so the author can type one.
  if (isMediaFile(name)) {
    Grid->setCell(kColTime, row, kNotApplicable);
  } else {
    Grid->setCell(kColTime, row, "00:00");
    Grid->setCurrentCell(kColTime, row);
  }
  // The next open dialog starts in this file's folder.
  rememberFolder(source);
}

void TFmStep5::BtnNewClick() {
  // An empty name means the author cancelled, and nothing changes.
  const QString name = context_.dialogs.askNewName("playlist", q(libraryFolder()));
  if (name.isEmpty()) return;
  // The provider's playlist as shown is written before the grid is emptied for the new playlist.
  saveProvider();
  Grid->clearCells();
  std::error_code ec;
  // Errors are ignored here. The new name is appended to the end of the list, not sorted in, until
  // the list is next refilled.
  std::filesystem::create_directories(platform::toPath(q(libraryFolder()) + name), ec);
  LBxSaved->addItem(name);
  // Selected quietly, so the new entry does not trigger a replacement.
  selectSavedQuietly(LBxSaved->count() - 1);
  currentSavedPlaylist = name;
}

void TFmStep5::BtnTestClick() { context_.play(); }

void TFmStep5::showPlaylistInfo() { context_.platform.messages.showInfo(kInfoText); }

void TFmStep5::chooseSavedPlaylist(const QString& name) {
  if (providerFolder.empty()) return;
  platform::Messages& messages = context_.platform.messages;
  // Replacing deletes the channel's playlist and its files: only on the
  // author's word, and only files that nothing else in the channel names.
  if (!messages.askYesNo("Replace the playlist of " + CBxProviders->currentText() + " with the saved playlist " +
                             name + "?  Files of the current playlist that the channel uses nowhere else are deleted.",
                         "Replace Playlist")) {
    selectSavedQuietly(-1);
    return;
  }
  // The files are worked out from the grid before it is cleared, since gridRows reads the rows
  // still shown.
  const std::string folder = withTrailingSeparator(providerFolder);
  for (const std::string& file : filesOnlyThePlaylistNames(providerFolder, gridRows())) {
    std::error_code ec;
    std::filesystem::remove(folder + file, ec);
  }
  std::error_code ec;
  // Errors from removing files and the playlist file are ignored.
  std::filesystem::remove(playlistFilePath(providerFolder), ec);
  Grid->clearCells();
  currentSavedPlaylist = name;
  // The saved playlist brings its "Playlist.ini" and every file its items name.
  std::string error;
  if (!restorePlaylistFromLibrary(libraryFolder() + platform::toPath(name), providerFolder, &error))
    messages.showError("The saved playlist " + name + " could not be copied: " + q(error));
  // Loaded even after a failed restore, so the grid shows whatever reached the provider folder.
  loadProvider();
}

void TFmStep5::BtnSaveAsClick() {
  if (providerFolder.empty()) return;
  PagePrompts prompts(context_.dialogs, context_.platform.messages);
  // The proposed name is the saved playlist last chosen, or else the provider's name.
  const QString current = currentSavedPlaylist.isEmpty() ? CBxProviders->currentText() : currentSavedPlaylist;
  const QString name = askSaveAsName(prompts, "playlist", current, q(libraryFolder()), true);
  if (name.isEmpty()) return;
  // What is saved is the playlist as shown.
  saveProvider();
  std::string error;
  if (!savePlaylistToLibrary(providerFolder, libraryFolder() + platform::toPath(name), &error)) {
    context_.platform.messages.showError("The playlist could not be saved as " + name + ": " + q(error));
    return;
  }
  // A name already listed is matched without regard to case. An unlisted one makes the list be
  // refilled sorted, and is then matched exactly.
  int row = -1;
  for (int i = 0; i < LBxSaved->count() && row < 0; ++i)
    if (LBxSaved->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) row = i;
  if (row < 0) {
    fillSaved();
    for (int i = 0; i < LBxSaved->count() && row < 0; ++i)
      if (LBxSaved->item(i)->text() == name) row = i;
  }
  selectSavedQuietly(row);
  // The list's spelling is kept when the name was found there.
  currentSavedPlaylist = row >= 0 ? LBxSaved->item(row)->text() : name;
}

// The guard keeps currentTextChanged from reaching chooseSavedPlaylist.
void TFmStep5::selectSavedQuietly(int row) {
  changingSelection_ = true;
  LBxSaved->setCurrentRow(row);
  changingSelection_ = false;
}

bool TFmStep5::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter moves to the next cell instead of the grid's own handling. The rows are renumbered
    // afterwards, and the key is consumed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nextCell(*Grid, kColOptions);
      numberRows(*Grid, kColNumber);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

}  // namespace tavo::creator
