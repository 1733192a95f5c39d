// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmSetPage.h"
#include "creator/app/QtStrings.h"

#include <QEvent>
#include <QKeyEvent>

#include <filesystem>

#include "common/PresentationPath.h"
#include "common/TextEncoding.h"
#include "creator/logic/Presentations.h"
#include "common/QxMisc.h"
#include "common/widgets/NamePrompts.h"
#include "common/widgets/TQxGrid.h"
#include "creator/logic/ErrorReport.h"
#include "creator/logic/SetTrial.h"
#include "creator/logic/WizardSteps.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/PagePrompts.h"
#include "creator/wizard/PicturePreview.h"
#include "format/ProfileFile.h"
#include "platform/QtText.h"
#include "platform/TFileOperation.h"

namespace tavo::creator {

namespace {


}  // namespace

// The page starts with no current set, so the grid, Save As and Test are disabled until FormShow
// or New makes a set current.
TFmSetPage::TFmSetPage(CreatorContext& context, QWidget* panel, int step, SetKind setKind)
    : TFmCustWizardPage(context, panel), kind(setKind) {
  stepNumber = step;
  // These pages switch between library sets, not content providers, so this flag turns the
  // provider selector off.
  showProviderSelector = false;
  const std::string title(stepInfo(step).title);
  LbTitle->setText(q(title));

  const bool slides = kind == SetKind::Slideshow;
  LbSetName = new QLabel(slides ? "Slideshow Name" : "Thumbnail Name", PnContent);
  LbSetName->setObjectName("LbSetName");
  LbSetName->setGeometry(10, 0, 160, 16);
  BtnPriorSet = new QPushButton("<", PnContent);
  BtnPriorSet->setObjectName("BtnPriorSet");
  BtnPriorSet->setGeometry(130, 0, 22, 16);
  BtnNextSet = new QPushButton(">", PnContent);
  BtnNextSet->setObjectName("BtnNextSet");
  BtnNextSet->setGeometry(154, 0, 22, 16);
  CBxSets = new QComboBox(PnContent);
  CBxSets->setObjectName("CBxSets");
  CBxSets->setGeometry(10, 18, 166, 22);

  LbInterval = new QLabel(slides ? "Slideshow Cycle Interval" : "Cycle Interval", PnContent);
  LbInterval->setObjectName("LbInterval");
  LbInterval->setGeometry(186, 0, 150, 16);
  LbInterval->setWordWrap(false);
  EdInterval = new QLineEdit(PnContent);
  EdInterval->setObjectName("EdInterval");
  // First minute digit optional, the colon kept, blanks shown as spaces.
  EdInterval->setInputMask("09:99; ");
  EdInterval->setMaxLength(5);
  EdInterval->setText(kDefaultCycleInterval);
  EdInterval->setGeometry(186, 18, 50, 22);
  auto* lbMinSec = new QLabel("(Min/Sec)", PnContent);
  lbMinSec->setGeometry(240, 21, 60, 16);
  watchTimeField(*EdInterval);

  LbSound = new QLabel("Music/Sound File", PnContent);
  LbSound->setObjectName("LbSound");
  LbSound->setGeometry(340, 0, 116, 16);
  EdSound = new QLineEdit(PnContent);
  EdSound->setObjectName("EdSound");
  EdSound->setGeometry(340, 18, 116, 22);
  BtnSound = new QPushButton("...", PnContent);
  BtnSound->setObjectName("BtnSound");
  BtnSound->setGeometry(458, 18, 24, 22);

  BtnImport = new QPushButton("Import", PnContent);
  BtnImport->setObjectName("BtnImport");
  BtnImport->setGeometry(490, 18, 60, 22);
  BtnNew = new QPushButton("New", PnContent);
  BtnNew->setObjectName("BtnNew");
  BtnNew->setGeometry(554, 18, 60, 22);
  BtnNew->setToolTip(slides ? "New slideshow" : "New thumbnail");
  LbStartHere = new QLabel("Start Here", PnContent);
  LbStartHere->setObjectName("LbStartHere");
  LbStartHere->setGeometry(558, 2, 70, 16);
  LbStartHere->setStyleSheet("QLabel { color: red; font-weight: bold; }");
  BtnSaveAs = new QPushButton("Save As", PnContent);
  BtnSaveAs->setObjectName("BtnSaveAs");
  BtnSaveAs->setGeometry(618, 18, 60, 22);
  BtnTest = new QPushButton("Test", PnContent);
  BtnTest->setObjectName("BtnTest");
  BtnTest->setGeometry(682, 18, 60, 22);
  BtnTest->setToolTip(slides ? "Test Slideshow" : "Test Thumbnail");
  BtnTest->setEnabled(false);

  Grid1 = new TQxGrid(PnContent);
  Grid1->setObjectName("Grid1");
  Grid1->setGeometry(10, 46, 600, 166);
  Grid1->RowsDisplayed(8);
  // Row 0 is not a picture row (showSelectedPicture ignores it), so 9 rows give 8 picture rows,
  // the same 8 as are displayed.
  Grid1->setRowCount(9);
  Grid1->setEditing(false);
  BtnBrowse = new QPushButton("Browse ... ", Grid1);
  BtnBrowse->setObjectName("BtnBrowse");
  BtnBrowse->hide();
  Preview = new PicturePreview(PnContent);
  Preview->setObjectName("Preview");
  Preview->setGeometry(616, 46, 128, 96);

  // activated fires only on a user's choice, not on setCurrentIndex, so the arrows' own index
  // changes don't run CBxSetsChange twice. Both arrows are enabled again because the choice may
  // have left an end of the list.
  connect(CBxSets, &QComboBox::activated, this, [this](int) {
    BtnPriorSet->setEnabled(true);
    BtnNextSet->setEnabled(true);
    CBxSetsChange();
  });
  connect(BtnNextSet, &QPushButton::clicked, this, [this] { BtnNextSetClick(); });
  connect(BtnPriorSet, &QPushButton::clicked, this, [this] { BtnPriorSetClick(); });
  connect(BtnNew, &QPushButton::clicked, this, [this] { BtnNewClick(); });
  connect(BtnSaveAs, &QPushButton::clicked, this, [this] { BtnSaveAsClick(); });
  connect(BtnImport, &QPushButton::clicked, this, [this] { BtnImportClick(); });
  connect(BtnSound, &QPushButton::clicked, this, [this] { BtnSoundClick(); });
  connect(BtnTest, &QPushButton::clicked, this, [this] { BtnTestClick(); });
  Grid1->OnSelectCell = [this](int col, int row) {
    // Typing goes on with the first cell chosen.
    if (!Grid1->Editing()) Grid1->setEditing(true);
    (void)col;
    (void)row;
  };
  // The preview follows the current cell, whatever moved it: a click, a key or code.
  connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showSelectedPicture(); });
  // The page filters the grid's key events so that Enter moves to the next cell (see eventFilter).
  Grid1->installEventFilter(this);
  // Starting with no set disables the grid, Save As, Test and the prior arrow.
  setCurrentSet({});
}

