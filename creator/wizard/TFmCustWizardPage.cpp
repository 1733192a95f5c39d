// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmCustWizardPage.h"
#include "creator/app/QtStrings.h"

#include <QEvent>
#include <QPointer>
#include <QProgressDialog>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/media/SoundPlayer.h"
#include "common/widgets/TQxGrid.h"
#include "creator/logic/ErrorReport.h"
#include "creator/logic/WizardSteps.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmMoreInfo.h"
#include "creator/wizard/TFmSamples.h"
#include "creator/wizard/TFmWizard.h"
#include "platform/QtText.h"
#include "platform/TFileOperation.h"

namespace tavo::creator {

namespace {

// "desc|pattern|desc|pattern" as the Qt dialog's name filters.
QStringList nameFilters(const std::string& filter) {
  // Example: "Pictures|*.jpg;*.png|All|*.*" yields "Pictures (*.jpg *.png)" and "All (*.*)". The i
  // + 1 bound drops a last description that has no pattern.
  QStringList parts = q(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << parts[i] + " (" + patterns + ")";
  }
  return filters;
}

}  // namespace

// The page settings are read once here, and closePage writes initialDir and overwritePrompt back.
// The open dialog offers all files in the remembered folder until a file-type label replaces its
// set-up.
TFmCustWizardPage::TFmCustWizardPage(CreatorContext& context, QWidget* panel) : TFmEmbedded(panel), context_(context) {
  stepNumber = 0;
  programFolder = context.programFolder();
  showProviderSelector = true;
  const PageSettings page = context.settings.readPage();
  initialDir = page.initialDir;
  overwritePrompt = page.overwritePrompt;
  OpenDialog.filter = "All files (*.*)|*.*";
  OpenDialog.initialFolder = initialDir;

  // Every control sits at a fixed pixel position across the wizard's width. PnContent lies below
  // the provider and help rows, and step pages add their own controls to it.
  const int w = TFmWizard::kWidth;
  LbTitle = new QLabel(this);
  LbTitle->setObjectName("LbTitle");
  LbTitle->setGeometry(10, 2, w - 20, 28);
  LbTitle->setStyleSheet("QLabel { color: navy; font: bold 19px; }");
  MemoInstructions = new QPlainTextEdit(this);
  MemoInstructions->setObjectName("MemoInstructions");
  MemoInstructions->setGeometry(10, 32, w - 20, 72);
  MemoInstructions->setReadOnly(true);
  MemoInstructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoInstructions->setStyleSheet("QPlainTextEdit { color: navy; font-family: Arial; background: palette(button); }");

  PnProviders = new QWidget(this);
  PnProviders->setObjectName("PnProviders");
  PnProviders->setGeometry(10, 108, 470, 26);
  LbProviders = new QLabel("Content Providers", PnProviders);
  LbProviders->setObjectName("LbProviders");
  LbProviders->setGeometry(0, 4, 120, 18);
  LbProviders->setStyleSheet("QLabel { font-weight: bold; }");
  CBxProviders = new QComboBox(PnProviders);
  CBxProviders->setObjectName("CBxProviders");
  CBxProviders->setGeometry(122, 0, 270, 24);
  BtnPriorProvider = new QPushButton("<", PnProviders);
  BtnPriorProvider->setObjectName("BtnPriorProvider");
  BtnPriorProvider->setGeometry(396, 0, 30, 24);
  BtnPriorProvider->setToolTip("Prior Content Provider");
  BtnNextProvider = new QPushButton(">", PnProviders);
  BtnNextProvider->setObjectName("BtnNextProvider");
  BtnNextProvider->setGeometry(430, 0, 30, 24);
  BtnNextProvider->setToolTip("Next Content Provider");
  connect(CBxProviders, &QComboBox::activated, this, [this](int) { CBxProvidersChange(); });
  connect(BtnPriorProvider, &QPushButton::clicked, this, [this] { BtnPriorProviderClick(); });
  connect(BtnNextProvider, &QPushButton::clicked, this, [this] { BtnNextProviderClick(); });

  PnHelp = new QWidget(this);
  PnHelp->setObjectName("PnHelp");
  PnHelp->setGeometry(w - 200, 108, 190, 26);
  BtnMoreInfo = new QPushButton("More Info", PnHelp);
  BtnMoreInfo->setObjectName("BtnMoreInfo");
  BtnMoreInfo->setGeometry(0, 0, 92, 24);
  BtnMoreInfo->setToolTip("More info");
  BtnSamples = new QPushButton("Samples", PnHelp);
  BtnSamples->setObjectName("BtnSamples");
  BtnSamples->setGeometry(96, 0, 92, 24);
  connect(BtnMoreInfo, &QPushButton::clicked, this, [this] { BtnMoreInfoClick(); });
  connect(BtnSamples, &QPushButton::clicked, this, [this] { BtnSamplesClick(); });

  PnContent = new QWidget(this);
  PnContent->setObjectName("PnContent");
  PnContent->setGeometry(0, 138, w, 270);
}

// With the selector shown, the combo is refilled from the presentation and its current provider
// restored. Otherwise the panel is hidden and providerFolder comes straight from the current
// provider's name.
void TFmCustWizardPage::FormShow() {
  const Presentation& p = context_.presentation;
  if (showProviderSelector) {
    CBxProviders->clear();
    for (const std::string& name : p.contentProviders) CBxProviders->addItem(q(name));
    // std::max keeps the visible item count at least 1 when there are no providers.
    CBxProviders->setMaxVisibleItems(std::max(1, CBxProviders->count()));
    CBxProviders->setCurrentIndex(p.currentProvider);
    // The qualified call runs this class's version. An override on a step page, which saves and
    // loads per provider, is not called while the page is being shown.
    TFmCustWizardPage::CBxProvidersChange();
    if (CBxProviders->count() == 1) {
      BtnPriorProvider->setEnabled(false);
      BtnNextProvider->setEnabled(false);
    }
  } else {
    PnProviders->hide();
    const std::string name = p.currentProviderName();
    // There is no trailing separator. An empty name gives an empty folder, which copySetToProvider
    // takes to mean there is no provider.
    providerFolder = name.empty() ? std::string() : p.presentationFolder + name;
  }
}

namespace {

// Checks a time field as it loses the focus.
class TimeFieldGuard : public QObject {
 public:
  // Parented to the field, so the guard is deleted along with it.
  TimeFieldGuard(TFmCustWizardPage& page, QLineEdit& field) : QObject(&field), page_(page), field_(field) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &field_ && event->type() == QEvent::FocusOut) page_.mendTimeField(field_);
    // Returning false lets the focus-out still reach the field.
    return false;
  }

