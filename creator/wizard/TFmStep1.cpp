// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep1.h"
#include "creator/app/QtStrings.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <filesystem>

#include "common/NameRules.h"
#include "common/QxMisc.h"

#include "common/Exceptions.h"
#include "common/PresentationPath.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmCopySubscriber.h"
#include "platform/QtText.h"
#include "platform/TFileOperation.h"

namespace tavo::creator {

namespace {


// Makes a child label at a fixed place. The parent widget owns it, so callers may drop the
// pointer. With a null style the default look is kept.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int w, int h, const char* style = nullptr) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  if (style) l->setStyleSheet(style);
  return l;
}

constexpr const char* kRedBold = "QLabel { color: red; font-weight: bold; }";

// Twelve examples, laid out three per row in four rows by the loop at the end of the constructor.
const char* const kExampleNames[] = {"My Company",  "Products",     "Services",      "www.example.com",
                                     "The Band",    "New Album",    "Tour Dates",    "Music Videos",
                                     "Our Artists", "Special Offers", "Events",      "Contact Us"};

}  // namespace

// Sets up the grid of provider names, the copy and import buttons, the quiet box and the examples
// box. The data is loaded only in FormShow.
TFmStep1::TFmStep1(CreatorContext& context, QWidget* panel) : TFmCustWizardPage(context, panel) {
  stepNumber = 1;
  showProviderSelector = false;
  LbTitle->setText("Step 1 - Define Content Providers");
  MemoInstructions->setPlainText(
      "You can have up to 100 Content Providers in your presentation.  A content provider can be your company or "
      "organization name, the name of your product or categories of products, your URL, an artist, a song, an "
      "album, or anything!\n\n"
      "Click on 'Samples' below to see some sample Content Provider setups.  Also, you can import or copy content "
      "providers from other presentations easily by clicking one of the two buttons at the bottom of the grid.\n\n"
      "Mandatory features are indicated by a red '*' in Steps 1 & 4.");

  // The default copy prompt can be replaced because it is a public std::function. It runs the copy
  // dialog modally and gives back the source folder and provider name only when the dialog is
  // accepted.
  askProviderToCopy = [this]() -> std::optional<std::pair<std::string, std::string>> {
    const Presentation& pr = context_.presentation;
    TFmCopySubscriber dialog(context_.platform.messages, pr.projectsFolder(), pr.presentationName, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return std::make_pair(dialog.sourceFolder, dialog.providerName);
  };

  QWidget* p = PnContent;
  label("Enter the name of", p, 10, 0, 200, 16, kRedBold);
  QLabel* atLeastOne = label("at least one Content Provider:", p, 10, 15, 200, 16, kRedBold);
  // The mark follows the text, a blank's width after it, however wide the font draws it.
  atLeastOne->ensurePolished();
  // ensurePolished applies the bold style before adjustSize measures the text; measured any
  // earlier, the width would come from the unstyled font.
  atLeastOne->adjustSize();
  label("*", p, atLeastOne->x() + atLeastOne->width() + 5, 15, 10, 16, kRedBold);
  label("*", p, 250, 0, 10, 16, kRedBold);
  label("= Mandatory Item", p, 262, 0, 120, 16);
  // The forbidden characters come from the shared name rules, so this line matches what the rename
  // logic rejects.
  LbDoNotUse = label(QString("DO NOT USE ") + q(forbiddenCharLine()), p, 250, 15, 330, 16);
  LbDoNotUse->setObjectName("LbDoNotUse");

  GridSubscribers = new TQxGrid(p);
  GridSubscribers->setObjectName("GridSubscribers");
  GridSubscribers->setColCount(2);
  GridSubscribers->setTitles({"#", "Content Providers"});
  GridSubscribers->showTitles();
  GridSubscribers->LeftColNumber(true);
  GridSubscribers->setColWidth(0, 25);
  GridSubscribers->setColWidth(1, 190);
  // The grid shows as many rows as leave room under it for the copy and import
  // buttons inside the page (13 rows would push them out of sight); it scrolls
  // to the others.
  constexpr int kGridTop = 34, kButtonGap = 4, kButtonHeight = 34;
  const int rowHeight = GridSubscribers->DefaultRowHeight();
  // Example: with a row height of 20 and a frame width of 1, the frame and title add 20 + 2 = 22
  // pixels.
  const int kGridFrame = rowHeight + 2 * GridSubscribers->frameWidth();  // the title row and the frame
  // Example: if the panel is 400 pixels high, (400 − 34 − 4 − 34 − 2 − 22) / 20 = 15 rows would
  // fit, and the min cuts that to 13. A shorter panel gives fewer rows.
  const int rowsShown =
      std::min(13, (p->height() - kGridTop - kButtonGap - kButtonHeight - 2 - kGridFrame) / rowHeight);
  GridSubscribers->RowsDisplayed(rowsShown);
  GridSubscribers->setRowCount(15);  // the title row and 14 rows
  GridSubscribers->setEditing(true);
  GridSubscribers->AutoInsert = true;
  GridSubscribers->AutoDelete = true;
  // The height is exactly rowsShown rows plus the title and frame, so the buttons placed from the
  // grid's bottom edge land inside the page.
  GridSubscribers->setGeometry(10, kGridTop, 240, rowsShown * rowHeight + kGridFrame);
  GridSubscribers->OnSelectCell = [this](int col, int row) { GridSubscribersSelectCell(col, row); };
  GridSubscribers->BeforeDelete = [this](TQxGrid&) { GridSubscribersBeforeDelete(); };
  // Each time an editor commits, the text of the entered row is copied into newName. No folder
  // changes here; that waits until applyPendingEdit, when the row is left or the page is saved.
  connect(GridSubscribers->itemDelegate(), &QAbstractItemDelegate::commitData, this,
          [this](QWidget*) { GridSubscribersSetEditText(GridSubscribers->cell(1, enteredRow_)); });

  // geometry().bottom() is the grid's last pixel row, so the +1 starts the gap just below it.
  const int below = GridSubscribers->geometry().bottom() + 1 + kButtonGap;
  BtnCopy = new QPushButton("Copy Content\nProvider", p);
  BtnCopy->setObjectName("BtnCopy");
  BtnCopy->setGeometry(10, below, 118, kButtonHeight);
  BtnImport = new QPushButton("Import Content\nProvider", p);
  BtnImport->setObjectName("BtnImport");
  BtnImport->setGeometry(132, below, 118, kButtonHeight);
  connect(BtnCopy, &QPushButton::clicked, this, [this] { BtnCopyClick(); });
  connect(BtnImport, &QPushButton::clicked, this, [this] { BtnImportClick(); });

  CkBxQuiet = new QCheckBox("Quiet Please", p);
  CkBxQuiet->setObjectName("CkBxQuiet");
  CkBxQuiet->setGeometry(600, 0, 130, 18);
  connect(CkBxQuiet, &QCheckBox::clicked, this, [this] { CkBxQuietClick(); });

  GBxExamples = new QGroupBox(" Example Content Provider Names ", p);
  GBxExamples->setObjectName("GBxExamples");
  GBxExamples->setGeometry(270, 40, 460, 130);
  int i = 0;
  for (const char* name : kExampleNames) {
    // The column comes from i % 3 and the row from i / 3. Example: entry 7 lands at x = 12 + 150 =
    // 162, y = 22 + 48 = 70.
    label(name, GBxExamples, 12 + (i % 3) * 150, 22 + (i / 3) * 24, 145, 18);
    ++i;
  }
}

// Refills the grid from the presentation each time the page is shown, so edits made elsewhere show
// up.
void TFmStep1::FormShow() {
  TFmCustWizardPage::FormShow();
  const Presentation& pr = context_.presentation;
  GridSubscribers->clearCells();
  const int rows = static_cast<int>(pr.contentProviders.size());
  // The grid only grows here, never shrinks: there is one row per provider plus the title row. The
  // constructor's 15 rows stay if fewer are needed.
  if (GridSubscribers->RowCount() < rows + 1) GridSubscribers->setRowCount(rows + 1);
  for (int i = 0; i < rows; ++i) GridSubscribers->setCell(1, i + 1, q(pr.contentProviders[std::size_t(i)]));
  startWith = pr.currentProviderName();
  // With no current provider, the first one in the list becomes the start-with choice.
  if (startWith.empty() && !pr.contentProviders.empty()) startWith = pr.contentProviders.front();
  GridSubscribers->setFocus();
  // Entering the current row makes oldName equal to newName, so no edit is pending until something
  // is typed.
  enterRow(GridSubscribers->Row());
  {
    // The blocker stops the box's own signals while it is set from playHelpSound.
    const QSignalBlocker block(CkBxQuiet);
    CkBxQuiet->setChecked(!context_.playHelpSound);
  }
  playStepSound("Step1.wav");
}

// Bundles the file and message callbacks that the provider-name logic runs. The message lambdas
// keep a reference into context_, so the ops must not outlive it. Folder work runs with its
// progress display turned off.
ProviderFolderOps TFmStep1::folderOps() {
  platform::Messages& messages = context_.platform.messages;
  ProviderFolderOps ops;
  ops.rename = [](const std::string& from, const std::string& to) {
    platform::TFileOperation op;
    op.ShowProgress = false;
    return op.rename(platform::fromPath(from), platform::fromPath(to));
  };
  ops.removeAll = [](const std::string& folder) {
    platform::TFileOperation op;
    op.ShowProgress = false;
    return op.deleteFiles(platform::fromPath(folder));
  };
  ops.create = createProviderFolder;
  ops.askYesNo = [&messages](const std::string& question, const std::string& caption) {
    return messages.askYesNo(q(question), q(caption));
  };
  ops.showError = [&messages](const std::string& m) { messages.showError(q(m)); };
  ops.showInfo = [&messages](const std::string& m) { messages.showInfo(q(m)); };
  return ops;
}

void TFmStep1::applyPendingEdit() {
  // An untouched row costs nothing: no folder work and no cell rewrite.
  if (newName == oldName) return;
  // The shared logic chooses whether to create, rename or delete the folder, and returns the text
  // the cell should show afterwards.
  const ProviderEditResult result =
      applyProviderEdit(context_.presentation.presentationFolder, oldName, newName, folderOps());
  // The entered row may be the title row or past the end after a delete, and then no cell is
  // written.
  if (enteredRow_ >= 1 && enteredRow_ < GridSubscribers->RowCount())
    GridSubscribers->setCell(1, enteredRow_, q(result.cellText));
  // startWith follows its provider: a rename carries the new name over, and a delete clears it. It
  // is cleared rather than moved so that the next non-empty name below can fill it.
  if (result.outcome == ProviderEdit::Renamed && startWith == oldName) startWith = result.cellText;
  if (result.outcome == ProviderEdit::Deleted && startWith == oldName) startWith.clear();
  // Once both names equal the settled text, calling this again does nothing until more typing.
  oldName = newName = result.cellText;
  if (!newName.empty() && startWith.empty()) startWith = newName;
}

void TFmStep1::enterRow(int row) {
  enteredRow_ = row;
  // Row 0 is the title row. It, and any row past the end, gives empty names.
  oldName = newName = (row >= 1 && row < GridSubscribers->RowCount()) ? GridSubscribers->cell(1, row).toStdString()
                                                                      : std::string();
}

void TFmStep1::GridSubscribersSelectCell(int, int row) {
  // The row being left must be carried out before the new row's name overwrites oldName and
  // newName; the other order would lose that edit.
  applyPendingEdit();
  enterRow(row);
}

void TFmStep1::GridSubscribersSetEditText(const QString& text) { newName = text.toStdString(); }

void TFmStep1::GridSubscribersBeforeDelete() {
  // The pending edit runs first, so the folder on disk matches the cell text the confirmation
  // looks at.
  applyPendingEdit();
  const int row = GridSubscribers->Row();
  const std::string name = GridSubscribers->cell(1, row).toStdString();
  // If the deletion is refused, SilentAbort is thrown out of this handler, so none of the
  // bookkeeping below runs.
  if (!confirmProviderRowDeletion(context_.presentation.presentationFolder, name, folderOps())) throw SilentAbort();
  if (trimName(name) == startWith) startWith.clear();
  // The row the grid makes current once this one is gone.
  const int last = GridSubscribers->RowCount() - 1;
  std::string next;
  // Example: RowCount 5 (title plus 4) gives last = 4. Deleting row 2 takes row 3's name, and that
  // row slides up into 2. Deleting row 4 takes row 3's name. With only one data row, next stays
  // empty.
  if (GridSubscribers->RowCount() > 2) next = GridSubscribers->cell(1, row < last ? row + 1 : row - 1).toStdString();
  // Keeps enteredRow_ on the grid row that will hold `next` after the removal: the same number, or
  // one less when the last row goes.
  enteredRow_ = row < last ? row : last - 1;
  oldName = newName = next;
}

void TFmStep1::moveItemUp() {
  // A move changes which row number holds the edited name, so the edit is carried out before the
  // move and the row is entered again afterwards.
  applyPendingEdit();
  GridSubscribers->moveRowUp();
  enterRow(GridSubscribers->Row());
}

void TFmStep1::moveItemDown() {
  applyPendingEdit();
  GridSubscribers->moveRowDown();
  enterRow(GridSubscribers->Row());
}

void TFmStep1::closePage() {
  // The base close runs first, and the provider list is stored afterwards.
  TFmCustWizardPage::closePage();
  savePage();
}

void TFmStep1::savePage() {
  // An editor still open holds the last typed text.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus != GridSubscribers && GridSubscribers->isAncestorOf(focus))
    focus->clearFocus();
  applyPendingEdit();
  std::vector<std::string> cells;
  // Every row from 1 is collected, empty ones included; providersFromCells builds the stored list
  // from them.
  for (int r = 1; r < GridSubscribers->RowCount(); ++r) cells.push_back(GridSubscribers->cell(1, r).toStdString());
  Presentation& pr = context_.presentation;
  pr.contentProviders = providersFromCells(cells);
  // The current provider is stored as an index, found by the name kept in startWith.
  pr.currentProvider = currentProviderByName(pr.contentProviders, startWith);
  context_.saveContentProviders();
}

void TFmStep1::CkBxQuietClick() {
  // The quiet choice lives in context_.playHelpSound, so it also holds for the other pages;
  // unticking the box plays this step's sound again at once.
  if (CkBxQuiet->isChecked()) {
    context_.playHelpSound = false;
    stopStepSound();
  } else {
    context_.playHelpSound = true;
    playStepSound("Step1.wav");
  }
}

void TFmStep1::BtnCopyClick() {
  // Nothing happens when the dialog is cancelled.
  if (const auto choice = askProviderToCopy()) copyProvider(choice->first, choice->second);
}

void TFmStep1::BtnImportClick() {
  platform::Messages& messages = context_.platform.messages;
  // Keeps asking until the browser is cancelled, which gives an empty string, or an importable
  // folder is chosen.
  for (;;) {
    const QString chosen = context_.platform.folderBrowser.browseForFolder(
        "Select the folder that contains the Tavo presentation that you want to import.");
    if (chosen.isEmpty()) return;
    std::string folder = platform::toPath(chosen);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    // The comparison ignores case, so the current provider's own folder is refused however its
    // letters are cased.
    if (!providerFolder.empty() && QString::compare(q(folder), q(providerFolder), Qt::CaseInsensitive) == 0) {
      messages.showInfo("You have selected the current content provider directory.  Please select a different directory.");
      continue;
    }
    if (!fileExistsIn(folder + "/", "!Tavo.ini")) {
      messages.showInfoTitled(
          "Cannot import content provider.  This folder does not contain the file \"!Tavo.ini\" that the Tavo "
          "Player needs to show a content provider.  Please try a different folder.",
          "Import Incomplete");
      continue;
    }
    // The provider's name is the last path part, so "C:/Shows/Acme" gives "Acme". Without a
    // separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is used.
    copyProvider(folder, folder.substr(folder.find_last_of("/\\") + 1));
    return;
  }
}

// Shared by Copy and Import. A name that already exists is only reported, yet it still becomes the
// start-with choice at the end. Any other rejected name returns before startWith is touched.
void TFmStep1::copyProvider(const std::string& sourceFolder, const std::string& name) {
  platform::Messages& messages = context_.platform.messages;
  Presentation& pr = context_.presentation;
  const NameCheck check = checkNewName(name, "content provider", pr.presentationFolder);
  if (check.verdict == NameVerdict::Exists) {
    messages.showInfoTitled(
        "Cannot copy content provider.  A content provider already exists in this presentation with\rthe same "
        "name.  Rename the content provider in your presentation and try again",
        "Copy Incomplete");
  } else if (!check.accepted()) {
    messages.showInfo(q(check.message));
    return;
  } else {
    // The pending edit is carried out before the grid is changed, because the row chosen below may
    // be the entered one.
    applyPendingEdit();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Finds the first blank row and adds a row when all are filled. Example: with rows 1 to 3
    // filled in a 4-row grid, the loop stops at row 4; if row 4 were filled too, the grid would
    // grow to 5 rows.
    int row = 1;
    while (true) {
      if (GridSubscribers->RowCount() <= row) GridSubscribers->setRowCount(row + 1);
      if (GridSubscribers->cell(1, row).trimmed().isEmpty()) break;
      ++row;
    }
    GridSubscribers->setCell(1, row, q(check.name));
    // Marking the entered row as already applied stops a later applyPendingEdit from treating the
    // new name as typed and creating its folder again.
    if (row == enteredRow_) oldName = newName = check.name;
    bool copied = false;
    // An exception from the copy counts as a failed copy, so the cursor below is restored on every
    // path.
    try {
      copied = platform::copyFolderQuiet(platform::fromPath(sourceFolder), platform::fromPath(pr.presentationFolder + check.name));
    } catch (const std::exception&) {
      copied = false;
    }
    if (copied) {
      // Clears the read-only mark on the copied files.
      setReadOnly(pr.presentationFolder + check.name + "/*", false);
      // The wait cursor is restored before each message box, so the box does not show under it.
      QGuiApplication::restoreOverrideCursor();
      messages.showInfo("Content provider copied");
    } else {
      QGuiApplication::restoreOverrideCursor();
      messages.showError("Could not copy content provider");
    }
  }
  startWith = check.name;
  // The current index is worked out from the grid as it is now, because contentProviders is only
  // rewritten when the page is saved.
  std::vector<std::string> cells;
  for (int r = 1; r < GridSubscribers->RowCount(); ++r) cells.push_back(GridSubscribers->cell(1, r).toStdString());
  pr.currentProvider = currentProviderByName(providersFromCells(cells), startWith);
}

}  // namespace tavo::creator