// The list is refilled from the library folder each time the page is shown. Then the set named in
// the settings under this step's section and key is reopened.
void TFmSetPage::FormShow() {
  TFmCustWizardPage::FormShow();
  const ProfileFile settings = ProfileFile::load(context_.settings.path());
  const std::string name = fileTextToUtf8(settings.readString(settingsSection(), settingsKey(), ""));
  CBxSets->clear();
  for (const std::string& set : setsIn(library())) CBxSets->addItem(q(set));
  // Only a plain name is taken, so the settings file cannot lead out of the library.
  setCurrentSet(isPlainFolderName(name) ? name : std::string());
  if (!currentSet.empty()) {
    loadCurrentSet();
    // A saved name that is not in the list makes findText return -1, so the box shows no
    // selection. The set still stays current, and setCurrentSet has already created its folder.
    CBxSets->setCurrentIndex(CBxSets->findText(q(currentSet), Qt::MatchFixedString));
    Grid1->setFocus();
  } else {
    CBxSets->setCurrentIndex(-1);
  }
  // For example, step 2 plays "Step2.wav".
  playStepSound("Step" + std::to_string(stepNumber) + ".wav");
}

void TFmSetPage::savePage() { saveCurrentSet(); }

// The base closes first, then the set is saved, and then the selection is recorded. If
// saveCurrentSet throws, the setting is not written.
void TFmSetPage::closePage() {
  TFmCustWizardPage::closePage();
  saveCurrentSet();
  writeCurrentSetting();
}

void TFmSetPage::writeCurrentSetting() {
  const std::string path = context_.settings.path();
  ProfileFile settings = ProfileFile::load(path);
  // An unreadable settings file is left as it is rather than overwritten.
  if (settings.unreadable()) return;
  // With no selection, an empty name is written, so the next FormShow starts with no set.
  const std::string selected = CBxSets->currentIndex() < 0 ? std::string() : s(CBxSets->currentText());
  settings.writeString(settingsSection(), settingsKey(), utf8ToFileText(selected).bytes);
  settings.save(path);
}