 private:
  TFmCustWizardPage& page_;
  QLineEdit& field_;
};

}  // namespace

void TFmCustWizardPage::watchTimeField(QLineEdit& field) { field.installEventFilter(new TimeFieldGuard(*this, field)); }

bool TFmCustWizardPage::mendTimeField(QLineEdit& field) {
  // displayText includes the mask's blank characters, so a half-typed time is checked as it is
  // shown on screen.
  if (isStorableMaskedTime(field.displayText().toStdString())) return true;
  // The reset may run after the field is gone. The QPointer turns that case into a no-op.
  QPointer<QLineEdit> guarded(&field);
  reportInvalidTime([guarded](const std::string& reset) {
    if (guarded) guarded->setText(QString::fromStdString(reset));
  });
  return false;
}

void TFmCustWizardPage::reportInvalidTime(std::function<void(const std::string&)> reset) {
  // The incomplete time travels as an exception object through the context's error reporting,
  // carrying the reset callback with it.
  context_.reportError(std::make_exception_ptr(InvalidTimeInput(std::move(reset))));
}

void TFmCustWizardPage::closePage() {
  context_.settings.writePage({initialDir, overwritePrompt});
  stopStepSound();
}

// A position of -1 means the combo is empty: both arrows are off and providerFolder is cleared.
// Otherwise the arrows follow the ends of the list. Example: with three providers at position 2,
// prior is on and next is off. The presentation's current provider and providerFolder then follow
// the selection.
void TFmCustWizardPage::CBxProvidersChange() {
  const int position = CBxProviders->currentIndex();
  const int last = CBxProviders->count() - 1;
  if (position < 0) {
    BtnPriorProvider->setEnabled(false);
    BtnNextProvider->setEnabled(false);
    providerFolder.clear();
    return;
  }
  BtnPriorProvider->setEnabled(position != 0);
  BtnNextProvider->setEnabled(position != last);
  Presentation& p = context_.presentation;
  p.currentProvider = position;
  providerFolder = p.presentationFolder + CBxProviders->currentText().toStdString();
}

