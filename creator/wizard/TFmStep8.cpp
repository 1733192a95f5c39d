// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep8.h"
#include "creator/app/QtStrings.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {


// The groups and their extension labels; the Tavo links carry tag 0 and their
// group caption only heads them.
const std::vector<FileTypeChooser::Group>& fileTypes() {
  // Built once on first use, so the returned reference stays valid. The trailing commas are part
  // of the displayed labels.
  static const std::vector<FileTypeChooser::Group> groups = {
      {"1.  Web Links -", 1, {"HTM,", "HTML,", "RAM"}},
      {"2.  Video Formats -", 2, {"AVI,", "MOV,", "MPG,", "MPEG,", "WMV"}},
      {"3.  Audio Formats -", 3, {"RAM,", "MP3,", "WAV", "MIDI,"}},
      {"4.  Executable Formats -", 4, {"EXE,"}},
      {"5.  Office File Formats -", 5, {"DOC,", "XLS,", "PPT,", "RTF,", "TXT,", "PDF,", "ZIP"}},
      {"6.  Image Formats -", 6, {"BMP,", "EPS,", "GIF,", "JPG,", "TIF,", "LYX,", "SCR"}},
      {"7.  Tavo Formats -", 7, {{"Provider,", 0}, {"Slideshows,", 0}, {"Thumbnails", 0}, {"TavoSetup.exe", 0}},
       false},
  };
  return groups;
}

}  // namespace

// Sets up a three-column grid with a Browse button in the action column, a sample box below it,
// and the file-type chooser to the right.
TFmStep8::TFmStep8(CreatorContext& context, QWidget* panel) : TFmProviderPage(context, panel) {
  stepNumber = 8;
  LbTitle->setText("Step 8 - Button Assignments");
  BtnMoreInfo->setToolTip("More info on button assignments");
  MemoInstructions->setPlainText(
      "You can assign up to 10 buttons on each content provider's ticker.  A user with 600 x 800 resolution will "
      "only be able to see four or five buttons, although the buttons will be available on the Tavo Player Button "
      "Menu.\n\nAssign your most important content or links on the first five buttons.\n\nButton actions can include "
      "over 25 file types.  See the list of file types in the lower left.");

  Grid = new TQxGrid(PnContent);
  Grid->setObjectName("Grid");
  Grid->setColCount(3);
  Grid->setTitles({"#", "Button Name", "Button Action"});
  Grid->showTitles();
  Grid->LeftColNumber(true);
  Grid->setColWidth(kColNumber, 25);
  Grid->setColWidth(kColName, 160);
  Grid->setColWidth(kColAction, 165);
  Grid->RowsDisplayed(kButtonRows);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Ten rows fit; a stored section with more pairs makes the grid scroll.
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The height allows for the title row plus kButtonRows rows, plus 4 pixels.
  Grid->setGeometry(10, 4, 352, Grid->DefaultRowHeight() * (kButtonRows + 1) + 4);
  BtnBrowse = new QPushButton("Browse ... ", Grid);
  BtnBrowse->setObjectName("BtnBrowse");
  Grid->setColComponents({"", "", "browse"}, {nullptr, nullptr, BtnBrowse});
  // The grid reports its column buttons through one callback, so the sender is checked.
  Grid->OnButton1Click = [this](QObject* sender) {
    if (sender == BtnBrowse) BtnBrowseClick();
  };
  Grid->installEventFilter(this);
  // Numbers the empty grid before any provider is loaded.
  numberRows(*Grid, kColNumber);

  auto* sample = new QGroupBox("Sample Button Assignments", PnContent);
  // Placed 4 pixels below the grid, whatever height the grid ended up with.
  sample->setGeometry(10, Grid->y() + Grid->height() + 4, 352, 66);
  auto* sampleText = new QLabel(
      "Town Map  -  TownMap.htm\nFerry Times  -  Subscriber Ferry News\nSummer Pictures  -  Slideshow Summer", sample);
  sampleText->setGeometry(10, 16, 330, 46);
  sampleText->setStyleSheet("QLabel { color: navy; }");

  auto* lbTypes =
      new QLabel("Buttons can include links to other Content Providers or any of the following file types:", PnContent);
  lbTypes->setWordWrap(true);
  lbTypes->setGeometry(372, 0, 372, 32);
  // The extensions panel runs from x 522 to the right edge at 744, which gives 222 pixels.
  const int extWidth = 744 - 522;
  addFileTypes(fileTypes(), {FileTypeChooser::Layout::Beside, extWidth, true});
  const int height = FileTypes->PnTypes->height();
  FileTypes->PnTypes->move(372, 36);
  FileTypes->PnExtensions->move(522, 36);
  // LbChange sits 4 pixels below the types panel: at y 36 + height + 4.
  FileTypes->LbChange->setGeometry(522, 36 + height + 4, 80, 18);
  // A double-click on any label: the action column of the current row, then Browse.
  connect(FileTypes, &FileTypeChooser::activated, this, [this] {
    // With no current row, or with row 0 (the title row), row 1 takes the action.
    Grid->setCurrentCell(kColAction, Grid->Row() < 1 ? 1 : Grid->Row());
    BtnBrowseClick();
  });
}