// This is where the current set changes. A name such as "Harbour" sets setFolder to library() +
// "Harbour/", creates that folder (errors are ignored through ec) and enables the set controls. An
// empty name clears setFolder, disables them and greys the grid. The next arrow is left as it was
// in both cases.
void TFmSetPage::setCurrentSet(const std::string& name) {
  currentSet = name;
  if (!name.empty()) {
    setFolder = library() + name + "/";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(setFolder), ec);
    BtnSaveAs->setEnabled(true);
    BtnTest->setEnabled(true);
    Grid1->setEnabled(true);
    Grid1->setStyleSheet("QTableView { background: palette(base); }");
  } else {
    setFolder.clear();
    BtnSaveAs->setEnabled(false);
    BtnTest->setEnabled(false);
    Grid1->setEnabled(false);
    Grid1->setStyleSheet("QTableView { background: palette(button); }");
    BtnPriorSet->setEnabled(false);
  }
}

// The open cell editor is committed and the interval mended first, so that setFromGrid reads the
// final values. A failed write throws StreamWriteError naming the set, and the error passes out of
// every caller here.
void TFmSetPage::saveCurrentSet() {
  if (setFolder.empty()) return;
  Grid1->commitOpenEditor();
  mendTimeField(*EdInterval);
  if (!saveEditorSet(setFolder, kind, setFromGrid()))
    throw StreamWriteError("Could not write the " + s(word()) + " " + currentSet);
}

void TFmSetPage::loadCurrentSet() {
  if (setFolder.empty()) return;
  emptyGrid();
  const EditorSet set = loadEditorSet(setFolder, kind);
  EdInterval->setText(q(set.cycleInterval));
  EdSound->setText(q(set.audioFile));
  // The grid gets one more row than the set has rows: 9 rows become 10 grid rows, 12 become 13.
  // When the 9 rows left by emptyGrid already suffice, they stay.
  if (Grid1->RowCount() <= static_cast<int>(set.rows.size())) Grid1->setRowCount(static_cast<int>(set.rows.size()) + 1);
  rowsToGrid(set);
  numberRows(*Grid1, 0);
}

// Cells are cleared, the grid goes back to 9 rows, the rows are renumbered and the preview is
// blanked.
void TFmSetPage::emptyGrid() {
  Grid1->clearCells();
  Grid1->setRowCount(9);
  numberRows(*Grid1, 0);
  Preview->showFile({});
}

std::string TFmSetPage::intervalText() const { return s(EdInterval->displayText()); }

// The order is: save the old set, empty the grid, switch, load. With no selection, the old set is
// still saved and the grid is left empty with no set.
void TFmSetPage::CBxSetsChange() {
  saveCurrentSet();
  emptyGrid();
  setCurrentSet(CBxSets->currentIndex() < 0 ? std::string() : s(CBxSets->currentText()));
  loadCurrentSet();
}

// setCurrentIndex emits no activated signal, so CBxSetsChange is called directly. On the last
// entry, Next disables itself, and the same set is saved and loaded again.
void TFmSetPage::BtnNextSetClick() {
  BtnPriorSet->setEnabled(true);
  if (CBxSets->currentIndex() < CBxSets->count() - 1)
    CBxSets->setCurrentIndex(CBxSets->currentIndex() + 1);
  else
    BtnNextSet->setEnabled(false);
  CBxSetsChange();
}

void TFmSetPage::BtnPriorSetClick() {
  BtnNextSet->setEnabled(true);
  if (CBxSets->currentIndex() <= 0)
    BtnPriorSet->setEnabled(false);
  else
    CBxSets->setCurrentIndex(CBxSets->currentIndex() - 1);
  CBxSetsChange();
  // The check runs again after the switch, so landing on entry 0 disables Prior right away.
  if (CBxSets->currentIndex() <= 0) BtnPriorSet->setEnabled(false);
}

void TFmSetPage::addAndSelect(const std::string& name) {
  CBxSets->addItem(q(name));
  CBxSets->setCurrentIndex(CBxSets->count() - 1);
  setCurrentSet(name);
}

// An empty answer means the prompt was cancelled, and nothing changes. Otherwise the old set is
// saved before the grid is emptied for the new one.
void TFmSetPage::BtnNewClick() {
  const QString name = context_.dialogs.askNewName(word(), q(library()));
  if (name.isEmpty()) return;
  saveCurrentSet();
  emptyGrid();
  addAndSelect(s(name));
}

void TFmSetPage::BtnSaveAsClick() {
  if (currentSet.empty()) return;
  PagePrompts prompts(context_.dialogs, context_.platform.messages);
  const QString answer = askSaveAsName(prompts, word(), q(currentSet), q(library()), false);
  if (answer.isEmpty()) return;
  const std::string old = currentSet;
  platform::TFileOperation operation;
  operation.ShowProgress = false;
  operation.RenameOnCollision = false;
  operation.ShowWin32Errors = false;
  // The rename runs without progress, without renaming on collision and without system error
  // boxes. A failure shows one message and leaves the list and the current set as they were.
  if (!operation.rename(q(library() + old), q(library()) + answer)) {
    context_.platform.messages.showError(q("Could not save " + old + " as ") + answer);
    return;
  }
  // MatchFixedString without MatchCaseSensitive finds the old entry regardless of case.
  const int index = CBxSets->findText(q(old), Qt::MatchFixedString);
  if (index >= 0) CBxSets->removeItem(index);
  // The renamed set goes to the end of the list, not back to its old position.
  addAndSelect(s(answer));
}