void TFmCustWizardPage::BtnNextProviderClick() {
  // At the last provider the index stays put. CBxProvidersChange still runs, through a virtual
  // call, so a page's override is called even when nothing moved.
  if (CBxProviders->currentIndex() < CBxProviders->count() - 1)
    CBxProviders->setCurrentIndex(CBxProviders->currentIndex() + 1);
  CBxProvidersChange();
}

void TFmCustWizardPage::BtnPriorProviderClick() {
  if (CBxProviders->currentIndex() > 0) CBxProviders->setCurrentIndex(CBxProviders->currentIndex() - 1);
  CBxProvidersChange();
}

void TFmCustWizardPage::numberRows(TQxGrid& grid, int column) {
  // Numbering starts at row 1; row 0 is left unchanged.
  for (int r = 1; r < grid.RowCount(); ++r) grid.setCell(column, r, q(rowNumberText(r)));
}

void TFmCustWizardPage::moveItemUp() {
  // Pages without a report grid return nullptr, so then nothing moves.
  if (TQxGrid* grid = reportGrid()) grid->moveRowUp();
}

void TFmCustWizardPage::moveItemDown() {
  if (TQxGrid* grid = reportGrid()) grid->moveRowDown();
}

bool TFmCustWizardPage::copyHtmlFolder(const std::string& source, const std::string& folder) {
  // creator::copyHtmlFolder decides what is copied; this lambda supplies only the quiet folder
  // copy between platform paths.
  return creator::copyHtmlFolder(source, folder, [](const std::string& from, const std::string& to) {
    return platform::copyFolderQuiet(platform::fromPath(from), platform::fromPath(to));
  });
}

bool TFmCustWizardPage::importFile(const std::string& source, const std::string& folder) {
  platform::Messages& messages = context_.platform.messages;
  // overwritePrompt decides whether the yes/no question matters. The question is handed over as a
  // callback for creator::importFile to call.
  return creator::importFile(
      source, folder, overwritePrompt,
      [&messages] { return messages.askYesNo("This file already exists, do you want to overwrite it?", "Overwrite file?"); },
      [](const std::string& from, const std::string& to) {
        return platform::copyFolderQuiet(platform::fromPath(from), platform::fromPath(to));
      });
}

void TFmCustWizardPage::rememberFolder(const std::string& file) {
  // The new initial folder is worked out from the chosen file, the program folder and the folder
  // remembered before.
  initialDir = rememberedFolder(file, programFolder, initialDir);
}