void TFmStep8::FormShow() {
  TFmCustWizardPage::FormShow();
  loadProvider();
  Grid->setFocus();
  playStepSound("Step8.wav");
}

// The grid is cleared before the early return. It grows to hold all stored pairs plus the title
// row and never shrinks.
void TFmStep8::loadProvider() {
  Grid->clearCells();
  if (providerFolder.empty()) return;
  const std::vector<provider::GridPair> rows = loadButtonRows(providerFolder);
  if (Grid->RowCount() <= static_cast<int>(rows.size())) Grid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    Grid->setCell(kColName, r, q(rows[i].first));
    Grid->setCell(kColAction, r, q(rows[i].second));
  }
  numberRows(*Grid, kColNumber);
}

std::vector<provider::GridPair> TFmStep8::gridRows() const {
  std::vector<provider::GridPair> rows;
  // Returns every row, blank ones included. Texts are converted with s() directly, with no record
  // of what was read.
  for (int r = 1; r < Grid->RowCount(); ++r) rows.push_back({s(Grid->cell(kColName, r)), s(Grid->cell(kColAction, r))});
  return rows;
}

void TFmStep8::saveProvider() {
  if (providerFolder.empty()) return;
  std::string error;
  if (!saveButtonRows(providerFolder, gridRows(), &error))
    context_.platform.messages.showError("The buttons could not be saved: " + q(error));
}

// The browse takes one of three paths. A Setup link fills both cells with no dialog. A picked link
// fills only the action and keeps the name, and an empty pick leaves the row alone. File kinds
// copy a chosen file into the provider folder.
void TFmStep8::BtnBrowseClick(const QString& file) {
  if (providerFolder.empty()) return;
  const int row = Grid->Row();
  if (linkKind == LinkKind::Setup) {
    const ButtonLink link = buttonLink(linkKind, {});
    Grid->setCell(kColAction, row, q(link.action));
    Grid->setCell(kColName, row, q(link.name));
    return;
  }
  if (isPickedLink(linkKind)) {
    const std::string name = pickLinkTarget();
    if (name.empty()) return;
    Grid->setCell(kColAction, row, q(buttonLink(linkKind, name).action));
    return;
  }
  // An empty answer (Cancel) leaves the cell unchanged.
  const QString chosen = file.isEmpty() ? executeOpenDialog() : file;
  if (chosen.isEmpty()) return;
  const std::string source = platform::toPath(chosen);
  // A button naming a file that did not reach the provider folder would do
  // nothing in the player: the cell stays as it was.
  const CopyOutcome outcome = importChosenFile(source, providerFolder);
  // Only Failed stops here. Any other outcome writes the file name into the action cell.
  if (outcome == CopyOutcome::Failed) {
    context_.platform.messages.showError("The file " + chosen + " could not be copied");
    return;
  }
  Grid->setCell(kColAction, row, q(std::filesystem::path(source).filename().string()));
  rememberFolder(source);
}

bool TFmStep8::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is consumed and moves to the next cell. Unlike Step 7, the rows are not renumbered
    // here.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nextCell(*Grid);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

}  // namespace tavo::creator