void TFmSetPage::BtnImportClick() {
  // With no current set, New is offered first; if it is cancelled, the import ends.
  if (currentSet.empty()) BtnNewClick();
  if (currentSet.empty()) return;
  // Column 1 holds the picture names that showSelectedPicture reads, so the images are imported
  // there.
  importFolderImages(*Grid1, 1, setFolder, kind == SetKind::Slideshow ? "slideshow images" : "thumbmnail images");
  numberRows(*Grid1, 0);
  showSelectedPicture();
}

bool TFmSetPage::importIntoCell(const QString& chosen, int col, int row) {
  const CopyOutcome outcome = importChosenFile(s(chosen), setFolder);
  if (outcome == CopyOutcome::Failed) {
    context_.platform.messages.showError(q(copyFailedMessage(s(chosen))));
    return false;
  }
  Grid1->setCell(col, row, q(cellTextAfter(outcome, s(chosen))));
  return true;
}

// The shared OpenDialog is swapped for the step's Browse settings for this one call and then
// restored, so other dialogs keep their own filter and folder.
void TFmSetPage::BtnBrowseClick() {
  const DialogChoice previous = OpenDialog;
  OpenDialog = browseDialog();
  OpenDialog.initialFolder = initialDir;
  const QString chosen = executeOpenDialog();
  OpenDialog = previous;
  if (chosen.isEmpty()) return;
  // The folder is remembered only when the copy succeeded. The target is column 1 of the grid's
  // current row.
  if (importIntoCell(chosen, 1, Grid1->Row())) rememberFolder(s(chosen));
  showSelectedPicture();
}

void TFmSetPage::BtnSoundClick() {
  const DialogChoice previous = OpenDialog;
  OpenDialog.filter =
      "Sound files (*.mp3, *.wav, *.mid)|*.mp3;*.wav;*.mid;*.midi|MP3 files (*.mp3)|*.mp3|WAV files "
      "(*.wav)|*.wav|MIDI files (*.mid)|*.mid;*.midi|All files (*.*)|*.*";
  OpenDialog.filterIndex = 1;
  OpenDialog.initialFolder = initialDir;
  const QString chosen = executeOpenDialog();
  OpenDialog = previous;
  // Without a current set there is no folder to copy into, so the chosen sound is dropped.
  if (chosen.isEmpty() || setFolder.empty()) return;
  const CopyOutcome outcome = importChosenFile(s(chosen), setFolder);
  if (outcome == CopyOutcome::Failed) {
    context_.platform.messages.showError(q(copyFailedMessage(s(chosen))));
    return;
  }
  EdSound->setText(q(cellTextAfter(outcome, s(chosen))));
  rememberFolder(s(chosen));
}

void TFmSetPage::BtnTestClick() {
  if (currentSet.empty()) return;
  // Saving first lets the trial read the set from disk. A write failure throws out of this handler
  // before any folder is made.
  savePage();
  platform::Messages& messages = context_.platform.messages;
  const std::string run = context_.trialRunFolder();
  if (run.empty()) {
    messages.showError("Could not make a folder for the test in " + context_.platform.cacheFolder);
    return;
  }
  const TrialPresentation trial = writeTrialPresentation(run, programFolder, kind, currentSet);
  // An empty presentation folder marks failure, and trial.error holds the message to show.
  if (trial.presentationFolder.empty()) {
    messages.showError(q(trial.error));
    return;
  }
  context_.startPlayer(trial.presentationFolder);
}

bool TFmSetPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and Enter are consumed, so the grid's own handling of them never runs. Other keys and
    // other watched objects go to the base filter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nextCell(*Grid1);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

void TFmSetPage::showSelectedPicture() {
  // The preview is cleared when there is no set, when the current row is the header row or none
  // (Row() < 1), or when the name is blank.
  if (setFolder.empty() || Grid1->Row() < 1) return Preview->showFile({});
  const std::string name = s(Grid1->cell(1, Grid1->Row()).trimmed());
  if (name.empty()) return Preview->showFile({});
  // The name in column 1 is resolved inside setFolder. When resolveInside gives no path, the
  // preview is cleared.
  const std::optional<std::string> path = resolveInside(setFolder, setFolder, utf8ToFileText(name).bytes);
  Preview->showFile(path ? q(*path) : QString());
}

}  // namespace tavo::creator