void TFmCustWizardPage::importFolderImages(TQxGrid& grid, int column, const std::string& folder,
                                           const QString& words) {
  const QString chosen = context_.platform.folderBrowser.browseForFolder("Select a folder containing " + words);
  // The folder browse was cancelled, so nothing is imported.
  if (chosen.isEmpty()) return;
  // The trailing separator lets file names be appended directly: "C:/Pics" becomes "C:/Pics/".
  const std::string from = withTrailingSeparator(platform::toPath(chosen));
  const std::vector<std::string> names = jpegFilesIn(from);
  QProgressDialog progress("Importing " + words + "...", "Cancel", 0, static_cast<int>(names.size()), this);
  progress.setWindowTitle("Import");
  // The progress dialog appears only when the import takes longer than half a second.
  progress.setMinimumDuration(500);
  QStringList failed;
  int done = 0;
  // n counts only copied files, so the rows stay contiguous. Example: with three pictures where
  // the second fails, rows 1 and 2 get the first and the third.
  int n = 0;  // the last row written
  for (const std::string& name : names) {
    if (progress.wasCanceled()) break;
    progress.setValue(done++);
    // A picture that did not reach the set folder is not listed: the set would
    // name a file it does not hold.
    const CopyOutcome outcome = importChosenFile(from + name, folder);
    if (outcome == CopyOutcome::Failed) {
      failed << platform::fromPath(name);
      continue;
    }
    ++n;
    // The grid grows one row at a time, and only when row n does not exist yet.
    if (grid.RowCount() <= n) grid.setRowCount(n + 1);
    grid.setCell(column, n, platform::fromPath(name));
  }
  // Setting the maximum closes the progress dialog, after a cancel as well.
  progress.setValue(static_cast<int>(names.size()));
  if (!failed.isEmpty())
    context_.platform.messages.showError("Could not copy into the set folder: " + failed.join(", "));
  grid.setFocus();
}

CopyOutcome TFmCustWizardPage::importChosenFile(const std::string& source, const std::string& folder) {
  platform::Messages& messages = context_.platform.messages;
  // The copy callback turns any exception from importFile into false. A copy error then does not
  // escape and break off the import loop.
  return copyIntoSet(
      {source, folder, overwritePrompt},
      [&messages] { return messages.askYesNo("This file already exists, do you want to overwrite it?", "Overwrite file?"); },
      [](const std::string& from, const std::string& to, bool prompt, const std::function<bool()>& ask) {
        try {
          return creator::importFile(from, to, prompt, ask, [](const std::string& a, const std::string& b) {
            return platform::copyFolderQuiet(platform::fromPath(a), platform::fromPath(b));
          });
        } catch (const std::exception&) {
          return false;
        }
      });
}

bool TFmCustWizardPage::copySetToProvider(LinkKind kind, const std::string& name) {
  // With no provider chosen the set is not copied and the link must not be written.
  if (providerFolder.empty()) {
    context_.platform.messages.showInfo("Choose a content provider in Step 1 before linking to a set.");
    return false;
  }
  // Any kind other than Slideshow takes its set from the thumbnail library.
  const std::string from =
      libraryFolder(programFolder, kind == LinkKind::Slideshow ? SetKind::Slideshow : SetKind::Thumbnail) + name;
  const std::string to = withTrailingSeparator(providerFolder) + name;
  // A set of that name edited in the provider's folder is replaced only when the author agrees;
  // keeping it still links to it.
  if (isFolder(to) && setFoldersDiffer(from, to) &&
      !context_.platform.messages.askYesNo(
          q("The content provider already has a set named " + name +
            " that differs from the library's. Do you want to overwrite it?"),
          "Overwrite set?"))
    return true;
  // A failed copy reaches the error handler and the link is not written.
  platform::copyFolderQuiet(platform::fromPath(from), platform::fromPath(withTrailingSeparator(providerFolder)));
  return true;
}

void TFmCustWizardPage::nextCell(TQxGrid& grid, int columns) {
  // A columns value of 0 or less counts every column. The fixed columns are passed so that a new
  // row starts at the first editable column.
  const CellMove move = creator::nextCell(grid.Col(), grid.Row(), columns > 0 ? columns : grid.ColCount(),
                                          grid.RowCount(), grid.FixedCols());
  // The row is added before the move, so the target row exists.
  if (move.addRow) grid.setRowCount(grid.RowCount() + 1);
  grid.setCurrentCell(move.column, move.row);
}

std::string TFmCustWizardPage::pickLinkTarget() {
  const std::string name = chooseLinkTarget(linkKind);
  // Empty when nothing was picked, or when a library set could not be copied because there is no
  // provider. Other kinds return the name as it was picked.
  if (name.empty() || (isLibrarySetLink(linkKind) && !copySetToProvider(linkKind, name))) return {};
  return name;
}

std::string TFmCustWizardPage::chooseLinkTarget(LinkKind kind) {
  const Presentation& p = context_.presentation;
  const LinkTargetDialog dialog = linkTargetDialog(kind, p.presentationFolder, programFolder);
  // An empty caption means the kind has no target list, so no dialog is shown.
  if (dialog.caption.empty()) return {};
  const CreatorDialogs::Pick pick = context_.dialogs.pickFolder(q(dialog.caption), q(dialog.path), q(dialog.prompt));
  // A cancelled pick gives an empty name.
  return pick.choice ? pick.choice->toStdString() : std::string();
}

FileTypeChooser* TFmCustWizardPage::addFileTypes(const std::vector<FileTypeChooser::Group>& groups,
                                                 const FileTypeChooser::Options& options) {
  // Each call builds a new chooser in PnContent and points FileTypes at it.
  FileTypes = new FileTypeChooser(PnContent, groups, options);
  connect(FileTypes, &FileTypeChooser::extensionChosen, this,
          [this](const QString& caption, int tag) { chooseExtension(caption.toStdString(), tag); });
  connect(FileTypes, &FileTypeChooser::groupChosen, this,
          [this](int tag) { chooseFileGroup(tag, FileTypes->groupLabels(), FileTypes->extensionLabels()); });
  return FileTypes;
}

void TFmCustWizardPage::chooseExtension(const std::string& caption, int tag) {
  linkKind = linkKindOf(caption);
  // This replaces the whole dialog set-up, initial folder included, with what extensionDialog
  // builds from initialDir.
  OpenDialog = extensionDialog(caption, tag, programFolder, initialDir);
}

void TFmCustWizardPage::chooseFileGroup(int tag, const std::vector<TypeLabel>& groups,
                                        const std::vector<TypeLabel>& extensions) {
  // A group of file types: the browse offers files again, whatever Tavo link was chosen before.
  linkKind = LinkKind::File;
  // The current dialog's folder is kept so the browse opens where it was. When it is empty,
  // initialDir is used instead.
  const std::string folder = OpenDialog.initialFolder;
  OpenDialog = fileTypeDialog(tag, groups, extensions);
  OpenDialog.initialFolder = folder.empty() ? initialDir : folder;
}

QString TFmCustWizardPage::executeOpenDialog(const QString& startFile) {
  platform::OpenFileRequest request;
  request.nameFilters = nameFilters(OpenDialog.filter);
  // The filter string is turned into Qt name filters, and filterIndex picks which of them is
  // selected.
  request.selectedFilter = OpenDialog.filterIndex;
  request.initialFolder = q(OpenDialog.initialFolder);
  request.selectedFile = startFile;
  return context_.platform.folderBrowser.openFile(request);
}

void TFmCustWizardPage::playStepSound(const std::string& name) {
  media::SoundPlayer* sound = context_.helpSound;
  // No sound plays when help sounds are off or there is no player. A file missing from the Help
  // folder is skipped without a message.
  if (!context_.playHelpSound || !sound) return;
  // Example: program folder "P/" and name "s.wav" give "P/Help/s.wav". programFolder must end with
  // a separator.
  const std::string path = programFolder + "Help/" + name;
  if (!isFile(path)) return;
  // open() stops the sound before. A sound that cannot be played (no media
  // plugin, no audio device) is simply not heard.
  sound->open(platform::fromPath(path));
  sound->play();
}

void TFmCustWizardPage::stopStepSound() {
  // Does nothing when there is no player. closePage calls it when the page closes.
  if (media::SoundPlayer* sound = context_.helpSound) sound->close();
}

void TFmCustWizardPage::BtnMoreInfoClick() {
  // A modal dialog for the current step, parented to the top-level window.
  TFmMoreInfo info(context_, stepNumber, window());
  info.exec();
}

void TFmCustWizardPage::BtnSamplesClick() {
  // On a step without samples the button does nothing.
  if (!hasSamples(stepNumber)) return;
  TFmSamples samples(stepNumber, window());
  samples.exec();
}

}  // namespace tavo::creator
